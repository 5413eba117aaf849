/*
 * Keeps the log's warning lines for a test to look at, by way of a sink.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/log/log.h"

/// Collects the log's warnings while it lives.
struct RecordedWarnings {
    // The sink holds `this`, so the object must stay where it was built.
    RecordedWarnings() {
        engine::log::setSink([this](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Warning) lines.emplace_back(line);
        });
    }
    ~RecordedWarnings() { engine::log::setSink({}); }

    std::vector<std::string> lines;
};
