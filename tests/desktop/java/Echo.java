/** The other side of the bridge's tests. */
public final class Echo {
    private static String kept;

    public static void keep(String text) {
        kept = text;
    }

    public static String kept() {
        return kept;
    }

    public static String nothing() {
        return null;
    }

    public static String halfAPair() {
        return "a\ud83d";
    }

    public static void fail() {
        throw new IllegalStateException();
    }

    public static String failToAnswer() {
        throw new StackOverflowError();
    }
}

/** A class that cannot be set up: it is there, but every call of it fails. */
final class BrokenOnLoad {
    static {
        if (Boolean.TRUE)
            throw new IllegalStateException("broken");
    }

    static String answer() {
        return "never";
    }
}
