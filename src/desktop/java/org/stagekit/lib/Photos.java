package org.stagekit.lib;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.LinkOption;
import java.nio.file.Path;

/** The player's photos. The game writes each straight into the pictures folder, the desktop's album. */
final class Photos {
    private static final String PICTURES_SETTING = "XDG_PICTURES_DIR=";

    private int lastNumber;
    private Path latest;

    /** A file name that neither exists nor was given out before; empty when there is no folder for it. */
    String nextPath() {
        try {
            Path folder = Files.createDirectories(picturesFolder()).toAbsolutePath();
            do {
                latest = folder.resolve("thimble-photo-" + ++lastNumber + ".png");
            } while (Files.exists(latest, LinkOption.NOFOLLOW_LINKS));
            return latest.toString();
        } catch (IOException | InvalidPathException error) {
            Shell.warn("cannot use the pictures folder: " + error.getMessage());
            latest = null;
            return "";
        }
    }

    void save() {
        if (isWritten())
            Shell.debug("the photo is in " + latest);
    }

    void mail() {
        if (isWritten())
            Opener.mail("Thimble & Spotlight", latest);
    }

    private boolean isWritten() {
        return latest != null && Files.isRegularFile(latest);
    }

    /**
     * The folder that XDG_PICTURES_DIR or user-dirs.dirs names, which has another name in each language. Only
     * a full path counts: a photo must not land wherever the game happened to be started.
     */
    private static Path picturesFolder() {
        String home = variableOr("HOME", System.getProperty("user.home"));
        Path settings = Path.of(variableOr("XDG_CONFIG_HOME", home + "/.config"), "user-dirs.dirs");
        for (String folder : new String[] {Shell.variable("XDG_PICTURES_DIR"), picturesSetting(settings)}) {
            if (folder.startsWith("$HOME/"))
                folder = home + folder.substring("$HOME".length());
            if (!folder.isEmpty() && Path.of(folder).isAbsolute())
                return Path.of(folder);
        }
        return Path.of(home, "Pictures");
    }

    private static String picturesSetting(Path settings) {
        try {
            for (String line : Files.readAllLines(settings)) {
                if (line.startsWith(PICTURES_SETTING)) {
                    return line.substring(PICTURES_SETTING.length()).strip().replace("\"", "");
                }
            }
            return "";
        } catch (IOException noSettings) {
            return "";
        }
    }

    private static String variableOr(String name, String fallback) {
        return Shell.variable(name).isEmpty() ? fallback : Shell.variable(name);
    }
}
