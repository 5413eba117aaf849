package org.stagekit.lib;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Set;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * Photos in a folder that answers only when told to, as one on a network mount that hangs. While it hangs, it
 * watches the thread that asks for photos, and counts the requests during which it finds it waiting. Asked on
 * that thread whether a photo is written, it counts that too, and answers at once, since the game would hang.
 */
public final class StalledPictures {
    private static final BlockingQueue<Path> answers = new LinkedBlockingQueue<>();
    private static final AtomicInteger lookups = new AtomicInteger();
    private static final Set<Integer> waitedIn = ConcurrentHashMap.newKeySet();
    private static volatile Thread asker;
    private static volatile int request;
    private static final AtomicInteger looksOnTheAskingThread = new AtomicInteger();
    private static final AtomicInteger looksWaiting = new AtomicInteger();
    private static volatile CountDownLatch answersAgain = new CountDownLatch(0);
    private static final Photos photos = new Photos(StalledPictures::lookUp, StalledPictures::isWritten);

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

    private static boolean isWritten(Path photo) {
        if (Thread.currentThread() == asker) {
            looksOnTheAskingThread.incrementAndGet();
            return Files.isRegularFile(photo);
        }
        looksWaiting.incrementAndGet();
        try {
            answersAgain.await(60, TimeUnit.SECONDS);
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        } finally {
            looksWaiting.decrementAndGet();
        }
        return Files.isRegularFile(photo);
    }

    /** From now on, whether a photo is written is not answered until `answerHandOvers` is called. */
    public static void hangOnHandOvers() {
        answersAgain = new CountDownLatch(1);
    }

    public static void answerHandOvers() {
        answersAgain.countDown();
    }

    /** How many looks at whether a photo is written wait for the folder now. */
    public static String looksWaiting() {
        return Integer.toString(looksWaiting.get());
    }

    /**
     * How often the thread that asks for photos has been made to wait for the folder to say if one is there.
     */
    public static String looksOnTheAskingThread() {
        return Integer.toString(looksOnTheAskingThread.get());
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
        asker = Thread.currentThread();
        photos.save();
    }
}
