// The bridge's start-up calls reach the Java side's static methods by class, name and signature.
#include "app/services/GGBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/java/Java.h"
#include "engine/java/JavaRegistry.h"

namespace {
// Tests GGBridge's calls into Java without a Java machine, by installing a JavaRegistry as the
// backend of engine::Java. A test first exposes fake static methods, then calls the bridge, then
// compares the recorded calls or the useIap switch. Which methods are exposed decides what the
// bridge can find, so registration has to come before the bridge call.
class GGBridgeTest : public ::testing::Test {
protected:
    GGBridgeTest() {
        auto owned = std::make_unique<engine::JavaRegistry>();
        // Taken before the move below, which leaves `owned` null; ownership passes on with the
        // move and this pointer only observes.
        registry = owned.get();
        engine::Java::setBackend(std::move(owned));
        // useIap is static and outlives a test, so it is set both here and in the destructor.
        GGBridge::useIap = true;
    }
    ~GGBridgeTest() override {
        // The registered methods capture this fixture, so the backend is replaced before the
        // fixture's members go.
        engine::Java::setBackend(nullptr);
        GGBridge::useIap = true;
    }
    /// Registers a method that records "class.method signature" when called and returns `result`.
    void expose(const std::string& className, const std::string& method, const std::string& signature,
                engine::JavaValue result = 0) {
        // Strings and result are captured by copy, since the parameters are gone when the method
        // runs; `this` gives access to `calls`.
        registry->add(className, method, signature, [=, this](const std::vector<engine::JavaValue>& args) {
            calls.push_back(className + "." + method + " " + signature + " args " +
                            std::to_string(args.size()));
            return result;
        });
    }

    engine::JavaRegistry* registry = nullptr;
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(GGBridgeTest, VoidCallsReachTheirJavaMethods) {
    expose("org/lumenforge/cpp/AdsController", "hideBanner", "()V");
    expose("org/lumenforge/cpp/CPController", "exitAlert", "()V");
    GGBridge::hideBanner();
    GGBridge::exitCP();
    EXPECT_EQ(calls, (std::vector<std::string>{"org/lumenforge/cpp/AdsController.hideBanner ()V args 0",
                                               "org/lumenforge/cpp/CPController.exitAlert ()V args 0"}));
}

TEST_F(GGBridgeTest, InitReadsTheInAppPurchaseSwitch) {
    // useIap starts as true, so a false after init can only come from init.
    expose("org/lumenforge/cpp/AppActivity", "isUseIab", "()Z", false);
    GGBridge::init();
    EXPECT_FALSE(GGBridge::useIap);
    // Registers the same class, name and signature again; the second init must get this new
    // answer.
    expose("org/lumenforge/cpp/AppActivity", "isUseIab", "()Z", true);
    GGBridge::init();
    EXPECT_TRUE(GGBridge::useIap);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "org/lumenforge/cpp/AppActivity.isUseIab ()Z args 0");
}

TEST_F(GGBridgeTest, MissingMethodsAreSkipped) {
    // Same names under other signatures or classes are other methods, and must not be called.
    expose("org/lumenforge/cpp/AdsController", "hideBanner", "()Z", true);
    expose("org/lumenforge/cpp/AppActivity", "exitAlert", "()V");
    expose("org/lumenforge/cpp/AppActivity", "isUseIab", "()I", 1);
    GGBridge::hideBanner();
    GGBridge::exitCP();
    GGBridge::init();
    // With no isUseIab of signature ()Z to call, init turns the switch off; it does not keep the
    // true set by the fixture.
    EXPECT_FALSE(GGBridge::useIap);
    EXPECT_TRUE(calls.empty());
}
