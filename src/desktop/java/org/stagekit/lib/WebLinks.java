package org.stagekit.lib;

import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The links that the Java layer opens: the web addresses that the game would open, no others. The game's own
 * check ends in its transfer library's reading of the link, so this one reads the host and the port as that
 * library does.
 */
final class WebLinks {
    private WebLinks() {}

    /** Far above any real link, as in the game; in bytes of UTF-8. */
    private static final int MOST_BYTES = 8192;
    private static final int MOST_PORT = 65535;
    /** A zone, as in "[fe80::1%eth0]", is a name of up to 15 bytes. */
    private static final int MOST_ZONE_BYTES = 15;

    /**
     * Every character that shows as nothing or as a mere gap, so that a link holding one reads as one thing
     * and leads to another: the code points that are Default_Ignorable_Code_Point (fillers, variation
     * selectors, tag characters ...) or of the general category Cc, Cf, Zs, Zl or Zp, as ranges from first to
     * last. Java knows no Default_Ignorable_Code_Point, and its categories are those of an older Unicode, so
     * the ranges are taken from ICU 72 (Unicode 15.0), as the game's own link check reads them. A test asks
     * both checks about every code point, so a newer ICU that moves them apart is noticed.
     */
    private static final int[][] UNSEEN_OR_SPACE = {
        {0x0000, 0x0020},
        {0x007F, 0x00A0},
        {0x00AD, 0x00AD},
        {0x034F, 0x034F},
        {0x0600, 0x0605},
        {0x061C, 0x061C},
        {0x06DD, 0x06DD},
        {0x070F, 0x070F},
        {0x0890, 0x0891},
        {0x08E2, 0x08E2},
        {0x115F, 0x1160},
        {0x1680, 0x1680},
        {0x17B4, 0x17B5},
        {0x180B, 0x180F},
        {0x2000, 0x200F},
        {0x2028, 0x202F},
        {0x205F, 0x206F},
        {0x3000, 0x3000},
        {0x3164, 0x3164},
        {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},
        {0xFFF0, 0xFFFB},
        {0x110BD, 0x110BD},
        {0x110CD, 0x110CD},
        {0x13430, 0x1343F},
        {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };

    /** The scheme, the host with its port, and what follows them. */
    private static final Pattern WEB_LINK = Pattern.compile("(?i)https?://([^/?#@\\\\]+)(?:[/?#][^\\\\]*)?");

    /** What the transfer library refuses in a host's name besides controls, also when written with a '%'. */
    private static final String NOT_IN_HOST_NAME = " /:#?!@{}[]\\$'\"^`*<>=;,+&()";

    /**
     * Links come from the promotion server, so they are not trusted. A browser reads a backslash as a slash,
     * and what stands before an "@" as a name to sign in with: either would take it to another host than the
     * one that was checked. So would a third slash, which a browser skips, to read what follows as a name
     * and a host. Half of a surrogate pair is no character at all.
     */
    static boolean isWebLink(String link) {
        if (link == null || link.length() > MOST_BYTES || utf8Length(link) > MOST_BYTES)
            return false;
        Matcher parts = WEB_LINK.matcher(link);
        return parts.matches() && isHostAndPort(parts.group(1))
            && link.codePoints().noneMatch(
                c -> isUnseenOrSpace(c) || Character.getType(c) == Character.SURROGATE);
    }

    /**
     * Whether what stands between the "//" and the path is a host, a name or an IPv6 address in brackets, and
     * then perhaps a ':' with a port. The library takes the first ':' after a name for the port's, and the
     * first ']' for the address's end.
     */
    private static boolean isHostAndPort(String authority) {
        if (authority.startsWith("[")) {
            int end = authority.indexOf(']');
            return end >= 0 && isPort(authority.substring(end + 1)) && isIpv6(authority.substring(1, end));
        }
        int colon = authority.indexOf(':');
        if (colon < 0)
            return isHostName(authority);
        return isHostName(authority.substring(0, colon)) && isPort(authority.substring(colon));
    }

    /** Nothing, or a ':' and a port: decimal digits for at most 65535, or none for the usual port. */
    private static boolean isPort(String port) {
        if (port.isEmpty())
            return true;
        if (port.charAt(0) != ':')
            return false;
        int value = 0;
        for (int at = 1; at < port.length(); ++at) {
            char c = port.charAt(at);
            if (c < '0' || c > '9')
                return false;
            value = Math.min(value * 10 + (c - '0'), MOST_PORT + 1);
        }
        return value <= MOST_PORT;
    }

    /**
     * A host's name, not empty, without a control or any of NOT_IN_HOST_NAME: the library reads a '%' and two
     * hexadecimal digits as the character that they write, and refuses that too. (It would take a name that
     * begins with such a '[' for an IPv6 address; a browser takes it for nothing, so it is refused here.)
     */
    private static boolean isHostName(String name) {
        if (name.isEmpty())
            return false;
        for (int at = 0; at < name.length(); ++at) {
            int c = name.charAt(at);
            if (c == '%' && at + 2 < name.length() && isHexDigit(name.charAt(at + 1))
                && isHexDigit(name.charAt(at + 2))) {
                c = Integer.parseInt(name, at + 1, at + 3, 16);
                at += 2;
            }
            if (c < ' ' || NOT_IN_HOST_NAME.indexOf(c) >= 0)
                return false;
        }
        return true;
    }

    /**
     * What stands between the brackets: an IPv6 address, and perhaps a '%' and a zone of up to 15 bytes,
     * which the library reads after a "25" when it starts so, for a '%' written as "%25".
     */
    private static boolean isIpv6(String inside) {
        int end = 0;
        while (end < inside.length()
            && (isHexDigit(inside.charAt(end)) || ":.".indexOf(inside.charAt(end)) >= 0))
            ++end;
        if (end < inside.length()) {
            if (inside.charAt(end) != '%')
                return false;
            String zone = inside.substring(end + 1);
            if (zone.startsWith("25") && zone.length() > 2)
                zone = zone.substring(2);
            int bytes = utf8Length(zone);
            if (bytes == 0 || bytes > MOST_ZONE_BYTES)
                return false;
        }
        return isIpv6Address(inside.substring(0, end));
    }

    /**
     * An IPv6 address of hexadecimal digits, ':' and '.', as the system reads it: eight groups of up to four
     * digits, or fewer with one "::" for the groups of zeros left out, and perhaps an IPv4 address for the
     * last two.
     */
    private static boolean isIpv6Address(String text) {
        int at = 0;
        if (text.startsWith(":")) {
            if (!text.startsWith("::"))
                return false;
            at = 1;
        }
        if (text.isEmpty())
            return false;
        int groups = 0;
        int digits = 0;
        int token = at;
        boolean isShortened = false;
        while (at < text.length()) {
            char c = text.charAt(at++);
            if (c == '.') {
                if (groups > 6 || !isIpv4Address(text.substring(token)))
                    return false;
                groups += 2;
                digits = 0;
                break;
            }
            if (c != ':') {
                if (digits == 4)
                    return false;
                ++digits;
                continue;
            }
            token = at;
            if (digits == 0) {
                if (isShortened)
                    return false;
                isShortened = true;
            } else {
                if (at == text.length() || groups == 8)
                    return false;
                ++groups;
                digits = 0;
            }
        }
        if (digits > 0) {
            if (groups == 8)
                return false;
            ++groups;
        }
        return isShortened ? groups < 8 : groups == 8;
    }

    /** Four decimal numbers up to 255 between dots, with no leading zero. */
    private static boolean isIpv4Address(String text) {
        int numbers = 0;
        int value = 0;
        boolean inNumber = false;
        for (int at = 0; at < text.length(); ++at) {
            char c = text.charAt(at);
            if (c >= '0' && c <= '9') {
                if (inNumber && value == 0)
                    return false;
                value = value * 10 + (c - '0');
                if (value > 255)
                    return false;
                if (!inNumber && ++numbers > 4)
                    return false;
                inNumber = true;
            } else if (c == '.' && inNumber && numbers < 4) {
                value = 0;
                inNumber = false;
            } else {
                return false;
            }
        }
        return numbers == 4;
    }

    private static boolean isHexDigit(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    /** How many bytes of UTF-8 the text takes. */
    private static int utf8Length(String text) {
        int bytes = 0;
        for (int at = 0; at < text.length(); ++at) {
            char c = text.charAt(at);
            bytes += c < 0x80 ? 1 : c < 0x800 || Character.isSurrogate(c) ? 2 : 3;
        }
        return bytes;
    }

    private static boolean isUnseenOrSpace(int c) {
        for (int[] range : UNSEEN_OR_SPACE) {
            if (c < range[0])
                return false;
            if (c <= range[1])
                return true;
        }
        return false;
    }
}
