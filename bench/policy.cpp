// The policy page opened on a hostile policy, every frame drawn and timed until the whole text is in: the
// frame that opens the page apart from those that then fill in the text.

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
         while (text.size() < 500'000) text += R"(\u202eabc \u05d0\u05d1\u05d2 \u202d\u0627\u0644 )";
         return text;
     }},
    // Families of four joined into one picture each.
    {"joined emoji",
     [] {
         std::string text;
         while (text.size() < 500'000)
             text += R"(\ud83d\udc69\u200d\ud83d\udc69\u200d\ud83d\udc67\u200d\ud83d\udc66)";
         return text;
     }},
};

YinSiZhengCeKuangView* openPage(Player& player) {
    for (Node* node : player.scene().children()) {
        if (auto* page = dynamic_cast<YinSiZhengCeKuangView*>(node)) return page;
    }
    return nullptr;
}

/// The longest frames of one opening of the page, and the bare frames drawn between its frames.
struct Opening {
    /// From the tap on the privacy button until the page is up, the frame that first draws it included.
    double opening = 0;
    /// Then, while the text fills in, the player scrolls down a little and jumps to the end.
    double fillingIn = 0;
    std::vector<double> bare;
};

Opening timeOpening(const LongPolicy& policy) {
    AppServer server;
    server.answer("/port/api/protocal?p_type=1",
                  {fmt::format(R"({{"data": {{"p_content": "<p>{}</p>"}}}})", policy.text())});
    Player player({.server = server.address()});
    player.startAt(CURRENTSCENE::Home);
    player.waitForNetwork(
        {"the policy", [] { return !YinSiZhengCeManager::getInstance().getYinSiNeiRong().empty(); }});

    Opening opening;
    BareFrames bareFrames(player.window());
    bool timing = false;
    player.stepper = [&] {
        const bool isUp = openPage(player) != nullptr;
        const Stopwatch watch;
        player.engine().step();
        player.engine().draw();
        finishFrame(player.window());
        if (!timing) return;
        double& worst = isUp ? opening.fillingIn : opening.opening;
        worst = std::max(worst, watch.milliseconds());
        opening.bare.push_back(bareFrames.draw());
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
    return opening;
}

/// The median of a few openings of each policy, for the policy on which it is longest.
struct WorstPolicy {
    void add(const std::vector<Opening>& openings, double Opening::*frame, const char* policy) {
        std::vector<double> frames;
        std::vector<double> bare;
        for (const Opening& opening : openings) {
            frames.push_back(opening.*frame);
            bare.insert(bare.end(), opening.bare.begin(), opening.bare.end());
        }
        if (percentile(frames, 50) > median) *this = {percentile(frames, 50), percentile(bare, 50), policy};
    }

    double median = 0;
    double bareFrame = 0;
    const char* policy = "";
};

}  // namespace

Figures measurePolicy() {
    // A single frame is at the mercy of whatever else the computer does, so each policy is opened a few
    // times.
    constexpr int kOpenings = 3;
    WorstPolicy opening;
    WorstPolicy fillingIn;
    for (const LongPolicy& policy : kLongPolicies) {
        std::vector<Opening> openings;
        openings.reserve(kOpenings);
        for (int time = 0; time < kOpenings; ++time) openings.push_back(timeOpening(policy));
        opening.add(openings, &Opening::opening, policy.name);
        fillingIn.add(openings, &Opening::fillingIn, policy.name);
    }
    // Opening the page answers a tap with a new page, as building a screen does, and has the same target: a
    // tenth of a second, which a player still takes for at once.
    return {
        {fmt::format("worst frame opening the policy page, median of {} ({})", kOpenings, opening.policy),
         opening.median, 100, "ms", opening.bareFrame},
        {fmt::format("worst frame filling in a long policy, median of {} ({})", kOpenings, fillingIn.policy),
         fillingIn.median, 50, "ms", fillingIn.bareFrame}};
}
