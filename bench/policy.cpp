// The policy page opened on a hostile policy, every frame drawn and timed until the whole text is in.

#include <fmt/core.h>

#include "figures.h"
#include "game/services/yin_si_zheng_ce_manager.h"
#include "game/services/yin_si_zheng_ce_views.h"
#include "support/app_server.h"
#include "support/player.h"

namespace {

/// Policies that a server could send to stall the page, each just under the most that the game accepts.
struct LongPolicy {
    const char* name;
    std::string (*text)();
};

constexpr LongPolicy kLongPolicies[] = {
    {"unbroken letters", [] { return std::string(500'000, 'W'); }},
    {"combining marks",
     [] {
         std::string marks;
         for (int mark = 0; mark < 250'000; ++mark) marks += "\xcc\x81";
         return marks;
     }},
    {"spaces", [] { return std::string(500'000, ' '); }},
    {"empty lines",
     [] {
         std::string lines;
         while (lines.size() < 500'000) lines += "<br/>";
         return lines;
     }},
    // Escaped for the answer's JSON, so each stands for fewer bytes of text than it has. Overrides of the
    // writing direction that are never closed, between Hebrew and Arabic words.
    {"direction overrides",
     [] {
         std::string text;
         while (text.size() < 500'000) text += "\\u202eabc \\u05d0\\u05d1\\u05d2 \\u202d\\u0627\\u0644 ";
         return text;
     }},
    // Families of four joined into one picture each.
    {"joined emoji",
     [] {
         std::string text;
         while (text.size() < 500'000)
             text += "\\ud83d\\udc69\\u200d\\ud83d\\udc69\\u200d\\ud83d\\udc67\\u200d\\ud83d\\udc66";
         return text;
     }},
};

YinSiZhengCeKuangView* openPage(Player& player) {
    for (Node* node : player.scene().children()) {
        if (auto* page = dynamic_cast<YinSiZhengCeKuangView*>(node)) return page;
    }
    return nullptr;
}

/// The longest frame from the tap on the privacy button until the page holds the whole text, and then
/// while the player scrolls down a little and jumps to the end.
double worstFrame(const LongPolicy& policy) {
    AppServer server;
    server.answer("/port/api/protocal?p_type=1",
                  {fmt::format(R"({{"data": {{"p_content": "<p>{}</p>"}}}})", policy.text())});
    Player player({.server = server.address()});
    player.startAt(CURRENTSCENE::Home);
    player.waitForNetwork(
        {"the policy", [] { return !YinSiZhengCeManager::getInstance().getYinSiNeiRong().empty(); }});

    double worst = 0;
    bool timing = false;
    player.stepper = [&] {
        const Stopwatch watch;
        player.engine().step();
        player.engine().draw();
        finishFrame(player.window());
        if (timing) worst = std::max(worst, watch.milliseconds());
    };
    // The home screen's pictures are decoded in the first frame that draws them.
    player.wait(0.5);
    timing = true;
    player.tap("privacy");
    player.waitFor({"the whole policy", [&] { return openPage(player) && !openPage(player)->isUpdating(); }},
                   600);
    for (int swipe = 0; swipe < 5; ++swipe)
        player.swipe(windowSize().at({0.5f, 0.2f}), windowSize().at({0.5f, 0.8f}));
    auto& scroll = player.node<ScrollView>("scroll_view");
    scroll.setOffset(scroll.maxOffset());
    player.wait(0.5);
    return worst;
}

}  // namespace

Figures measurePolicy() {
    // A single frame is at the mercy of whatever else the computer does, so each policy is opened a few
    // times.
    constexpr int kOpenings = 3;
    std::pair<double, const char*> worst{};
    for (const LongPolicy& policy : kLongPolicies) {
        std::vector<double> frames;
        frames.reserve(kOpenings);
        for (int opening = 0; opening < kOpenings; ++opening) frames.push_back(worstFrame(policy));
        worst = std::max(worst, {percentile(frames, 50), policy.name});
    }
    return {{fmt::format("worst frame showing a long policy, median of {} ({})", kOpenings, worst.second),
             worst.first, 50, "ms", true}};
}
