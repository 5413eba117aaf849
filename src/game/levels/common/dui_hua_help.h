#pragma once

#include "engine/text/label.h"
#include "game/core/singleton.h"

namespace game {

/// The typewriter, which reveals one label's text a character at a time. The label is busy (opacity 254)
/// until all of it is there; the current screen then hears "game_duihua_over".
class DuiHuaHelp : public Singleton<DuiHuaHelp> {
public:
    /// The tag of the typing, which runs on the scene.
    static constexpr int kTickTag = 1234;
    /// The name of the skip button, which stands beside the label's box.
    static constexpr const char* kSkipButton = "skip_sprite";

    /// Starts typing out the text that the label holds.
    void onRun(Label& text, bool withSkip);
    /// Leaves the text as far as it has come.
    static void stop();
    void updateStr();

    /// Splits a text into the bytes of its code points.
    static std::vector<std::string> parseUTF8(std::string_view text);
    /// The code points from `from` up to, but without, `to`.
    static std::string subUTF8(std::string_view text, int from, int to);

private:
    Ref<Label> textNode_;
    std::string fullText_;
    int shownCount_ = 0;
    int pieceCount_ = 0;
};

}  // namespace game
