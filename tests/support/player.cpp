/*
 * Drives the game as a player would, by finger and by eye. Free functions search the scene from
 * the topmost node down and build conditions; Player steps the engine until a condition is met, or
 * throws. Touches go through press, moveFinger and release, with Drag keeping the finger's place
 * in between. Since waits look up their nodes anew at each step, they can be started before the
 * thing waited for exists. The constructor prepares the answers and the stored consent and then
 * launches the game, and the destructor reports resource faults.
 */
#include "support/player.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/files/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/storage/key_value_store.h"
#include "engine/text/label.h"
#include "game/app/game.h"
#include "game/app/layers.h"
#include "game/services/entry_points.h"
#include "support/eventually.h"

namespace {

/// How far a finger comes in one step, in design units.
constexpr float kFingerSpeed = 18;

/// The last node in drawing order that matches.
Node* findLast(Node& root, const std::function<bool(Node&)>& matches) {
    const auto& children = root.drawOrder();
    // Children are tried from last to first and before their parent, so of several matches the one
    // drawn on top wins.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Node* found = findLast(**child, matches)) return found;
    }
    return matches(root) ? &root : nullptr;
}

bool hasPath(const Node* node, std::string_view path) {
    const size_t slash = path.rfind('/');
    // The path is matched from its end upwards: for "tool/ranfa" the node must be "ranfa" and its
    // direct parent "tool", wherever that parent stands in the tree. Without a slash, npos + 1
    // wraps to 0 and the whole path is the name.
    if (!node || node->name() != path.substr(slash + 1)) return false;
    return slash == std::string_view::npos || hasPath(node->parent(), path.substr(0, slash));
}

bool isInWindow(const Node& node) { return Rect{{}, windowSize()}.contains(centreOf(node)); }

}  // namespace

bool canBeSeen(const Node* node) {
    // Each ancestor is put to the same test, so a node in a hidden or fully transparent parent
    // does not count as seen.
    if (!node || !node->isVisible() || node->opacity() == 0 || node->scale().x == 0) return false;
    return !node->parent() || canBeSeen(node->parent());
}

Vec2 centreOf(const Node& node) { return node.toWorld(node.size().centre()); }

Node* findNode(std::string_view path) {
    const auto find = [&](const std::function<bool(Node&)>& also) {
        return findLast(Engine::current().scene(),
                        [&](Node& node) { return hasPath(&node, path) && also(node); });
    };
    // Names occur more than once, so a node that can be seen in the window goes first, then one
    // that is shown outside it, then one of that name in whatever state. A result therefore does
    // not mean that the node is visible; callers that care ask canBeSeen as well.
    if (Node* inSight = find([](Node& node) { return canBeSeen(&node) && isInWindow(node); })) return inSight;
    if (Node* shown = find([](Node& node) { return canBeSeen(&node); })) return shown;
    return find([](Node&) { return true; });
}

AutoMoveListView* bandOnScreen() {
    return dynamic_cast<AutoMoveListView*>(findLast(Engine::current().scene(), [](Node& node) {
        const auto* band = dynamic_cast<AutoMoveListView*>(&node);
        // A band still sliding in or out has another position and is passed over, so its items are
        // not tapped on the move.
        return band && band->isShown() && band->isListShown() && band->position() == Vec2{};
    }));
}

bool isWellInBand(const Node& item) {
    const Size area = item.parent()->size();
    // The item must lie in the middle 70 percent each way: in an area 1000 wide, between 150 and
    // 850. This keeps items at the edge, which may be half hidden, from being tapped.
    return Rect{area.at({0.15f, 0.15f}), area * 0.7f}.contains(item.position()) && isInWindow(item);
}

Condition isShown(std::string path) {
    // The path is captured by value, because the condition outlives this call.
    return {'"' + path + "\" to be shown", [path] {
                const Node* node = findNode(path);
                return canBeSeen(node) && isInWindow(*node);
            }};
}

Condition isGone(std::string path) {
    return {'"' + path + "\" to go", [path] { return !canBeSeen(findNode(path)); }};
}

Condition isOnScreen(CURRENTSCENE scene) {
    return {fmt::format("screen {}", static_cast<int>(scene)), [scene] {
                // The scene may have changed while the curtain still covers it, so the curtain
                // must be gone too.
                return ScreenManager::getInstance().currentScene() == scene &&
                       !EffectLayer::getInstance().child("curtain");
            }};
}

Condition isConfettiFalling() {
    return {"the confetti", [] {
                return std::ranges::any_of(EffectLayer::getInstance().drawOrder(), [](const Node* node) {
                    const auto* particles = dynamic_cast<const ParticleSystem*>(node);
                    return particles && particles->file() == "wancheng/tongguan2.plist";
                });
            }};
}

// The base class is initialised before options_, so it reads the options before they are moved
// from. Answers and consent are set ahead of launch(), for the game to find them as it starts.
Player::Player(PlayerOptions options)
    : TestEngine(options.device, options.resources, options.dataFolder), options_(std::move(options)) {
    java.answers["getLanguage"] = std::to_string(static_cast<int>(options_.language));
    java.answers["getBannerHeight"] = std::to_string(options_.device.banner);
    if (options_.consented) engine().store().setBool(kConsentKey, true);
    launch();
}

Player::~Player() {
    // The stack is being unwound, for instance after a wait in vain, so this last picture shows
    // where the play got stuck.
    if (std::uncaught_exceptions() > 0) shot("gave-up");
    expectNoResourceFaults();
}

void Player::launch() {
    game::launch(options_.server);
    // A fixed seed makes what std::rand() yields the same in each run. It comes after the launch,
    // so a seed set in there does not last.
    std::srand(1);
    if (options_.device.banner > 0) Java_org_stagekit_lib_ADBannerManager_onBannerSuccess(nullptr, nullptr);
}

void Player::expectNoResourceFaults() {
    if (options_.allowResourceFaults) return;
    for (const std::string& name : engine().resources().faults())
        ADD_FAILURE() << "missing or broken: " << name;
}

void Player::restart() {
    // Asked before the restart, so that faults of the first run are reported too.
    expectNoResourceFaults();
    restartEngine();
    launch();
}

void Player::startAt(CURRENTSCENE scene) {
    ScreenManager::getInstance().changeScene(scene, true);
    waitFor(isOnScreen(scene));
}

void Player::waitFor(const Condition& condition, double mostSeconds) {
    const double deadline = engine().time() + mostSeconds;
    // The condition is tested before the first step, so one that already holds costs no frame. The
    // limit is counted in the engine's time, not by the clock on the wall.
    while (!condition.isMet()) {
        if (engine().time() > deadline)
            throw std::runtime_error("waited in vain for " + condition.description);
        step();
    }
}

void Player::waitFor(std::function<bool()> isMet, double mostSeconds) {
    waitFor({"a condition", std::move(isMet)}, mostSeconds);
}

void Player::waitForNetwork(const Condition& condition) {
    // The engine is stepped inside eventually(), so that the game can take in a reply while the
    // condition is polled.
    const bool met = eventually([&] {
        step();
        return condition.isMet();
    });
    if (!met) throw std::runtime_error("waited in vain for " + condition.description);
}

void Player::tap(Vec2 point) {
    press(point);
    release();
}

void Player::tap(std::string_view path) {
    waitFor(isShown(std::string(path)));
    tap(node(path));
}

Player::Drag Player::drag(Vec2 point) {
    // The finger stays down until release() is called on the Drag that is returned.
    press(point);
    return {*this, point};
}

Player::Drag Player::drag(std::string_view path) {
    waitFor(isShown(std::string(path)));
    return drag(node(path));
}

void Player::pressBack() {
    engine().input().releaseKey(Key::Back);
    step();
}

void Player::Drag::moveTowards(Vec2 point) {
    const float stride = kFingerSpeed * ScreenManager::getScreenSmallScale();
    const float distance = (point - finger_).length();
    // The last step lands on the point itself instead of near it, which is what lets the loops in
    // to() and tipTo() end on an exact comparison. With a scale of 1 and 45 units to go, the steps
    // are 18, 18 and 9.
    finger_ = distance <= stride ? point : lerp(finger_, point, stride / distance);
    player_.moveFinger(finger_);
}

Player::Drag& Player::Drag::to(Vec2 point) {
    while (finger_ != point) moveTowards(point);
    return *this;
}

Player::Drag& Player::Drag::tipTo(Vec2 point, Vec2 tip) {
    // The copy may not be there yet, or may still be growing.
    const auto goal = [&] {
        // Worked out anew for each step, since the copy's size may change. For a copy of 100 x 80
        // at scale 1 and a tip at (0.5, 0.5), the finger stops 50 and 40 short of the point.
        // Without a copy, the finger itself goes there.
        const Node* copy = EffectLayer::getInstance().child(EffectLayer::kDragCopy);
        return copy ? point - (copy->size() * copy->scale()).at(tip) : point;
    };
    while (finger_ != goal()) moveTowards(goal());
    return *this;
}

Player::Drag& Player::Drag::until(std::string_view path, Vec2 tip) {
    // The centre is read once, so a target that moves during the drag is not followed.
    return tipTo(centreOf(player_.node(path)), tip);
}

void Player::Drag::release() {
    player_.release();
    // A copy left over from this drag would be measured by the next tipTo(), so it has to be gone
    // first.
    player_.waitFor(
        {"the dragged copy to go", [] { return !EffectLayer::getInstance().child(EffectLayer::kDragCopy); }});
}

void Player::next() {
    const CURRENTSCENE scene = ScreenManager::getInstance().currentScene();
    waitFor(isOnScreen(scene));
    tap("hud_next");
    // Relies on the levels and the show standing one after another in CURRENTSCENE. After the show
    // the game goes round to the heroines.
    waitFor(isOnScreen(scene == CURRENTSCENE::Show ? CURRENTSCENE::Heroine
                                                   : static_cast<CURRENTSCENE>(static_cast<int>(scene) + 1)));
}

void Player::traceGuide() {
    waitFor({"a swipe guide", [] {
                 // The guide may be in the scene before it takes touches or has faded in; a swipe
                 // begun then could be lost.
                 const auto* guide = dynamic_cast<BaseView*>(findNode("jiantou_line"));
                 return guide && guide->touchListening()->enabled &&
                        guide->getUINode()->part("bg").opacity() == Node::kOpaque;
             }});
    const Node& arrow = node<BaseView>("jiantou_line").getUINode()->part("bg");
    Drag finger = drag(arrow.childByTag(1)->worldPosition());
    // The points of the arrow are tagged from 1 without a gap. The first one takes the press, the
    // others are visited in turn, and the first missing tag ends the swipe.
    for (int tag = 2; arrow.childByTag(tag); ++tag) finger.to(arrow.childByTag(tag)->worldPosition());
    finger.release();
}

std::string Player::readLine(std::string_view shotName) {
    // Holds on to the label while its text is read and its place is tapped.
    Ref<Label> line;
    waitFor({"a story line", [&] {
                 line = dynamic_cast<Label*>(findLast(scene(), [](Node& node) {
                     return node.name() == "text" && hasPath(node.parent()->parent(), "dhk_root") &&
                            canBeSeen(&node);
                 }));
                 return line && line->opacity() == Node::kOpaque;
             }});
    if (!shotName.empty()) shot(shotName);
    // Copied before the tap, which may take the line away.
    std::string text = line->text();
    tap(*line);
    return text;
}

ListIconView& Player::listItem(int number) {
    ListIconView* item = nullptr;
    const auto isWellInView = [&] {
        const AutoMoveListView* band = bandOnScreen();
        if (!band) return false;
        for (Node* child : band->getUINode()->part("quyu").children()) {
            item = dynamic_cast<ListIconView*>(child);
            // Children of other types leave item null and are skipped. On success item is the
            // match, which the wait below hands to the caller.
            if (item && item->getIconNum() == number) return isWellInBand(*item);
        }
        return false;
    };
    // Nothing here scrolls the band; the item has to come into the middle by itself, hence a limit
    // of its own.
    waitFor({fmt::format("list item {}", number), isWellInView}, 60);
    return *item;
}

void Player::confirmList() {
    Node* button = nullptr;
    waitFor({"the list's OK button", [&] {
                 button = bandOnScreen() ? bandOnScreen()->getUINode()->child("btn_ok") : nullptr;
                 // Full opacity and nearly full size mean that the button has finished appearing.
                 return canBeSeen(button) && button->opacity() == Node::kOpaque && button->scale().x > 0.9f;
             }});
    tap(*button);
}

void Player::waitForConfetti() { waitFor(isConfettiFalling()); }

void Player::loadAds() {
    Java_org_stagekit_lib_ADRewardVideoManager_onRewardVideoSuccess(nullptr, nullptr);
    Java_org_stagekit_lib_ADInterstialManager_onInterstitialSuccess(nullptr, nullptr);
}

void Player::shot(std::string_view name) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // Pictures are taken only inside a running test and with the variable set, so that calls to
    // shot() cost next to nothing otherwise.
    if (!test || !std::getenv("THIMBLE_SHOTS")) return;
    std::string title = fmt::format("{}.{}-{}x{}", test->test_suite_name(), test->name(),
                                    options_.device.width, options_.device.height);
    // Names of parameterised tests contain slashes, which would make nested folders.
    std::ranges::replace(title, '/', '_');
    static std::map<std::string, int> counts;
    const auto folder = std::filesystem::path(SHOTS_FOLDER) / title;
    // The counts outlive a single Player, so a second one in the same test goes on numbering:
    // after 001 comes 002. The first picture of a title clears what an earlier run has left.
    if (counts[title] == 0) std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto shot = folder / fmt::format("{:03}-{}.png", ++counts[title], name);
    std::filesystem::remove(shot);
    if (const std::error_code error = engine().screenshot().savePngAsNewFile(shot))
        ADD_FAILURE() << "cannot write " << shot << ": " << error.message();
}
