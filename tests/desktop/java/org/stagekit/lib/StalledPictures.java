package org.stagekit.lib;

import java.nio.file.Path;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/** Photos in a folder that answers only when told to, as one on a network mount that hangs. */
public final class StalledPictures {
    private static final BlockingQueue<Path> answers = new LinkedBlockingQueue<>();
    private static final AtomicInteger lookups = new AtomicInteger();
    private static final Photos photos = new Photos(() -> {
        lookups.incrementAndGet();
        Path answer = answers.poll(60, TimeUnit.SECONDS);
        return answer == null ? Path.of("/after/a/minute.png") : answer;
    });

    private StalledPictures() {}

    /** The path that the next lookup finds. */
    public static void answer(String path) {
        answers.add(Path.of(path));
    }

    public static String nextPath() {
        return photos.nextPath();
    }

    public static String lookups() {
        return Integer.toString(lookups.get());
    }

    public static void save() {
        photos.save();
    }
}
