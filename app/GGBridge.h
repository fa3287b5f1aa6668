// app/GGBridge.h: the bridge to the app's Java side (advertisements, in-app purchase switch, exit prompt).
#pragma once

#include <string>

/// Java classes whose static methods the bridge calls.
namespace JavaClasses {
inline constexpr const char* kAppActivity = "org/lumenforge/cpp/AppActivity";
inline constexpr const char* kAdsController = "org/lumenforge/cpp/AdsController";
inline constexpr const char* kCPController = "org/lumenforge/cpp/CPController";
}  // namespace JavaClasses

/// Calls into the Java side, by signature. A method the Java side does not have is skipped: nothing happens
/// and a value-returning call gives false. Main thread only.
void callStaticVoidMethod(const std::string& className, const std::string& method);         // "()V"
bool callStaticBoolMethodBoolean(const std::string& className, const std::string& method);  // "()Z"

/// All static; every call goes to a static Java method (class, name and signature fixed per operation).
class GGBridge {
public:
    /// The Java side's in-app-purchase switch, read at start-up by init.
    static bool useIap;

    /// Start-up: useIap = AppActivity.isUseIab() (false when the method is missing).
    static void init();
    /// AdsController.hideBanner().
    static void hideBanner();
    /// The exit prompt: CPController.exitAlert().
    static void exitCP();
};
