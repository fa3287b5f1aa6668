// app/services/JavaEntryPoints.cpp: the native methods the Java side calls, possibly from its own threads.
#include <jni.h>

#include <memory>

#include "app/services/GGBridge.h"
#include "app/services/GameData.h"
#include "engine/java/Java.h"
#include "engine/java/jni/JniBackend.h"

// The Java side declares these as static native methods of AppActivity and AdsController. They run on
// whatever thread the Java side calls from: a purchase only posts its product id to the main thread, and the
// two queries only read the atomic values the main thread last recorded (they never create or touch the
// player data, which may not exist yet or any more).
extern "C" {

/// The library is loaded by the app's Java side: the game's calls into Java go through this JVM.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::Java::setBackend(std::make_unique<engine::JniBackend>(vm));
    return JNI_VERSION_1_6;
}

/// A purchase has finished (AppActivity.onNativePayFinish(String productId)).
JNIEXPORT void JNICALL Java_org_lumenforge_cpp_AppActivity_onNativePayFinish(JNIEnv* env, jclass,
                                                                             jstring productId) {
    GGBridge::buySuccess(engine::javaStringToUtf8(env, productId));
}

/// The highest unlocked level (AdsController.getTopLevel()).
JNIEXPORT jint JNICALL Java_org_lumenforge_cpp_AdsController_getTopLevel(JNIEnv*, jclass) {
    return static_cast<jint>(GameData::topLevelForJava());
}

/// Whether advertisements were removed (AdsController.isNoAds()).
JNIEXPORT jboolean JNICALL Java_org_lumenforge_cpp_AdsController_isNoAds(JNIEnv*, jclass) {
    return GameData::noAdsForJava() ? JNI_TRUE : JNI_FALSE;
}

/// A rewarded video finished (AdsController.rewardedVideoOnRedward()); the game gives no reward.
JNIEXPORT void JNICALL Java_org_lumenforge_cpp_AdsController_rewardedVideoOnRedward(JNIEnv*, jclass) {}

}  // extern "C"
