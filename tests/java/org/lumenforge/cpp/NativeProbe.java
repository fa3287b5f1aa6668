// tests/java/org/lumenforge/cpp/NativeProbe.java: calls the game's native methods the way the app does.
package org.lumenforge.cpp;

/** Loads the game's library and calls its native methods, on the calling thread or on a new Java thread. */
public final class NativeProbe {
    private NativeProbe() {}

    public static void load(String path) {
        System.load(path);
    }

    public static void payFinished(String productId) {
        AppActivity.onNativePayFinish(productId);
    }

    /** Runs the purchase report on a thread of its own and waits for it; its failure is rethrown here. */
    public static void payFinishedOnThread(String productId) throws Throwable {
        Throwable[] failure = new Throwable[1];
        Thread thread = new Thread(() -> {
            try {
                AppActivity.onNativePayFinish(productId);
            } catch (Throwable t) {
                failure[0] = t;
            }
        }, "store-callback");
        thread.start();
        thread.join();
        if (failure[0] != null) throw failure[0];
    }

    public static int topLevel() {
        return AdsController.getTopLevel();
    }

    public static boolean noAds() {
        return AdsController.isNoAds();
    }

    public static void rewardedVideo() {
        AdsController.rewardedVideoOnRedward();
    }
}
