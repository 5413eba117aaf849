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
