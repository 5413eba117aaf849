#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

/// A web address of exactly `Bytes` bytes, most of them in "é", two bytes each, so that it has far fewer
/// characters than bytes.
template <size_t Bytes>
constexpr std::array<char, Bytes> linkOfBytes() {
    constexpr std::string_view start = "https://example.com/";
    std::array<char, Bytes> link{};
    std::ranges::copy(start, link.begin());
    size_t at = start.size();
    if ((Bytes - at) % 2 != 0) link[at++] = 'a';
    for (; at < Bytes; at += 2) {
        link[at] = '\xc3';
        link[at + 1] = '\xa9';
    }
    return link;
}

/// The longest address that the game takes, and one byte more.
inline constexpr auto kLongestLink = linkOfBytes<8192>();
inline constexpr auto kTooLongLink = linkOfBytes<8193>();

/// Links, all of them UTF-8, and whether each is a web address that the game may ask for or open.
inline constexpr std::pair<std::string_view, bool> kLinkCases[] = {
    {"https://example.com/store?id=com.example.castle", true},
    {"HTTP://example.com/", true},
    {"http:///good.example/", false},                        // a browser skips the third slash
    {"http:///someone@good.example/", false},                // and then reads a name before the host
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
    {{kLongestLink.data(), kLongestLink.size()}, true},
    {{kTooLongLink.data(), kTooLongLink.size()}, false},
    // Ports: none but the usual, or a number that fits.
    {"https://example.com:8080/", true},
    {"https://example.com:/", true},
    {"https://example.com:65535/", true},
    {"https://example.com:65536/", false},
    {"https://example.com:99999/", false},
    {"https://example.com:abc/", false},
    {"https://example.com:+80/", false},
    {"https://example.com:80:80/", false},
    // Hosts: a name, also with a letter written as "%61", or an IPv6 address, perhaps with a zone.
    {"https://:80/", false},
    {"https://exa<mple.com/", false},
    {"https://ex%61mple.com/", true},
    {"https://example.com%2f.evil.example/", false},  // a slash, written so
    {"https://[::1]:8080/", true},
    {"https://[::ffff:1.2.3.4]/", true},
    {"https://[fe80::1%25eth0]/", true},
    {"http://[::1/", false},
    {"https://[::1]x/", false},
    {"https://[::1]]/", false},
    {"https://[1::2::3]/", false},
    {"https://[1.2.3.4]/", false},
    {"https://[::ffff:1.2.3.04]/", false},
    {"https://[fe80::1%25abcdefghijklmnop]/", false},  // a zone too long
};

/// Characters that show as nothing, for a link's host and its path.
inline constexpr const char* kUnseenCharacters[] = {
    "\u115f", "\u1160", "\u3164", "\uffa0",     "\u034f",     "\u17b4", "\u180b",
    "\u2065", "\ufe00", "\ufe0f", "\U000e0100", "\U000e01ef", "\u00ad", "\u200d",
};
