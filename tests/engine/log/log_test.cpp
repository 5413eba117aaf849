#include "engine/log/log.h"

#include <gtest/gtest.h>

namespace engine::log {
namespace {

TEST(LogEscapes, EveryControlAndEveryByteThatIsNotUtf8) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, tab\tand all", "plain text, tab\tand all"},
        {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {"cut\0here\r\nnext"s, "cut\\x00here\\x0d\\x0anext"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b"
         "31m and \xc2\x85",
         "\\u009b31m and \\u0085"},
        {"\x9b"
         "31m",
         "\\x9b31m"},
        {"\xc0\x9b", "\\xc0\\x9b"},           // an overlong form
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xe6\x8d\xa2", "\xe6\x8d\xa2"},     // a character of three bytes
        {"\xc2\xa0\xf0\x9f\x91\x97", "\xc2\xa0\xf0\x9f\x91\x97"},
        {"end \xe6\x8d", "end \\xe6\\x8d"},
        // The edges of the second set of controls, and of the forms that UTF-8 does not allow.
        {"\xc2\x80\xc2\x9f\xc2\xa0", "\\u0080\\u009f\xc2\xa0"},
        {"\xe0\x80\x80\xe0\x9f\xbf\xe0\xa0\x80", "\\xe0\\x80\\x80\\xe0\\x9f\\xbf\xe0\xa0\x80"},
        {"\xf0\x80\x80\x80\xf0\x8f\xbf\xbf\xf0\x90\x80\x80",
         "\\xf0\\x80\\x80\\x80\\xf0\\x8f\\xbf\\xbf\xf0\x90\x80\x80"},
        {"\xf4\x8f\xbf\xbf\xf4\x90\x80\x80\xf5\x80", "\xf4\x8f\xbf\xbf\\xf4\\x90\\x80\\x80\\xf5\\x80"},
        // What turns text round or breaks its lines without a control: the writing direction, separators,
        // marks of no width, and tags in plane 14.
        {"file\xe2\x80\xaegpj.exe", "file\\u202egpj.exe"},
        {"one\xe2\x80\xa8two\xe2\x80\xa9", "one\\u2028two\\u2029"},
        {"a\xe2\x80\x8b"
         "b\xef\xbb\xbf",
         "a\\u200bb\\ufeff"},
        {"\xf3\xa0\x80\x81x", "\\U000e0001x"},
        // Fillers and variation selectors, which show as nothing of their own.
        {"a\u3164b\u115f\u034fc\ufe0f\U000e0100", "a\\u3164b\\u115f\\u034fc\\ufe0f\\U000e0100"},
    };
    for (const auto& [outside, logged] : cases) EXPECT_EQ(escaped(outside), logged) << logged;
}

}  // namespace
}  // namespace engine::log
