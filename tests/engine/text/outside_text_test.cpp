#include "engine/text/outside_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::string_literals;

TEST(OutsideText, ShowsNothingThatIsUnseenOrNotUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"Ber\x1b[2J\x07ries\t\r\n\x7f\0换装"s, "Ber[2Jries换装"},
        {"a\xc2\x85"
         "b\xc2\x9b"
         "c",
         "abc"},  // the second set of controls
        {"\xe2\x80\xae"
         "olleH",
         "olleH"},                         // the writing direction turned round
        {"one\xe2\x80\xa8two", "onetwo"},  // a line separator
        {"\xf3\xa0\x80\x81tag", "tag"},    // a tag character, plane 14
        {"\xff\xc0\xafok\xe6\x8d", "ok"},  // bytes that are not UTF-8
        {"a\xcd\xb8\xee\x80\x80\xef\xbf\xbf"
         "b",
         "ab"},  // unassigned, private use, a noncharacter
        {"caf\xc3\xa9 \xf0\x9f\x91\x97", "caf\xc3\xa9 \xf0\x9f\x91\x97"},
        // Fillers and marks that Unicode lets a font draw as nothing, one not assigned yet among them.
        {"a\u115fb\u1160c\u3164d\uffa0e\u034ff\u17b4g\u2065h\u180ei", "abcdefghi"},
        // But a joiner and the variation selectors that make a picture of a letter, or pick a letter's form.
        {"\u2764\ufe0f \U0001f469\u200d\U0001f467 \u845b\U000e0100 \u1820\u180b",
         "\u2764\ufe0f \U0001f469\u200d\U0001f467 \u845b\U000e0100 \u1820\u180b"},
    };
    for (const auto& [outside, shown] : cases) EXPECT_EQ(shownText(outside), shown) << shown;
}

TEST(OutsideText, IsCutOnlyBetweenWholeCharacters) {
    const struct {
        std::string text;
        size_t most;
        std::string cut;
    } cases[] = {
        {"abc", 2, "ab"},    {"abc", 9, "abc"},       {"a换装", 2, "a"},
        {"a换装", 4, "a换"}, {"\x80\x80\x80", 2, ""},  // stray bytes of a character that never began
        {"", 4, ""},
    };
    for (const auto& [text, most, cut] : cases) EXPECT_EQ(wholeCharacters(text, most), cut) << text;
}

}  // namespace
}  // namespace engine
