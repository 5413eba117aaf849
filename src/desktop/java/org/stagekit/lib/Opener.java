package org.stagekit.lib;

import java.io.IOException;
import java.lang.ProcessBuilder.Redirect;
import java.nio.file.Path;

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

    /** Neither a backslash, nor a control, a format character or a line or paragraph separator. */
    private static final String PLAIN = "\\\\\\p{Cc}\\p{Cf}\\p{Zl}\\p{Zp}";

    /**
     * Links come from the promotion server, so they are not trusted. A browser reads a backslash as a slash,
     * and what stands before an "@" as a name to sign in with: either would take it to another host than the
     * one that was checked.
     */
    private static boolean isWebLink(String link) {
        return link != null && link.matches("(?i)https?://[^/?#@ " + PLAIN + "]+([/?#][^" + PLAIN + "]*)?");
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
