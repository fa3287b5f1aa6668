// Every call of the bridge into the Java side: the Java method it must reach, the arguments as the Java side
// sees them, and what the call gives back when the Java side answers (true, a version text).
#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "app/services/AdsControl.h"
#include "app/services/GGBridge.h"

// One row of the table. A test runs `call`, compares its text with `answered`, and compares the
// Java side's record with javaRecord() of the row. The text fields are bare pointers and own
// nothing, so they must point to literals, constants or strings that outlive the row.
struct BridgeCall {
    // Labels the row in test output. It carries parameters where needed, since
    // delayShowInterstitial is reached by three rows and the method name would not tell them
    // apart.
    const char* name;
    std::function<std::string()> call;  ///< makes the call; its result as text ("" for none)
    const char* className;
    const char* method;
    // A JNI descriptor, which picks the overload: (FI)V takes a float and an int, (F)V only a
    // float, and both are used for delayShowInterstitial.
    const char* signature;
    // Has to match Java's text form to the character, so the float 5000.0f is written 5000.0. An
    // empty text means a call without arguments.
    const char* arguments;  ///< as Java prints them, blank-separated
    const char* answered;   ///< the result when the Java side answers
};

/// The text the Java side answers CPController.ApkVersion() with (non-ASCII on purpose).
inline const std::string kVersionAnswer = "1.2.3 \xC3\xA9\xF0\x9F\x98\x80";

inline std::string boolText(bool value) {
    return value ? "true" : "false";
}

/// A float as Java's Float.toString prints it (for the values used here): shortest form, with ".0".
inline std::string javaFloatText(float value) {
    // std::to_chars writes no terminating zero, so the text is built from the buffer's start up to
    // the returned end pointer. The shortest form of a float fits well within 32 characters.
    char buffer[32];
    std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    // A whole number comes out without a point: 5000.0f gives "5000" and becomes "5000.0", while
    // 4.99f gives "4.99" and stays as it is.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Builds the rows anew on each call and runs none of them. Running the init row leaves the Java
// side's answer in GGBridge::useIap, which outlives the row, so a test that runs the table has to
// put that flag back.
inline std::vector<BridgeCall> bridgeCalls() {
    using namespace JavaClasses;
    auto none = [](std::function<void()> f) {
        // The inner lambda holds its own copy of `f`, because the parameter is gone by the time
        // the row is run. A void call is reported as "", which its row's `answered` repeats.
        return [f] {
            f();
            return std::string();
        };
    };
    auto yes = [](std::function<bool()> f) { return [f] { return boolText(f()); }; };
    const char* kString = "(Ljava/lang/String;)V";
    return {
        {"sendUMEvent", none([] { GGBridge::sendUMEvent(12, 1); }), kAppActivity, "sendLevelLog", "(II)V",
         "12 1", ""},
        {"sendUmengPayInfo", none([] { GGBridge::sendUmengPayInfo(4.99f, 5000.0f); }), kAppActivity,
         "sendUmengPayInfo", "(FF)V", "4.99 5000.0", ""},
        {"buyProduct", none([] { GGBridge::buyProduct("pay_gems5000"); }), kAppActivity, "buyProduct",
         kString, "pay_gems5000", ""},
        {"init",
         [] {
             GGBridge::init();
             return boolText(GGBridge::useIap);
         },
         kAppActivity, "isUseIab", "()Z", "", "true"},
        {"showBanner", none(GGBridge::showBanner), kAdsController, "showBanner", "()V", "", ""},
        {"hideBanner", none(GGBridge::hideBanner), kAdsController, "hideBanner", "()V", "", ""},
        {"delayShowInterstitialAd(delay, flag)", none([] { GGBridge::delayShowInterstitialAd(1.5f, 2); }),
         kAdsController, "delayShowInterstitial", "(FI)V", "1.5 2", ""},
        {"AdsControl::delayFullAds", none([] { AdsControl::delayFullAds(2.0f, 1); }), kAdsController,
         "delayShowInterstitial", "(FI)V", "2.0 1", ""},
        {"exitCP", none(GGBridge::exitCP), kCPController, "exitAlert", "()V", "", ""},
        {"rateApp", none(GGBridge::rateApp), kCPController, "rateApp", "()V", "", ""},
        {"showPopWindow", none(GGBridge::showPopWindow), kCPController, "showPopWindow", "()V", "", ""},
        {"sendUMPlayerLevel", none([] { GGBridge::sendUMPlayerLevel(7); }), kAppActivity,
         "sendUmengPlayerLevel", "(I)V", "7", ""},
        {"sendUMLogEvent", none([] { GGBridge::sendUMLogEvent("level_won", "12"); }), kAppActivity,
         "sendUmengLogEvent", "(Ljava/lang/String;Ljava/lang/String;)V", "level_won 12", ""},
        {"restartApp", none(GGBridge::restartApp), kAppActivity, "restartApp", "()V", "", ""},
        {"sendFeedback", none(GGBridge::sendFeedback), kAppActivity, "sendFeedback", "()V", "", ""},
        {"showMessage", none([] { GGBridge::showMessage("hello"); }), kAppActivity, "showMessage", kString,
         "hello", ""},
        {"hasInterstitialAd", yes(GGBridge::hasInterstitialAd), kAdsController, "hasInterstitial", "()Z", "",
         "true"},
        {"hasRewardVideoAds", yes(GGBridge::hasRewardVideoAds), kAdsController, "hasRewardVideoAds", "()Z",
         "", "true"},
        {"showInterstitialAd", none(GGBridge::showInterstitialAd), kAdsController, "showInterstitial", "()V",
         "", ""},
        {"showRewardVideoAds(n)", none([] { GGBridge::showRewardVideoAds(3); }), kAdsController,
         "showRewardVideoAds", "(I)V", "3", ""},
        {"showRewardVideoAds(text, n)", none([] { GGBridge::showRewardVideoAds("coins", 2); }),
         kAdsController, "showRewardVideoAds", "(Ljava/lang/String;I)V", "coins 2", ""},
        {"delayShowInterstitialAd(delay)", none([] { GGBridge::delayShowInterstitialAd(0.5f); }),
         kAdsController, "delayShowInterstitial", "(F)V", "0.5", ""},
        {"showNativeAds", none([] { GGBridge::showNativeAds("home"); }), kAdsController, "showNativeAds",
         kString, "home", ""},
        {"LoadNativeAds", none(GGBridge::LoadNativeAds), kAdsController, "loadNewNativeAds", "()V", "", ""},
        {"hideNativeAds", none(GGBridge::hideNativeAds), kAdsController, "hideNativeAds", "()V", "", ""},
        {"hasNativeAds", yes(GGBridge::hasNativeAds), kAdsController, "hasNativeAds", "()Z", "", "true"},
        {"showBigBanner", none([] { GGBridge::showBigBanner("map"); }), kAdsController, "showBigBanner",
         kString, "map", ""},
        {"loadBigBanner", none(GGBridge::loadBigBanner), kAdsController, "loadNewBigBanner", "()V", "", ""},
        {"hideBigBanner", none(GGBridge::hideBigBanner), kAdsController, "hideBigBanner", "()V", "", ""},
        {"hasBigBanner", yes(GGBridge::hasBigBanner), kAdsController, "hasBigBanner", "()Z", "", "true"},
        {"isBigBanner", yes(GGBridge::isBigBanner), kAdsController, "isAdsBigBanner", "()Z", "", "true"},
        {"openGooglePlayApp", none([] { GGBridge::openGooglePlayApp("com.example.game"); }), kCPController,
         "openGooglePlayApp", kString, "com.example.game", ""},
        {"shareThisApp", none([] { GGBridge::shareThisApp("Play Roomvista"); }), kCPController,
         "shareThisApp", kString, "Play Roomvista", ""},
        {"getVersion", GGBridge::getVersion, kCPController, "ApkVersion", "()Ljava/lang/String;", "",
         kVersionAnswer.c_str()},
    };
}

/// The line the Java test doubles record for a call: "AdsController.showRewardVideoAds coins 2".
inline std::string javaRecord(const BridgeCall& call) {
    std::string className = call.className;
    // Keeps what follows the last slash, so a class path ending in /AdsController gives
    // "AdsController". Without a slash rfind returns npos, npos + 1 wraps to 0 and the whole name
    // is kept.
    std::string line = className.substr(className.rfind('/') + 1) + "." + call.method;
    // Looks at the first character, so a row with empty `arguments` gets no trailing blank and
    // reads "AdsController.showBanner".
    if (*call.arguments) line += std::string(" ") + call.arguments;
    return line;
}
