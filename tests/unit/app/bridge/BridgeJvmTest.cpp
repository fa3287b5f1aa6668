// The bridge over a real JVM, the phone's path: Java test doubles under the app's class names and signatures
// record every call, and the game's native methods (from its shared library) are called from Java, also
// from a second Java thread. A wrong class name, method name or signature on either side fails here.
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>

#include "../../framework/services/ServiceTestFolder.h"
#include "BridgeCallTable.h"
#include "app/services/GGBridge.h"
#include "app/services/GameData.h"
#include "app/services/SettingsKeys.h"
#include "engine/core/Log.h"
#include "engine/java/Java.h"
#include "engine/java/jni/JniBackend.h"
#include "engine/schedule/Scheduler.h"
#include "engine/store/Settings.h"

namespace {
constexpr const char* kProbe = "org/lumenforge/cpp/NativeProbe";
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
bool g_loadInstalledJni = false;     // loading the library made the JVM the game's Java backend
std::string g_callsThroughLoadedJvm;  // what a bridge call right after the load reached on the Java side

/// Clears a pending Java exception and gives its text; "" when there was none.
std::string takeException() {
    if (!g_env->ExceptionCheck()) return "";
    jthrowable thrown = g_env->ExceptionOccurred();
    g_env->ExceptionClear();
    jclass throwable = g_env->FindClass("java/lang/Throwable");
    jmethodID toString = g_env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(g_env->CallObjectMethod(thrown, toString));
    std::string result = g_env->ExceptionCheck() ? "" : engine::javaStringToUtf8(g_env, text);
    g_env->ExceptionClear();
    g_env->DeleteLocalRef(text);
    g_env->DeleteLocalRef(throwable);
    g_env->DeleteLocalRef(thrown);
    return result.empty() ? "an exception" : result;
}

/// Calls a static method of `className` through `call`; a Java exception fails the test with its text.
template <typename Call>
auto callJava(const char* className, const char* method, const char* signature, Call call) {
    jclass owner = g_env->FindClass(className);
    EXPECT_NE(owner, nullptr) << className << " " << takeException();
    jmethodID id = owner ? g_env->GetStaticMethodID(owner, method, signature) : nullptr;
    EXPECT_NE(id, nullptr) << method << signature << " " << takeException();
    auto result = call(owner, id);
    EXPECT_EQ(takeException(), "") << "from " << className << "." << method;
    if (owner) g_env->DeleteLocalRef(owner);
    return result;
}

void probeWithText(const char* method, const std::string& text) {
    callJava(kProbe, method, "(Ljava/lang/String;)V", [&text](jclass owner, jmethodID id) {
        jstring argument = engine::newJavaString(g_env, text);
        if (id) g_env->CallStaticVoidMethod(owner, id, argument);
        g_env->DeleteLocalRef(argument);
        return 0;
    });
}
int probeInt(const char* method) {
    return callJava(kProbe, method, "()I", [](jclass owner, jmethodID id) {
        return id ? int(g_env->CallStaticIntMethod(owner, id)) : -1;
    });
}
bool probeBool(const char* method) {
    return callJava(kProbe, method, "()Z", [](jclass owner, jmethodID id) {
        return id && g_env->CallStaticBooleanMethod(owner, id) != JNI_FALSE;
    });
}
void probeVoid(const char* method) {
    callJava(kProbe, method, "()V", [](jclass owner, jmethodID id) {
        if (id) g_env->CallStaticVoidMethod(owner, id);
        return 0;
    });
}

/// The calls the Java test doubles recorded since the last take, one per line.
std::string takeJavaCalls() {
    return callJava("org/lumenforge/cpp/CallLog", "take", "()Ljava/lang/String;",
                    [](jclass owner, jmethodID id) {
                        if (!id) return std::string();
                        auto text = static_cast<jstring>(g_env->CallStaticObjectMethod(owner, id));
                        if (g_env->ExceptionCheck()) return std::string();  // callJava reports it
                        std::string result = engine::javaStringToUtf8(g_env, text);
                        g_env->DeleteLocalRef(text);
                        return result;
                    });
}

/// One JVM for the whole program (a process can start only one), with the test doubles on its class path
/// and the game's library loaded the way the app loads it.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + BRIDGE_JAVA_CLASSES;
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},  // the JVM takes no signals of the process
            {const_cast<char*>("-Xcheck:jni"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
        engine::Java::setBackend(nullptr);  // the desktop registry, as before the app loads the library
        probeWithText("load", BRIDGE_NATIVE_LIBRARY);
        g_loadInstalledJni = dynamic_cast<engine::JniBackend*>(&engine::Java::backend()) != nullptr;
        takeJavaCalls();
        GGBridge::showMessage("loaded");
        g_callsThroughLoadedJvm = takeJavaCalls();
    }
    void TearDown() override {
        if (g_vm) g_vm->DestroyJavaVM();
        g_vm = nullptr;
        g_env = nullptr;
    }
};
[[maybe_unused]] testing::Environment* const kJvm = testing::AddGlobalTestEnvironment(new JvmEnvironment);

class BridgeJvmTest : public ::testing::Test {
protected:
    BridgeJvmTest() {
        engine::Scheduler::instance().reset();
        engine::Java::setBackend(std::make_unique<engine::JniBackend>(g_vm));
        takeJavaCalls();
        data = GameData::getInstance();
    }
    ~BridgeJvmTest() override {
        engine::Java::setBackend(nullptr);
        GameData::destroyInstance();
        engine::Scheduler::instance().reset();
        GGBridge::useIap = true;
    }
    static void runFrame() { engine::Scheduler::instance().tick(1.0f / 60); }

    ServiceTestFolder folder;
    GameData* data = nullptr;
};

}  // namespace

TEST_F(BridgeJvmTest, EveryBridgeCallReachesItsJavaMethodWithItsArguments) {
    ASSERT_NE(g_vm, nullptr);
    for (const BridgeCall& call : bridgeCalls()) {
        SCOPED_TRACE(call.name);
        EXPECT_EQ(call.call(), call.answered);
        EXPECT_EQ(takeJavaCalls(), javaRecord(call) + "\n");
        EXPECT_FALSE(g_env->ExceptionCheck());
    }
}

TEST_F(BridgeJvmTest, OtherSignaturesClassesAndNamesAreNotFoundAndNotCalled) {
    using namespace JavaClasses;
    EXPECT_TRUE(engine::Java::hasStaticMethod(kAdsController, "showBanner", "()V"));
    EXPECT_FALSE(engine::Java::hasStaticMethod(kAdsController, "showBanner", "(I)V"));
    EXPECT_FALSE(engine::Java::hasStaticMethod(kAdsController, "delayShowInterstitial", "(FF)V"));
    EXPECT_FALSE(engine::Java::hasStaticMethod(kAppActivity, "showBanner", "()V"));
    EXPECT_FALSE(engine::Java::hasStaticMethod("org/lumenforge/cpp/Missing", "showBanner", "()V"));
    engine::Java::callStaticVoid(kAdsController, "showBanner", "(I)V", 1);
    EXPECT_FALSE(engine::Java::callStaticBool(kAdsController, "hasBanner", "()Z"));
    EXPECT_FALSE(g_env->ExceptionCheck()) << "a failed lookup leaves no exception pending";
    EXPECT_EQ(takeJavaCalls(), "");
}

TEST_F(BridgeJvmTest, AJavaExceptionIsLoggedAndClearedAndLaterCallsWork) {
    engine::LogCapture log;
    GGBridge::showMessage("throw");
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_TRUE(log.contains("IllegalStateException: asked to throw", engine::LogLevel::Error));
    GGBridge::showMessage("after");
    EXPECT_EQ(takeJavaCalls(), "AppActivity.showMessage after\n");
}

TEST(BridgeJvmLoad, LoadingTheLibraryMakesTheJvmTheGamesJavaSide) {
    EXPECT_TRUE(g_loadInstalledJni);
    EXPECT_EQ(g_callsThroughLoadedJvm, "AppActivity.showMessage loaded\n");
}

TEST_F(BridgeJvmTest, TheNativeQueriesNeverMakePlayerDataAndAnswerTheLastValuesAfterExit) {
    data->onLevelPass(1, 100, 3);
    data->setNoAds();
    GameData::destroyInstance();  // exit has deleted the player data
    data = nullptr;
    EXPECT_EQ(probeInt("topLevel"), 2);
    EXPECT_TRUE(probeBool("noAds"));
    EXPECT_FALSE(GameData::hasInstance()) << "a query from Java created the player data again";
}

TEST_F(BridgeJvmTest, TheNativeQueriesReadThePlayerData) {
    EXPECT_EQ(probeInt("topLevel"), 1);
    EXPECT_FALSE(probeBool("noAds"));
    data->onLevelPass(1, 100, 3);
    data->setNoAds();
    EXPECT_EQ(probeInt("topLevel"), 2);
    EXPECT_TRUE(probeBool("noAds"));
}

TEST_F(BridgeJvmTest, TheRewardedVideoCallbackHasNoEffect) {
    data->plusCoin(300);
    const std::size_t pending = engine::Settings::instance().pendingCount();
    probeVoid("rewardedVideo");
    runFrame();
    EXPECT_EQ(data->coins, 300);
    EXPECT_EQ(data->topLevel, 1);
    EXPECT_FALSE(data->isNoAds());
    EXPECT_EQ(engine::Settings::instance().pendingCount(), pending);
    EXPECT_EQ(takeJavaCalls(), "");
}

TEST_F(BridgeJvmTest, APurchaseFromAJavaThreadIsCreditedOnTheNextFrame) {
    probeWithText("payFinishedOnThread", "pay_gems12000");
    EXPECT_EQ(data->coins, 0) << "the store's thread only hands the product over";
    EXPECT_EQ(takeJavaCalls(), "");
    runFrame();
    EXPECT_EQ(data->coins, 12000);
    EXPECT_EQ(engine::Settings::instance().getInteger(SettingsKeys::kCoin), 12000);
    EXPECT_EQ(takeJavaCalls(), "AppActivity.sendUmengPayInfo 9.99 12000.0\n");
}

TEST_F(BridgeJvmTest, TheRemoveAdsPackHidesTheBannerAndUnknownProductsAreIgnored) {
    probeWithText("payFinished", "pay_gems1000removead");
    probeWithText("payFinishedOnThread", "pay_gems_unknown");
    runFrame();
    EXPECT_EQ(data->coins, 1000);
    EXPECT_TRUE(data->isNoAds());
    EXPECT_TRUE(probeBool("noAds"));
    EXPECT_EQ(takeJavaCalls(), "AdsController.hideBanner\nAppActivity.sendUmengPayInfo 0.99 1000.0\n");
}
