#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/app_server.h"
#include "support/eventually.h"
#include "support/player.h"

/// A stepper that lets each frame pass only once every request under way has been answered, or is withheld by
/// the server: however busy the machine, the answers come at the same game time as on an idle one.
inline std::function<void()> inStepWithTheServer(Player& player, const AppServer* server) {
    return [&player, server] {
        player.engine().step();
        const bool caughtUp = eventually(
            [&] { return player.engine().http().underWay() <= (server ? server->withheld() : 0); });
        if (!caughtUp) throw std::runtime_error("the requests under way were not answered in a minute");
    };
}

/// Steps the game until `url` has been asked for `failures` more times after a failed answer, and answers the
/// waits in game time, from each failure that the game was told of to the next request. However slowly the
/// answers come, the waits are the game's own.
inline std::vector<double> waitsBetweenRequests(Player& player, const std::string& url, size_t failures) {
    std::vector<double> waits;
    std::optional<double> failedAt;
    size_t wasPending = player.engine().http().pending(url);
    player.stepper = [&] {
        player.engine().step();
        const size_t pending = player.engine().http().pending(url);
        const double now = player.engine().time();
        if (pending < wasPending) failedAt = now;
        if (pending > wasPending && failedAt) waits.push_back(now - *failedAt);
        wasPending = pending;
    };
    player.waitForNetwork({url + " asked for again", [&] { return waits.size() >= failures; }});
    player.stepper = {};
    return waits;
}

/// Each wait doubles from `first`, counted from the failures that came before the waits were measured. A wait
/// that starts in the frame that heard of the failure counts that frame already, so it may be one frame
/// short; `late` is how much later than due the code may ask.
inline void expectDoubling(const std::vector<double>& waits, double first, double late,
                           int failedBefore = 0) {
    constexpr double kFrame = 1.0 / 60;
    for (size_t failure = 0; failure < waits.size(); ++failure) {
        const double due = first * std::exp2(static_cast<double>(failure) + failedBefore);
        EXPECT_GE(waits[failure], due - kFrame - 1e-6) << "after failure " << failure;
        EXPECT_LE(waits[failure], due + late + 1e-6) << "after failure " << failure;
    }
}
