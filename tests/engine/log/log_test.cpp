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
    };
    for (const auto& [outside, logged] : cases) EXPECT_EQ(escaped(outside), logged) << logged;
}

}  // namespace
}  // namespace engine::log
