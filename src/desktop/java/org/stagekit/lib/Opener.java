package org.stagekit.lib;

import java.io.IOException;
import java.lang.ProcessBuilder.Redirect;
import java.nio.file.Path;
import java.util.regex.Pattern;

/** Hands links and pictures to the user's browser and mail program, never through a shell. */
final class Opener {
    private Opener() {}

    static void openLink(String link) {
        if (isWebLink(link)) {
            start("xdg-open", link);
        } else {
            Shell.warn("a link was not opened, because it is not an http or https address");
        }
    }

    static void mail(String subject, Path attachment) {
        start("xdg-email", "--utf8", "--subject", subject, "--attach", attachment.toString());
    }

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

    private static final Pattern WEB_LINK = Pattern.compile("(?i)https?://[^/?#@\\\\]+([/?#][^\\\\]*)?");

    /**
     * Links come from the promotion server, so they are not trusted. A browser reads a backslash as a slash,
     * and what stands before an "@" as a name to sign in with: either would take it to another host than the
     * one that was checked. Half of a surrogate pair is no character at all.
     */
    static boolean isWebLink(String link) {
        return link != null && WEB_LINK.matcher(link).matches()
            && link.codePoints().noneMatch(
                c -> isUnseenOrSpace(c) || Character.getType(c) == Character.SURROGATE);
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

    /** Starting a program takes longer than a frame, so a thread does it. */
    private static void start(String... command) {
        new Thread(() -> launch(command), command[0]).start();
    }

    private static void launch(String... command) {
        try {
            Process process = new ProcessBuilder(command)
                                  .redirectOutput(Redirect.DISCARD)
                                  .redirectError(Redirect.DISCARD)
                                  .start();
            process.getOutputStream().close();
            process.onExit().thenRun(() -> {
                if (process.exitValue() != 0)
                    Shell.warn(command[0] + " found no program that could do this");
            });
        } catch (IOException error) {
            Shell.warn("cannot run " + command[0] + "; install the package xdg-utils");
        }
    }
}
