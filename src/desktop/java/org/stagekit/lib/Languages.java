package org.stagekit.lib;

import java.util.List;

/** Picks one of the game's thirteen languages from the locale, whether or not that locale is installed. */
final class Languages {
    /** In the order of the game's language numbers, which start at 1. */
    private static final List<String> CODES =
        List.of("zh", "en", "ar", "pt", "es", "vi", "id", "ru", "fr", "ko", "ja", "th", "de");
    private static final int ENGLISH = 2;

    private Languages() {}

    /** As in other desktop programs, the wishes in LANGUAGE come first unless the locale is the plain one. */
    static int ofUser() {
        String locale = messageLocale();
        if (locale.equals("C") || locale.equals("POSIX"))
            return ENGLISH;
        for (String wish : (Shell.variable("LANGUAGE") + ":" + locale).split(":")) {
            int index = CODES.indexOf(codeOf(wish));
            if (index >= 0)
                return index + 1;
        }
        return ENGLISH;
    }

    private static String messageLocale() {
        for (String name : List.of("LC_ALL", "LC_MESSAGES", "LANG")) {
            if (!Shell.variable(name).isEmpty())
                return Shell.variable(name);
        }
        return "C";
    }

    /** "pt_BR.UTF-8" gives "pt". */
    private static String codeOf(String locale) {
        int end = 0;
        while (end < locale.length() && Character.isLetter(locale.charAt(end))) end++;
        return locale.substring(0, end);
    }
}
