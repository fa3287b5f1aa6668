// tests/java/org/lumenforge/cpp/CPController.java: test double of the app's store page and exit prompt.
package org.lumenforge.cpp;

/** The static methods the game calls, with the game's signatures; each records its call. */
public class CPController {
    public static void rateApp() {
        CallLog.add("CPController.rateApp");
    }

    public static void exitAlert() {
        CallLog.add("CPController.exitAlert");
    }

    public static void showPopWindow() {
        CallLog.add("CPController.showPopWindow");
    }

    public static void openGooglePlayApp(String app) {
        CallLog.add("CPController.openGooglePlayApp " + app);
    }

    public static void shareThisApp(String text) {
        CallLog.add("CPController.shareThisApp " + text);
    }

    public static String ApkVersion() {
        CallLog.add("CPController.ApkVersion");
        return "1.2.3 \u00e9\ud83d\ude00";
    }
}
