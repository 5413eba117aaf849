package org.stagekit.lib;

import java.io.IOException;
import java.lang.ProcessBuilder.Redirect;
import java.nio.file.Path;

/** Hands links and pictures to the user's browser and mail program, never through a shell. */
final class Opener {
    private Opener() {}

    static void openLink(String link) {
        if (WebLinks.isWebLink(link)) {
            start("xdg-open", link);
        } else {
            Shell.warn("a link was not opened, because it is not an http or https address");
        }
    }

    /** Starts the mail program on the calling thread, which must not be the game's. */
    static void mail(String subject, Path attachment) {
        launch("xdg-email", "--utf8", "--subject", subject, "--attach", attachment.toString());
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
