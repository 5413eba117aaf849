package org.stagekit.lib;

import java.util.ArrayList;
import java.util.List;

/**
 * Photos whose helpers are real, with a pictures folder of the test's, or stand-ins that find a photo's path
 * at once and then answer only once a file is gone, as a folder on a network mount that hangs.
 */
public final class ApartPictures {
    /** In the command of each stand-in, so that the test can count them. */
    private static final String MARK = "thimble-test-helper";
    private static volatile Photos photos;

    private ApartPictures() {}

    /** Photos whose helpers find the pictures folder at `folder`. */
    public static void useFolder(String folder) {
        List<String> command = new ArrayList<>(List.of("/usr/bin/env", "XDG_PICTURES_DIR=" + folder));
        command.addAll(Photos.helperCommand());
        photos = new Photos(command);
    }

    /**
     * Photos whose helpers give the first photo's path in `folder` and then wait for as long as the file
     * "hangs" in it exists.
     */
    public static void useHelpersThatHang(String folder) {
        String hangs = folder + "/hangs";
        // The request follows the folder and the file, as $3 and $4.
        String script = "[ \"$3 $4\" = 'lookup 0' ] && exec echo \"path $$ 1 $1/thimble-photo-1.png\"\n"
            + "while [ -e \"$2\" ]; do sleep 0.05; done\n";
        photos = new Photos(List.of("/bin/sh", "-c", script, MARK, folder, hangs));
    }

    public static String nextPath() {
        return photos.nextPath();
    }

    public static void save() {
        photos.save();
    }

    /** The process of the helper that answered last. */
    public static String answeredBy() {
        return Long.toString(photos.answeredBy());
    }

    public static String ownProcess() {
        return Long.toString(ProcessHandle.current().pid());
    }

    /** How many of the stand-ins are running. */
    public static String helpersRunning() {
        return Long.toString(
            ProcessHandle.current()
                .children()
                .filter(child -> child.info().arguments().map(a -> List.of(a).contains(MARK)).orElse(false))
                .count());
    }
}
