package org.stagekit.lib;

/** The Java layer's link check, for the tests to hold against the game's own. */
public final class Links {
    private static boolean verdict;
    private static String refused = "";

    private Links() {}

    public static void check(String link) {
        verdict = WebLinks.isWebLink(link);
    }

    public static String verdict() {
        return Boolean.toString(verdict);
    }

    /**
     * Puts every code point in turn in place of the "*" in `link`, and keeps those for which the check
     * refuses it, in hexadecimal, as ranges from first to last: "0-20 7f-a0 ...".
     */
    public static void refuseWithin(String link) {
        int at = link.indexOf('*');
        StringBuilder ranges = new StringBuilder();
        int first = -1;
        for (int c = 0; c <= Character.MAX_CODE_POINT + 1; ++c) {
            boolean isRefused = c <= Character.MAX_CODE_POINT
                && !WebLinks.isWebLink(
                    link.substring(0, at) + Character.toString(c) + link.substring(at + 1));
            if (isRefused && first < 0)
                first = c;
            if (!isRefused && first >= 0) {
                ranges.append(ranges.length() == 0 ? "" : " ")
                    .append(Integer.toHexString(first))
                    .append('-')
                    .append(Integer.toHexString(c - 1));
                first = -1;
            }
        }
        refused = ranges.toString();
    }

    public static String refused() {
        return refused;
    }
}
