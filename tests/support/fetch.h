/*
 * Starts one GET and polls the client on the calling thread until nothing is pending.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "support/eventually.h"

/// One request through the engine's client, waited for.
inline engine::HttpResponse fetch(const std::string& url, engine::HttpLimits limits = {}) {
    engine::HttpClient client(limits);
    engine::HttpResponse answer;
    client.get(url, [&](const engine::HttpResponse& response) { answer = response; });
    // Counts polls, not real time: it goes up by one each turn.
    double clock = 0;
    EXPECT_TRUE(eventually([&] {
        client.poll(++clock);
        return client.pending() == 0;
    })) << url;
    return answer;
}
