package org.stagekit.lib;

import java.io.File;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.PrintStream;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.attribute.BasicFileAttributes;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.List;
import java.util.Map;
import java.util.Optional;
import java.util.concurrent.ArrayBlockingQueue;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.ThreadFactory;
import java.util.concurrent.ThreadPoolExecutor;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.function.Consumer;
import java.util.function.Predicate;

/** The player's photos. The game writes each straight into the pictures folder, the desktop's album. */
public final class Photos {
    private static final String PICTURES_SETTING = "XDG_PICTURES_DIR=";
    /** A user-dirs.dirs holds a dozen short lines; a larger file is not one. */
    private static final int MOST_SETTINGS_BYTES = 64 * 1024;
    /** Long enough for any folder that answers, short enough for the game to feel nothing more than a tap. */
    private static final long MOST_WAIT_MILLISECONDS = 500;
    /** Taps on "save" and "mail" that may wait for a folder that does not answer; a player taps a few. */
    private static final int MOST_HAND_OVERS_WAITING = 8;
    /** Stands for bytes of the settings that are not UTF-8: a lone surrogate, which UTF-8 never gives. */
    private static final String NOT_UTF8 = "\uDC80";
    /** What a helper says: a few warnings and an answer, each a line of a path's length or so. */
    private static final int MOST_HELPER_BYTES = 64 * 1024;
    private static final int MOST_HELPER_LINE = 4096;
    /** Where the folder's work is done, this process, or a helper that tells this one what it says. */
    private static Consumer<String> warning = Shell::warn;

    // The game asks on its main thread, which must never hang, and finding the folder can: the home may lie
    // on a network mount that stops answering, and user-dirs.dirs may turn into a pipe between the look at it
    // and the opening, and Java cannot open a file without waiting for it. So a thread of its own finds the
    // folder, and the game waits for it only briefly: without an answer by then, this photo is not taken.
    // A lookup that never ends keeps that thread, and none is queued behind it; as a daemon, the thread does
    // not hold up the end of the game either. A folder that has stalled once may stall at every photo, so the
    // game waits for it no more in this run: from then on the thread looks each path up ahead, for the photo
    // after, and a photo whose path has not come yet is not taken.
    private final ExecutorService finder = Executors.newSingleThreadExecutor(daemons("pictures folder"));
    // Handing a photo over looks at the folder too, to see that the photo is written, so that is done on a
    // thread of its own as well, and the game goes on at once. Not on the finder's, which may be held by a
    // lookup that never ends; the hand-overs wait only for one another, so that they come in the order of the
    // taps, and once a few wait for a folder that does not answer, a further tap is not kept.
    private final ExecutorService handOvers = new ThreadPoolExecutor(1, 1, 0, TimeUnit.MILLISECONDS,
        new ArrayBlockingQueue<>(MOST_HAND_OVERS_WAITING), daemons("photo hand-over"),
        (task, pool) -> Shell.warn("the pictures folder does not answer, so this photo is not handed over"));
    // A thread that waits for a folder that does not answer waits where no signal reaches it, and then the
    // game's process cannot end until the folder answers. So the folder is never looked at in this process:
    // each lookup and each look at a photo is done by a helper, a small Java process of its own that does
    // that one request, says what it found in a line and ends. The threads above only read its answer from a
    // pipe, which keeps no process from ending, so a helper held by the folder holds nothing of the game's;
    // as each thread asks one helper at a time, at most one lookup and one look are left waiting.
    private final Callable<Path> lookup;
    private final Predicate<Path> isWritten;
    /** The helper's command, before the request; null where a test does the folder's work itself. */
    private final List<String> helper;
    /** The process of the helper that answered last, as that helper tells it; for tests. */
    private volatile long answeredBy;
    private Future<Path> pending;
    private boolean hasStalled;
    private Path latest;
    /** Used by the finder's thread alone. */
    private int lastNumber;

    Photos() {
        this(helperCommand());
    }

    /** Does the folder's work through `helper`, a command that the request is added to. */
    Photos(List<String> helper) {
        this.helper = List.copyOf(helper);
        lookup = this::freshPathApart;
        isWritten = this::isWrittenApart;
    }

    /**
     * Finds each new photo's path with `lookup`, on the finder's thread, and sees whether a photo is written
     * with `isWritten`, on the hand-overs' thread.
     */
    Photos(Callable<Path> lookup, Predicate<Path> isWritten) {
        this.lookup = lookup;
        this.isWritten = isWritten;
        helper = null;
    }

    /**
     * A new Java of the same runtime, with the same classes, started to do one request: small and quick to
     * start, as it ends at once.
     */
    static List<String> helperCommand() {
        return List.of(Path.of(System.getProperty("java.home"), "bin", "java").toString(), "-Xmx16m",
            "-Xss512k", "-Xshare:auto", "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC", "-XX:-UsePerfData",
            "-cp", System.getProperty("java.class.path"), Photos.class.getName());
    }

    /** The process of the helper that answered last; 0 before one has. */
    long answeredBy() {
        return answeredBy;
    }

    /**
     * The helper's side: does the request in its arguments, "lookup" followed by the number of the last
     * photo, or "check" followed by a photo's path, and says what it found on standard output, in UTF-8, each
     * warning in a line "warn TEXT" and then the answer, "path PID NUMBER PATH", "written PID yes" or
     * "written PID no", or "error TEXT".
     */
    public static void main(String[] request) {
        PrintStream out =
            new PrintStream(new FileOutputStream(FileDescriptor.out), true, StandardCharsets.UTF_8);
        warning = line -> out.println("warn " + oneLine(line));
        long pid = ProcessHandle.current().pid();
        try {
            if (request.length == 2 && request[0].equals("lookup")) {
                int[] number = {Integer.parseInt(request[1])};
                Path path = freshPath(number);
                out.println("path " + pid + " " + number[0] + " " + path);
            } else if (request.length == 2 && request[0].equals("check")) {
                boolean written = Files.isRegularFile(Path.of(request[1]), LinkOption.NOFOLLOW_LINKS);
                out.println("written " + pid + " " + (written ? "yes" : "no"));
            } else {
                out.println("error no such request");
            }
        } catch (IOException | RuntimeException failed) {
            out.println("error " + oneLine(String.valueOf(failed.getMessage())));
        }
        out.flush();
    }

    private static String oneLine(String text) {
        return text.replace('\n', ' ').replace('\r', ' ');
    }

    private Path freshPathApart() throws IOException {
        String[] answer = askHelper("path", "lookup", Integer.toString(lastNumber));
        String[] numberAndPath = answer[1].split(" ", 2);
        try {
            int number = Integer.parseInt(numberAndPath[0]);
            Path path = Path.of(numberAndPath[1]);
            if (number <= lastNumber || !path.isAbsolute())
                throw new IOException("the helper gave a wrong path");
            lastNumber = number;
            return path;
        } catch (RuntimeException wrong) {
            throw new IOException("the helper gave a wrong path");
        }
    }

    private boolean isWrittenApart(Path photo) {
        try {
            String[] answer = askHelper("written", "check", photo.toString());
            return answer[1].equals("yes");
        } catch (IOException failed) {
            Shell.warn("cannot see whether " + photo + " is written: " + failed.getMessage());
            return false;
        }
    }

    /**
     * Starts the helper with the request and reads what it says, until it ends; then the helper's process
     * and the rest of its answer line, which begins with `kind`. Its warnings are passed on. The helper
     * inherits no output of the game's, so a helper that never ends keeps no reader of the game waiting.
     */
    private String[] askHelper(String kind, String... request) throws IOException {
        List<String> command = new ArrayList<>(helper);
        command.addAll(List.of(request));
        ProcessBuilder builder = new ProcessBuilder(command)
                                     .redirectInput(ProcessBuilder.Redirect.from(new File("/dev/null")))
                                     .redirectError(ProcessBuilder.Redirect.DISCARD);
        // The game's Java takes paths as UTF-8 whatever the locale, and so must the helper's.
        builder.environment().put("LC_ALL", "C.UTF-8");
        Process process = builder.start();
        byte[] said;
        try (InputStream in = process.getInputStream()) {
            said = in.readNBytes(MOST_HELPER_BYTES);
        }
        String answer = null;
        for (String line : new String(said, StandardCharsets.UTF_8).split("\n")) {
            if (line.length() > MOST_HELPER_LINE)
                line = line.substring(0, MOST_HELPER_LINE);
            if (line.startsWith("warn "))
                Shell.warn(line.substring("warn ".length()));
            else if (line.startsWith("error "))
                throw new IOException(line.substring("error ".length()));
            else if (line.startsWith(kind + " ") && answer == null)
                answer = line.substring(kind.length() + 1);
        }
        String[] pidAndRest = answer == null ? new String[0] : answer.split(" ", 2);
        if (pidAndRest.length != 2)
            throw new IOException("the helper that looks at the pictures folder gave no answer");
        try {
            answeredBy = Long.parseLong(pidAndRest[0]);
        } catch (NumberFormatException wrong) {
            throw new IOException("the helper that looks at the pictures folder gave no answer");
        }
        return pidAndRest;
    }

    /** A full path that neither exists nor was given out before; empty when there is none to give. */
    String nextPath() {
        // Whatever happens next, the photo before is not handed over as this one.
        latest = null;
        if (pending == null)
            pending = finder.submit(lookup);
        try {
            Path path = pending.get(hasStalled ? 0 : MOST_WAIT_MILLISECONDS, TimeUnit.MILLISECONDS);
            lookAhead();
            latest = path;
            return path.toString();
        } catch (TimeoutException late) {
            hasStalled = true;
            Shell.warn("the pictures folder does not answer, so this photo is not taken");
        } catch (ExecutionException failed) {
            lookAhead();
            Shell.warn("cannot use the pictures folder: " + failed.getCause().getMessage());
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
        return "";
    }

    /** Until the folder stalls, a photo's path is looked for when it is asked for; after, ahead of that. */
    private void lookAhead() {
        pending = hasStalled ? finder.submit(lookup) : null;
    }

    void save() {
        handOver(photo -> Shell.debug("the photo is in " + photo));
    }

    void mail() {
        handOver(photo -> Opener.mail("Thimble & Spotlight", photo));
    }

    /**
     * Does `use` with the latest photo, once it is seen to be written; never with the photo before. The
     * photo is taken here, on the game's thread, and looked at on the hand-overs' thread.
     */
    private void handOver(Consumer<Path> use) {
        Path photo = latest;
        if (photo != null) {
            handOvers.execute(() -> {
                if (isWritten.test(photo))
                    use.accept(photo);
            });
        }
    }

    /** The first free name after the photo numbered `lastNumber[0]`, whose number it leaves there. */
    private static Path freshPath(int[] lastNumber) throws IOException {
        Path folder = madeFolder(picturesFolder());
        Path path;
        do {
            path = folder.resolve("thimble-photo-" + ++lastNumber[0] + ".png");
        } while (Files.exists(path, LinkOption.NOFOLLOW_LINKS));
        return path;
    }

    /**
     * Makes the folder and each missing folder above it, as Files.createDirectories does, and gives each
     * that it makes to the owner and group of the folder that it is made in: a game run as root with a
     * player's home (su without "-", sudo -E) must not leave the player a Pictures that only root may change.
     */
    private static Path madeFolder(Path folder) throws IOException {
        Deque<Path> missing = new ArrayDeque<>(); // From the top down.
        missing.push(folder);
        Path above = folder.getParent();
        while (above != null && Files.notExists(above)) {
            missing.push(above);
            above = above.getParent();
        }
        for (Path each : missing) {
            try {
                Files.createDirectory(each);
            } catch (FileAlreadyExistsException there) {
                if (!Files.isDirectory(each))
                    throw there;
                continue; // Not made here, so not changed either.
            }
            giveToOwnerOfParent(each);
        }
        return folder;
    }

    /**
     * Gives a folder that was just made the owner and group of the folder that it is in. It is changed as it
     * is, never through a link that may have been put in its place. Only root may give a folder away, so a
     * refusal to anyone else is no fault.
     */
    private static void giveToOwnerOfParent(Path folder) {
        try {
            Map<String, Object> parent = Files.readAttributes(folder.getParent(), "unix:uid,gid");
            Map<String, Object> made =
                Files.readAttributes(folder, "unix:uid,gid", LinkOption.NOFOLLOW_LINKS);
            boolean isRoot = made.get("uid").equals(0); // What this makes belongs to whoever runs it.
            for (String id : new String[] {"gid", "uid"}) {
                if (made.get(id).equals(parent.get(id)))
                    continue;
                try {
                    Files.setAttribute(folder, "unix:" + id, parent.get(id), LinkOption.NOFOLLOW_LINKS);
                } catch (IOException refused) {
                    if (isRoot)
                        throw refused;
                }
            }
        } catch (IOException | RuntimeException failed) {
            warning.accept(
                "cannot give " + folder + " to the owner of the folder it is in: " + failed.getMessage());
        }
    }

    /**
     * The folder that XDG_PICTURES_DIR or user-dirs.dirs names, which has another name in each language, or
     * else Pictures in the home. Only a full path counts: a photo must not land wherever the game happened to
     * be started.
     */
    private static Path picturesFolder() throws IOException {
        Optional<Path> home = variablePath("HOME").or(
            () -> decodedPath(System.getProperty("user.home", ""), "the user's home"));
        Optional<Path> folder = variablePath("XDG_PICTURES_DIR");
        if (folder.isEmpty()) {
            folder = variablePath("XDG_CONFIG_HOME")
                         .or(() -> home.map(path -> path.resolve(".config")))
                         .flatMap(config -> settingsFolder(config.resolve("user-dirs.dirs"), home));
        }
        return folder.or(() -> home.map(path -> path.resolve("Pictures")))
            .orElseThrow(() -> new IOException("neither HOME nor the user's home can be used"));
    }

    private static Optional<Path> settingsFolder(Path settings, Optional<Path> home) {
        String source = "XDG_PICTURES_DIR in " + settings;
        return settingsBytes(settings)
            .flatMap(bytes -> picturesSetting(bytes, home, source))
            .flatMap(folder -> fullPath(folder, source));
    }

    /**
     * The settings, if they are a plain file of a settings' size. Its kind and size are looked at, through a
     * link, before it is opened, because opening a pipe or a device could wait for good.
     */
    private static Optional<byte[]> settingsBytes(Path file) {
        try {
            BasicFileAttributes kind = Files.readAttributes(file, BasicFileAttributes.class);
            if (!kind.isRegularFile() || kind.size() > MOST_SETTINGS_BYTES)
                return Optional.empty();
            try (InputStream in = Files.newInputStream(file)) {
                byte[] bytes = in.readNBytes(MOST_SETTINGS_BYTES + 1);
                return bytes.length > MOST_SETTINGS_BYTES ? Optional.empty() : Optional.of(bytes);
            }
        } catch (IOException | RuntimeException unreadable) {
            return Optional.empty();
        }
    }

    /**
     * What the shell that sources the settings would make of the last line that sets the folder. A value that
     * is not UTF-8 names the folder with bytes that a path here cannot hold, so it sets none; bytes that are
     * not UTF-8 anywhere else, as in a comment after the value or in a line that sets something else, do no
     * harm.
     */
    private static Optional<String> picturesSetting(byte[] settings, Optional<Path> home, String source) {
        Optional<String> value = Optional.empty();
        boolean isText = true;
        for (int start = 0, end; start <= settings.length; start = end + 1) {
            end = start;
            while (end < settings.length && settings[end] != '\n') ++end;
            // A line may end in a carriage return too, as in a file saved on another system.
            String line = marked(ByteBuffer.wrap(settings, start, end - start)).stripLeading();
            if (line.endsWith("\r"))
                line = line.substring(0, line.length() - 1);
            if (line.startsWith(PICTURES_SETTING)) {
                value = shellValue(line.substring(PICTURES_SETTING.length()), home);
                isText = value.map(Photos::isText).orElse(true);
                if (!isText)
                    value = Optional.empty();
            }
        }
        if (!isText)
            warning.accept(source + " is not UTF-8, so it is not used for photos");
        return value;
    }

    /** The bytes as UTF-8, with NOT_UTF8 in place of each stretch of them that is not. */
    private static String marked(ByteBuffer bytes) {
        try {
            return StandardCharsets.UTF_8.newDecoder()
                .onMalformedInput(CodingErrorAction.REPLACE)
                .onUnmappableCharacter(CodingErrorAction.REPLACE)
                .replaceWith(NOT_UTF8)
                .decode(bytes)
                .toString();
        } catch (CharacterCodingException never) {
            throw new IllegalStateException(never); // What does not decode is replaced, never refused.
        }
    }

    /** Whether the text came whole from UTF-8: it holds no lone surrogate, such as NOT_UTF8. */
    private static boolean isText(String text) {
        return text.codePoints().noneMatch(c -> Character.getType(c) == Character.SURROGATE);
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

    /** The folder that an environment variable names, as `decodedPath` takes it. */
    private static Optional<Path> variablePath(String name) {
        return decodedPath(Shell.variable(name), name);
    }

    /**
     * A folder's name that Java has decoded from the system's bytes, which makes each byte that is not UTF-8
     * a U+FFFD: a folder named with that would be a new look-alike of the true one, made for the photo, so
     * such a name counts as none.
     */
    private static Optional<Path> decodedPath(String folder, String source) {
        if (folder.indexOf('\uFFFD') < 0)
            return fullPath(folder, source);
        warning.accept(source + " is not UTF-8, so it is not used for photos");
        return Optional.empty();
    }

    /**
     * The folder, when it is named by a full path that the player can find; else none, and the log says why
     * (`source` says where the name comes from). One named with a control character in it would be all but
     * impossible to find.
     */
    private static Optional<Path> fullPath(String folder, String source) {
        if (folder.isEmpty())
            return Optional.empty();
        String fault = folder.chars().anyMatch(Character::isISOControl) ? "holds a control character"
            : !isAbsolute(folder)                                       ? "is no full path"
                                                                        : null;
        if (fault == null)
            return Optional.of(Path.of(folder));
        warning.accept(source + " " + fault + ", so it is not used for photos");
        return Optional.empty();
    }

    private static boolean isAbsolute(String folder) {
        try {
            return Path.of(folder).isAbsolute();
        } catch (InvalidPathException notAPath) {
            return false;
        }
    }

    private static ThreadFactory daemons(String name) {
        return task -> {
            Thread thread = new Thread(task, name);
            thread.setDaemon(true);
            return thread;
        };
    }
}
