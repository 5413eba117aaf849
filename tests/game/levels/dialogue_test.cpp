/*
 * Checks the typewriter that reveals dialogue text and the view that closes a spoken line, through
 * label text, opacity and screen messages.
 */
#include "game/levels/common/dialogue_boxes.h"
#include "game/levels/common/dui_hua_help.h"
#include "game/levels/common/dui_hua_view.h"
#include "support/blank_screen.h"

namespace {

using DialogueTest = BlankScreenTest;

TEST_F(DialogueTest, TypesWholeCharactersAndMarksTheEnd) {
    auto& label = screen->add<Label>("a星b");
    DuiHuaHelp::getInstance().onRun(label, false);
    // Characters are added whole, one every four steps, even when one takes several bytes. The
    // last round changes nothing visible: opacity 254 still means typing, and 255 marks the end.
    for (const char* shown : {"a", "a星", "a星b", "a星b"}) {
        step(4);
        EXPECT_EQ(label.text(), shown);
        EXPECT_EQ(label.opacity(), 254);
    }
    step(4);
    EXPECT_EQ(label.opacity(), 255);
    EXPECT_THAT(screen->events, ElementsAre("game_duihua_over"));
}

TEST_F(DialogueTest, TheTypewriterStopsWhenItsLabelIsGone) {
    auto& label = screen->add<Label>("a long line");
    DuiHuaHelp::getInstance().onRun(label, false);
    label.removeFromParent();
    wait(2);
    EXPECT_THAT(screen->events, IsEmpty());
    EXPECT_FALSE(scene().hasActions());
}

TEST_F(DialogueTest, OnlyTheSkipButtonClosesALineThatIsBeingTypedAndOnlyOnce) {
    screen->add<DuiHuaView>().callback("5");
    wait(2.1);
    tap("text");
    wait(0.6);
    EXPECT_THAT(screen->events, IsEmpty());
    // Remembered as a point, since the button may be gone by the second tap.
    const Vec2 skip = centreOf(node("skip_sprite"));
    tap(skip);
    tap(skip);
    wait(20);
    EXPECT_THAT(screen->events, ElementsAre("3_5"));
}

}  // namespace
