package org.jellomere.game;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** What the game asked of the Java part, in order, and what the queries answer. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Boolean> answers = new HashMap<>();
    private static String throwingMethod = "";

    private CallLog() {}

    /** One call: method name and arguments as Java received them. */
    static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) {
                line.append(',');
            }
            line.append(describe(args[i]));
        }
        calls.add(line.append(')').toString());
        if (method.equals(throwingMethod)) {
            throwingMethod = "";
            throw new IllegalStateException("asked to fail: " + method);
        }
    }

    static synchronized boolean answer(String method) {
        return answers.getOrDefault(method, false);
    }

    /** Every call since the last take, one per line; the log is emptied. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static synchronized void setAnswer(String method, boolean value) {
        answers.put(method, value);
    }

    /** The next call of that method throws after it was recorded. */
    public static synchronized void failNext(String method) {
        throwingMethod = method;
    }

    // The type travels with the value, so that an int arriving as a float (or a float as a
    // double) shows. Text outside printable ASCII is written by code point.
    private static String describe(Object value) {
        if (value instanceof Integer) {
            return "int " + value;
        }
        if (value instanceof Float) {
            return "float " + Float.toHexString((Float) value);
        }
        if (value instanceof String) {
            StringBuilder out = new StringBuilder("\"");
            ((String) value).codePoints().forEach(cp -> {
                if (cp >= 0x20 && cp < 0x7f && cp != '\\' && cp != '"') {
                    out.append((char) cp);
                } else {
                    out.append("\\u{").append(Integer.toHexString(cp).toUpperCase()).append('}');
                }
            });
            return out.append('"').toString();
        }
        return String.valueOf(value);
    }
}
