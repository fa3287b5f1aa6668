// tests/java/org/lumenforge/cpp/AdsController.java: test double of the app's advertisement controller.
package org.lumenforge.cpp;

/** The static methods the game calls, with the game's signatures; each records its call. */
public class AdsController {
    public static void showBanner() {
        CallLog.add("AdsController.showBanner");
    }

    public static void hideBanner() {
        CallLog.add("AdsController.hideBanner");
    }

    public static void delayShowInterstitial(float delay, int flag) {
        CallLog.add("AdsController.delayShowInterstitial " + delay + " " + flag);
    }

    public static void delayShowInterstitial(float delay) {
        CallLog.add("AdsController.delayShowInterstitial " + delay);
    }

    public static boolean hasInterstitial() {
        CallLog.add("AdsController.hasInterstitial");
        return true;
    }

    public static void showInterstitial() {
        CallLog.add("AdsController.showInterstitial");
    }

    public static boolean hasRewardVideoAds() {
        CallLog.add("AdsController.hasRewardVideoAds");
        return true;
    }

    public static void showRewardVideoAds(int n) {
        CallLog.add("AdsController.showRewardVideoAds " + n);
    }

    public static void showRewardVideoAds(String text, int n) {
        CallLog.add("AdsController.showRewardVideoAds " + text + " " + n);
    }

    public static void showNativeAds(String text) {
        CallLog.add("AdsController.showNativeAds " + text);
    }

    public static void loadNewNativeAds() {
        CallLog.add("AdsController.loadNewNativeAds");
    }

    public static void hideNativeAds() {
        CallLog.add("AdsController.hideNativeAds");
    }

    public static boolean hasNativeAds() {
        CallLog.add("AdsController.hasNativeAds");
        return true;
    }

    public static void showBigBanner(String text) {
        CallLog.add("AdsController.showBigBanner " + text);
    }

    public static void loadNewBigBanner() {
        CallLog.add("AdsController.loadNewBigBanner");
    }

    public static void hideBigBanner() {
        CallLog.add("AdsController.hideBigBanner");
    }

    public static boolean hasBigBanner() {
        CallLog.add("AdsController.hasBigBanner");
        return true;
    }

    public static boolean isAdsBigBanner() {
        CallLog.add("AdsController.isAdsBigBanner");
        return true;
    }

    /** Implemented by the game's library. */
    public static native int getTopLevel();

    public static native boolean isNoAds();

    public static native void rewardedVideoOnRedward();
}
