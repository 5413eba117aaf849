#pragma once

#include <chrono>
#include <thread>

/// Waits in real time for what another thread or process does. The patience is for a busy computer.
template <class Condition>
bool eventually(Condition isMet, std::chrono::seconds patience = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!isMet()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
