/*
 * Runs made-up command lines through parseOptions and checks the fields of the Options that come
 * back, or the UsageError that a bad line throws. The cases hold only the arguments, since parse
 * puts the program's name in front.
 */
#include "desktop/options.h"

#include <gmock/gmock.h>

namespace desktop {
namespace {

using testing::HasSubstr;
using Words = std::vector<const char*>;

// Takes the words by value, so the name goes into a copy and the caller's list can still be
// printed as it was written.
Options parse(Words words) {
    words.insert(words.begin(), "thimble");
    return parseOptions(static_cast<int>(words.size()), words.data());
}

TEST(Options, ReadsEachOption) {
    // Both spellings of a value are mixed here, "--safe-top=80" and "--window 1080x2400". The
    // slash that ends the server address is dropped.
    const Options options =
        parse({"--window", "1080x2400", "--safe-top=80", "--server", "https://example.com/a/", "--data-dir",
               "here", "--ads", "simulated", "--verbose"});
    ASSERT_TRUE(options.window);
    EXPECT_EQ(options.window->width, 1080);
    EXPECT_EQ(options.window->height, 2400);
    EXPECT_EQ(options.safeTop, 80);
    EXPECT_EQ(options.server, "https://example.com/a");
    EXPECT_EQ(options.dataFolder, "here");
    EXPECT_TRUE(options.simulatedAds && options.verbose);
    EXPECT_EQ(options.answer, "");
}

TEST(Options, KeepsTheSettingsUnderTheDataHome) {
    setenv("HOME", "/home/ada", 1);
    // The 1 overwrites what the tests were started with, and the setting outlasts this test. A
    // relative path is passed over for the folder under HOME.
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(parse({}).dataFolder, "/data/thimble");
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(parse({}).dataFolder, "/home/ada/.local/share/thimble");
}

TEST(Options, NamesTheBadOption) {
    const Words cases[] = {
        {"--window"},
        {"--window", "680"},
        {"--window", "0x0"},
        {"--window", "680x1210x3"},
        {"--window", "680x99999999999"},
        {"--safe-top", "-1"},
        {"--safe-top", "1.5"},
        {"--server", "ftp://a"},
        {"--server", "http://"},
        {"--data-dir", ""},
        {"--ads", "many"},
        // Nothing after "=" is an empty value, never the word that follows.
        {"--window=", "680x1210"},
        {"--safe-top=", "80"},
        {"--server=", "https://example.com"},
        {"--data-dir=", "--verbose"},
        {"--ads=", "none"},
        {"--colour"},
        {"stray"},
    };
    for (const Words& words : cases) {
        const std::string_view option = words[0];
        // The message must hold the option without its value: "--window=" is cut to "--window",
        // while "stray", having no "=", is looked for whole.
        EXPECT_THAT([&] { parse(words); },
                    testing::ThrowsMessage<UsageError>(HasSubstr(option.substr(0, option.find('=')))))
            << testing::PrintToString(words);
    }
}

}  // namespace
}  // namespace desktop
