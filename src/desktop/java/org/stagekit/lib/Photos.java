package org.stagekit.lib;

import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.attribute.BasicFileAttributes;
import java.util.Optional;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;

/** The player's photos. The game writes each straight into the pictures folder, the desktop's album. */
final class Photos {
    private static final String PICTURES_SETTING = "XDG_PICTURES_DIR=";
    /** A user-dirs.dirs holds a dozen short lines; a larger file is not one. */
    private static final int MOST_SETTINGS_BYTES = 64 * 1024;
    /** Long enough for any folder that answers, short enough for the game to feel nothing more than a tap. */
    private static final long MOST_WAIT_MILLISECONDS = 500;

    // The game asks on its main thread, which must never hang, and finding the folder can: the home may lie
    // on a network mount that stops answering, and user-dirs.dirs may turn into a pipe between the look at it
    // and the opening, and Java cannot open a file without waiting for it. So a thread of its own finds the
    // folder, and the game waits for it only briefly: without an answer by then, this photo is not taken.
    // A lookup that never ends keeps that thread, and none is queued behind it; as a daemon, the thread does
    // not hold up the end of the game either.
    private final ExecutorService finder = Executors.newSingleThreadExecutor(Photos::daemon);
    private final Callable<Path> lookup;
    private Future<Path> pending;
    private Path latest;
    /** Used by the finder's thread alone. */
    private int lastNumber;

    Photos() {
        lookup = this::freshPath;
    }

    /** Finds each new photo's path with `lookup`, on the finder's thread. */
    Photos(Callable<Path> lookup) {
        this.lookup = lookup;
    }

    /** A full path that neither exists nor was given out before; empty when there is none to give. */
    String nextPath() {
        // Whatever happens next, the photo before is not handed over as this one.
        latest = null;
        if (pending == null)
            pending = finder.submit(lookup);
        try {
            Path path = pending.get(MOST_WAIT_MILLISECONDS, TimeUnit.MILLISECONDS);
            pending = null;
            latest = path;
            return path.toString();
        } catch (TimeoutException late) {
            Shell.warn("the pictures folder does not answer, so this photo is not taken");
        } catch (ExecutionException failed) {
            pending = null;
            Shell.warn("cannot use the pictures folder: " + failed.getCause().getMessage());
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
        return "";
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

    private Path freshPath() throws IOException {
        Path folder = Files.createDirectories(picturesFolder());
        Path path;
        do {
            path = folder.resolve("thimble-photo-" + ++lastNumber + ".png");
        } while (Files.exists(path, LinkOption.NOFOLLOW_LINKS));
        return path;
    }

    /**
     * The folder that XDG_PICTURES_DIR or user-dirs.dirs names, which has another name in each language, or
     * else Pictures in the home. Only a full path counts: a photo must not land wherever the game happened to
     * be started.
     */
    private static Path picturesFolder() throws IOException {
        Optional<Path> home =
            fullPath(Shell.variable("HOME")).or(() -> fullPath(System.getProperty("user.home", "")));
        Optional<Path> folder = fullPath(Shell.variable("XDG_PICTURES_DIR"));
        if (folder.isEmpty()) {
            folder = fullPath(Shell.variable("XDG_CONFIG_HOME"))
                         .or(() -> home.map(path -> path.resolve(".config")))
                         .flatMap(config -> settingsText(config.resolve("user-dirs.dirs")))
                         .flatMap(settings -> picturesSetting(settings, home))
                         .flatMap(Photos::fullPath);
        }
        return folder.or(() -> home.map(path -> path.resolve("Pictures")))
            .orElseThrow(
                () -> new IOException("it has no full path, for neither HOME nor the user's home is one"));
    }

    /**
     * The settings, if they are a plain file of a settings' size. Its kind and size are looked at, through a
     * link, before it is opened, because opening a pipe or a device could wait for good.
     */
    private static Optional<String> settingsText(Path file) {
        try {
            BasicFileAttributes kind = Files.readAttributes(file, BasicFileAttributes.class);
            if (!kind.isRegularFile() || kind.size() > MOST_SETTINGS_BYTES)
                return Optional.empty();
            try (InputStream in = Files.newInputStream(file)) {
                byte[] bytes = in.readNBytes(MOST_SETTINGS_BYTES + 1);
                if (bytes.length > MOST_SETTINGS_BYTES)
                    return Optional.empty();
                return Optional.of(
                    StandardCharsets.UTF_8.newDecoder().decode(ByteBuffer.wrap(bytes)).toString());
            }
        } catch (IOException | RuntimeException unreadable) {
            return Optional.empty();
        }
    }

    /** What the shell that sources the settings would make of the last line that sets the folder. */
    private static Optional<String> picturesSetting(String settings, Optional<Path> home) {
        Optional<String> value = Optional.empty();
        for (String line : settings.split("\n", -1)) {
            // A line may end in a carriage return too, as in a file saved on another system.
            line = line.stripLeading();
            if (line.endsWith("\r"))
                line = line.substring(0, line.length() - 1);
            if (line.startsWith(PICTURES_SETTING))
                value = shellValue(line.substring(PICTURES_SETTING.length()), home);
        }
        return value;
    }

    /**
     * The value that a shell gives a variable from what follows the '=' of its line: quotes are taken off,
     * backslashes escape, and a blank or a ';' ends the value, after which only a comment may follow. A
     * leading $HOME, ${HOME} or ~ is the home. Empty for a value that only running the shell would tell: one
     * with any other expansion, a command after it, or a quote that goes on past the line.
     */
    private static Optional<String> shellValue(String text, Optional<Path> home) {
        StringBuilder value = new StringBuilder();
        char quote = 0;
        int at = 0;
        while (at < text.length()) {
            char c = text.charAt(at++);
            if (quote == '\'') {
                if (c == '\'')
                    quote = 0;
                else
                    value.append(c);
            } else if (c == '\\') {
                if (at == text.length())
                    return Optional.empty();
                char escaped = text.charAt(at++);
                if (quote == '"' && "$`\"\\".indexOf(escaped) < 0)
                    value.append('\\');
                value.append(escaped);
            } else if (c == '"') {
                quote = quote == '"' ? 0 : '"';
            } else if (c == '\'' && quote == 0) {
                quote = '\'';
            } else if (c == '~' && quote == 0 && at == 1) {
                boolean isHome = at == text.length() || "/ \t;".indexOf(text.charAt(at)) >= 0;
                if (!isHome || home.isEmpty())
                    return Optional.empty(); // Another user's home, as in ~name.
                value.append(home.get());
            } else if (c == '$' || c == '`') {
                int homeLength = c == '$' && value.length() == 0 ? homeAt(text, at) : 0;
                if (homeLength == 0 || home.isEmpty())
                    return Optional.empty();
                value.append(home.get());
                at += homeLength;
            } else if (quote == 0 && (c == ' ' || c == '\t' || c == ';')) {
                break;
            } else if (quote == 0 && "|&<>()".indexOf(c) >= 0) {
                return Optional.empty();
            } else {
                value.append(c);
            }
        }
        String rest = text.substring(at).strip();
        if (quote != 0 || !(rest.isEmpty() || rest.startsWith("#")))
            return Optional.empty();
        return Optional.of(value.toString());
    }

    /** How long the name of the home is after a '$' at `at`, as HOME or {HOME}; 0 for any other name. */
    private static int homeAt(String text, int at) {
        if (text.startsWith("{HOME}", at))
            return "{HOME}".length();
        int end = at + "HOME".length();
        boolean isHome =
            text.startsWith("HOME", at) && !(end < text.length() && isNameCharacter(text.charAt(end)));
        return isHome ? "HOME".length() : 0;
    }

    private static boolean isNameCharacter(char c) {
        return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }

    /** A folder named with a control character in it would be all but impossible for the player to find. */
    private static Optional<Path> fullPath(String folder) {
        try {
            boolean isUsable = !folder.isEmpty() && folder.chars().noneMatch(Character::isISOControl)
                && Path.of(folder).isAbsolute();
            return isUsable ? Optional.of(Path.of(folder)) : Optional.empty();
        } catch (InvalidPathException notAPath) {
            return Optional.empty();
        }
    }

    private static Thread daemon(Runnable task) {
        Thread thread = new Thread(task, "pictures folder");
        thread.setDaemon(true);
        return thread;
    }
}
