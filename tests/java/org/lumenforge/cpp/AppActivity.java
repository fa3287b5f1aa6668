// tests/java/org/lumenforge/cpp/AppActivity.java: test double of the app's activity (analytics, purchases).
package org.lumenforge.cpp;

/** The static methods the game calls, with the game's signatures; each records its call. */
public class AppActivity {
    public static void sendLevelLog(int level, int kind) {
        CallLog.add("AppActivity.sendLevelLog " + level + " " + kind);
    }

    public static void sendUmengPayInfo(float price, float coins) {
        CallLog.add("AppActivity.sendUmengPayInfo " + price + " " + coins);
    }

    public static void buyProduct(String productId) {
        CallLog.add("AppActivity.buyProduct " + productId);
    }

    public static boolean isUseIab() {
        CallLog.add("AppActivity.isUseIab");
        return true;
    }

    public static void sendUmengPlayerLevel(int level) {
        CallLog.add("AppActivity.sendUmengPlayerLevel " + level);
    }

    public static void sendUmengLogEvent(String a, String b) {
        CallLog.add("AppActivity.sendUmengLogEvent " + a + " " + b);
    }

    public static void restartApp() {
        CallLog.add("AppActivity.restartApp");
    }

    public static void sendFeedback() {
        CallLog.add("AppActivity.sendFeedback");
    }

    /** Throws for the text "throw", so the test sees a Java exception cleared on the C++ side. */
    public static void showMessage(String text) {
        if (text.equals("throw")) throw new IllegalStateException("asked to throw");
        CallLog.add("AppActivity.showMessage " + text);
    }

    /** A purchase has finished; implemented by the game's library. */
    public static native void onNativePayFinish(String productId);
}
