#pragma once

#include <string_view>
#include <utility>

/// Links, all of them UTF-8, and whether each is a web address that the game may ask for or open.
inline constexpr std::pair<std::string_view, bool> kLinkCases[] = {
    {"https://example.com/store?id=com.example.castle", true},
    {"HTTP://example.com/", true},
    {"https://example.com/\xe7\xa4\xbc\xe6\x9c\x8d", true},  // letters of another script
    {"https://example.com/a b", false},
    {"https://example.com/\ta", false},
    {"https://example.com/\xc2\x85", false},      // a control of the second set
    {"https://example.com/\xc2\xa0", false},      // a space that does not break
    {"https://example.com/\xe3\x80\x80", false},  // a wide space
    {"https://example.com/\xe2\x80\xa8", false},  // a line separator
    // NOLINTNEXTLINE(misc-misleading-bidirectional): a link that turns the writing direction round.
    {"https://example.com/\xe2\x80\xae.exe", false},
    {"https://example.com/\xe2\x80\x8b", false},      // a space of no width
    {"https://example.com/\xf3\xa0\x81\x81", false},  // a tag character, plane 14
    {"ftp://example.com/", false},
    {"https://", false},
    // What a browser and the transfer library would read as two hosts.
    {"http://evil.example\\@good.example/a", false},
    {"http://good.example\\evil.example/", false},
    {"http://good.example/a\\b", false},
    {"http://someone@good.example/", false},
    {"http://someone:secret@good.example/", false},
    {"http://:@good.example/", false},
    {"http://good.example?a@evil.example", true},  // the "@" is in the query
    {"http://good.example/a@b", true},
    {"http://good.example#@evil.example", true},
};

/// Characters that show as nothing, for a link's host and its path.
inline constexpr const char* kUnseenCharacters[] = {
    "\u115f", "\u1160", "\u3164", "\uffa0",     "\u034f",     "\u17b4", "\u180b",
    "\u2065", "\ufe00", "\ufe0f", "\U000e0100", "\U000e01ef", "\u00ad", "\u200d",
};
