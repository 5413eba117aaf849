package org.stagekit.lib;

import java.nio.file.Path;
import java.util.Set;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * Photos in a folder that answers only when told to, as one on a network mount that hangs. While it hangs, it
 * watches the thread that asks for photos, and counts the requests during which it finds it waiting.
 */
public final class StalledPictures {
    private static final BlockingQueue<Path> answers = new LinkedBlockingQueue<>();
    private static final AtomicInteger lookups = new AtomicInteger();
    private static final Set<Integer> waitedIn = ConcurrentHashMap.newKeySet();
    private static volatile Thread asker;
    private static volatile int request;
    private static final Photos photos = new Photos(StalledPictures::lookUp);

    private StalledPictures() {}

    private static Path lookUp() throws InterruptedException {
        lookups.incrementAndGet();
        long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(60);
        while (System.nanoTime() < end) {
            Path answer = answers.poll(1, TimeUnit.MILLISECONDS);
            if (answer != null)
                return answer;
            Thread thread = asker;
            if (thread != null && thread.getState() == Thread.State.TIMED_WAITING)
                waitedIn.add(request);
        }
        return Path.of("/after/a/minute.png");
    }

    /** The path that the next lookup finds. */
    public static void answer(String path) {
        answers.add(Path.of(path));
    }

    public static String nextPath() {
        asker = Thread.currentThread();
        ++request;
        return photos.nextPath();
    }

    public static String lookups() {
        return Integer.toString(lookups.get());
    }

    /** In how many requests a hanging lookup has found the asking thread waiting for it. */
    public static String waits() {
        return Integer.toString(waitedIn.size());
    }

    public static void save() {
        photos.save();
    }
}
