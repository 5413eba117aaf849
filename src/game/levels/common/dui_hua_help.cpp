/*
 * Reveals a label's text step by step through a repeating action on the scene, which calls
 * updateStr(). The singleton has one set of fields, so one text is typed at a time and a new one
 * takes over from the last. At the end the label turns opaque and the current screen is told;
 * stop() does neither.
 */
#include "game/levels/common/dui_hua_help.h"

#include <bit>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "game/app/layers.h"
#include "game/core/effect_manager.h"

namespace game {
namespace {

void addSkipButton(const Node& box) {
    Node* holder = box.parent();
    if (!holder) return;
    holder->removeChild(DuiHuaHelp::kSkipButton);
    auto& skip = holder->add<Sprite>("skip.png");
    skip.setName(DuiHuaHelp::kSkipButton);
    skip.setAnchor({1.05f, -0.05f});
    skip.setPosition(box.position() + box.size().at(Vec2{1, 0} - box.anchor()));
    skip.setScale(0);
    skip.run(sequence(delay(0.5f), scaleTo(0.5f, 1), EffectManager::pulse()));
}

}  // namespace

void DuiHuaHelp::onRun(Label& text, bool withSkip) {
    textNode_ = text;
    fullText_ = text.text();
    shownCount_ = 0;
    pieceCount_ = static_cast<int>(parseUTF8(fullText_).size());
    text.setOpacity(BaseView::kBusyOpacity);
    text.reserveFor(fullText_);
    text.setText("");
    // A typing still under way would share the fields with the new one, and two ticks would reveal
    // the text at double speed.
    stop();
    Engine::current().scene().run(forever(delay(1.0f / 15), call([this] { updateStr(); })), kTickTag);
    if (withSkip && text.parent()) addSkipButton(*text.parent());
}

void DuiHuaHelp::stop() { Engine::current().scene().stopActions(kTickTag); }

void DuiHuaHelp::updateStr() {
    if (!textNode_) return stop();
    // The count runs one past the text: three characters take four ticks, the fourth setting the
    // whole text again, and the fifth tick finishes. An empty text finishes on the second.
    if (shownCount_ <= pieceCount_) {
        textNode_->setText(subUTF8(fullText_, 0, ++shownCount_));
        textNode_->setVisible(true);
        return;
    }
    stop();
    textNode_->setOpacity(Node::kOpaque);
    if (BaseView* screen = MainLayer::getInstance().getUINode()) screen->callback("game_duihua_over");
}

std::vector<std::string> DuiHuaHelp::parseUTF8(std::string_view text) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        // The leading ones of the first byte count the bytes.
        const int ones = std::countl_one(static_cast<unsigned char>(text.front()));
        // 0xE4 starts with three ones, so it takes three bytes. The limits give a stray
        // continuation byte two and 0xFF seven, and substr stops at the end of the text. A piece
        // has at least one byte, so the loop ends.
        pieces.emplace_back(text.substr(0, ones == 0 ? 1 : std::min(std::max(ones, 2), 7)));
        text.remove_prefix(pieces.back().size());
    }
    return pieces;
}

std::string DuiHuaHelp::subUTF8(std::string_view text, int from, int to) {
    const auto pieces = parseUTF8(text);
    if (to < from) return {};
    if (to > static_cast<int>(pieces.size())) return std::string(text);
    std::string joined;
    for (int index = std::max(from, 0); index < to; ++index) joined += pieces[index];
    return joined;
}

}  // namespace game
