/*
 * Shows lines of dialogue in boxes, which are the children of the root node, and closes them on a
 * touch. `prepare` hides the boxes, `show` opens those that hold the wanted line, and the two
 * closing functions shrink a box and report its line half a second later. Tags identify boxes and
 * lines, and also form the key of the text.
 */
#include "game/levels/common/dialogue_boxes.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

#include "engine/actions/actions.h"
#include "game/core/effect_manager.h"
#include "game/core/language_manager.h"
#include "game/core/sound_manager.h"
#include "game/framework/base_view.h"
#include "game/levels/common/dui_hua_help.h"

namespace game::dialogue {
namespace {

constexpr const char* kRoot = "dhk_root";

std::vector<Node*> boxesOf(const Node& ui) {
    const Node* root = ui.child(kRoot);
    return root ? root->children() : std::vector<Node*>{};
}

// `Match::TagAlone` accepts a label of any name; otherwise it must also be called "text". The
// casts in `show` rely on the check for a label.
bool isLine(const Node& node, Match match) {
    return dynamic_cast<const Label*>(&node) && (match == Match::TagAlone || node.name() == "text");
}

void open(Node& box, Label& line) {
    box.setVisible(true);
    EffectManager::playBySmallToBig(box);
    SoundManager::getInstance().playEffect("dhk_kai.mp3");
    line.setText(LanguageManager::getInstance().getInfo(keyOf(line)));
    line.setVisible(true);
    DuiHuaHelp::getInstance().onRun(line, true);
}

}  // namespace

std::string keyOf(const Node& line) { return fmt::format("{}_{}", line.parent()->tag(), line.tag()); }

void prepare(Node& ui) {
    // The highest order keeps the boxes above the root's siblings.
    if (Node* root = ui.child(kRoot)) root->setZ(std::numeric_limits<int>::max());
    for (Node* box : boxesOf(ui)) box->setVisible(false);
}

void show(Node& ui, int line, Match match) {
    for (Node* box : boxesOf(ui)) {
        for (Node* child : box->children()) {
            if (isLine(*child, match) && child->tag() == line) {
                open(*box, dynamic_cast<Label&>(*child));
            } else if (child->name() == "text") {
                // Also reached in boxes without the wanted line: their texts are hidden, but the
                // boxes themselves stay as they are.
                child->setVisible(false);
            }
        }
    }
}

bool closeBoxOnTouch(Node* box, const Touch& touch, Match match, std::string_view sound,
                     const Closed& closed) {
    if (!box || !box->isVisible()) return false;
    Node* skip = box->parent()->child(DuiHuaHelp::kSkipButton);
    const bool skipped = BaseView::getIsClickButton(skip, touch.location);
    const auto children = box->children();
    const auto found = std::ranges::find_if(children, [&](const Node* child) {
        // A line that is not yet fully opaque can be closed only through the skip button; a touch
        // elsewhere does nothing until then.
        return child->isVisible() && isLine(*child, match) && (skipped || child->opacity() == Node::kOpaque);
    });
    if (found == children.end()) return false;

    if (skipped) DuiHuaHelp::stop();
    if (skip) {
        skip->stopAllActions();
        skip->setOpacity(BaseView::kBusyOpacity);
        skip->run(scaleTo(0.25f, 0));
    }
    (*found)->setOpacity(BaseView::kBusyOpacity);
    EffectManager::playByBigToSmall(*box);
    SoundManager::getInstance().playEffect(sound);
    // The callback is copied, as it runs after this function has returned. It is left out if the
    // line no longer exists by then.
    box->after(0.5f, [line = Ref<>(*found), closed] {
        if (line && closed) closed(*line);
    });
    return true;
}

bool closeOnTouch(Node& ui, const Touch& touch, const Closed& closed) {
    // Stops at the first box that closes, so one touch closes no more than one.
    return std::ranges::any_of(boxesOf(ui), [&](Node* box) {
        return closeBoxOnTouch(box, touch, Match::NameAndTag, "dhk_guan.mp3", closed);
    });
}

}  // namespace game::dialogue
