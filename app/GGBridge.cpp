// app/GGBridge.cpp: the bridge's calls to static Java methods through the engine's Java interop.
#include "app/GGBridge.h"

#include "engine/java/Java.h"

// Reaches the app's Java side through two helpers that fix the signature, one for void and one for
// boolean methods, on which the bridge's operations are built.
void callStaticVoidMethod(const std::string& className, const std::string& method) {
    engine::Java::callStaticVoid(className, method, "()V");
}

bool callStaticBoolMethodBoolean(const std::string& className, const std::string& method) {
    return engine::Java::callStaticBool(className, method, "()Z");
}

// Holds true until init replaces it with the Java side's answer.
bool GGBridge::useIap = true;

void GGBridge::init() {
    useIap = callStaticBoolMethodBoolean(JavaClasses::kAppActivity, "isUseIab");
}

void GGBridge::hideBanner() {
    callStaticVoidMethod(JavaClasses::kAdsController, "hideBanner");
}

void GGBridge::exitCP() {
    callStaticVoidMethod(JavaClasses::kCPController, "exitAlert");
}
