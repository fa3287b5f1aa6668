// tests/java/org/lumenforge/cpp/CallLog.java: the calls the Java test doubles received, for the JNI test.
package org.lumenforge.cpp;

/** One line per call: "Class.method arg arg". Any thread may add; the test takes the lines. */
public final class CallLog {
    private static final StringBuilder calls = new StringBuilder();

    private CallLog() {}

    static synchronized void add(String call) {
        calls.append(call).append('\n');
    }

    /** The lines since the last take, each ending in a newline. */
    public static synchronized String take() {
        String text = calls.toString();
        calls.setLength(0);
        return text;
    }
}
