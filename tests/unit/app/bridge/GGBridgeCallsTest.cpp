// Every bridge call reaches exactly its Java method (class, name, signature) with its arguments; calls to a
// Java side without those methods are skipped and give the defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BridgeCallTable.h"
#include "engine/java/Java.h"
#include "engine/java/JavaRegistry.h"

namespace {

// Tries the held types one after another; get_if gives null for a type the value does not hold. A
// value that is none of the first three must be a string, since std::get throws for anything else.
std::string argumentText(const engine::JavaValue& value) {
    if (const int* n = std::get_if<int>(&value)) return std::to_string(*n);
    if (const bool* b = std::get_if<bool>(&value)) return boolText(*b);
    if (const float* x = std::get_if<float>(&value)) return javaFloatText(*x);
    return std::get<std::string>(value);
}

/// A registry holding every method of the table, each recording its call the way the Java test doubles do.
class BridgeCallsTest : public ::testing::Test {
protected:
    // The flag is static and outlives a test, so it is set to true here and put back afterwards.
    // The second test relies on this start value when it expects false.
    BridgeCallsTest() { GGBridge::useIap = true; }
    // The registered methods capture this, so the backend has to go before the fixture does.
    ~BridgeCallsTest() override {
        engine::Java::setBackend(nullptr);
        GGBridge::useIap = true;
    }

    void installEveryMethod() {
        auto registry = std::make_unique<engine::JavaRegistry>();
        for (const BridgeCall& call : bridgeCalls()) {
            std::string className = call.className, method = call.method, signature = call.signature;
            // Keeps what follows the last slash, so "a/b/Name" gives "Name". Without a slash,
            // rfind gives npos and npos + 1 wraps to 0, which keeps the whole name.
            std::string shortName = className.substr(className.rfind('/') + 1);
            registry->add(className, method, signature,
                          [=, this](const std::vector<engine::JavaValue>& args) {
                              std::string line = shortName + "." + method;
                              for (const engine::JavaValue& arg : args) line += " " + argumentText(arg);
                              calls.push_back(line);
                              // The last character of a JNI signature tells the return type: "()Z"
                              // ends in Z for a boolean, and a class type such as String ends in a
                              // semicolon. Everything else is answered with 0.
                              if (signature.back() == 'Z') return engine::JavaValue(true);
                              if (signature.back() == ';') return engine::JavaValue(kVersionAnswer);
                              return engine::JavaValue(0);
                          });
        }
        engine::Java::setBackend(std::move(registry));
    }

    std::vector<std::string> calls;
};

}  // namespace

TEST_F(BridgeCallsTest, EveryCallReachesItsJavaMethodWithItsArguments) {
    installEveryMethod();
    for (const BridgeCall& call : bridgeCalls()) {
        SCOPED_TRACE(call.name);
        calls.clear();
        EXPECT_EQ(call.call(), call.answered);
        // Comparing the whole list fails on a missing call as well as on a second or a wrong one.
        EXPECT_EQ(calls, std::vector<std::string>{javaRecord(call)});
    }
}

// No registry is installed here, so the calls find none of the table's methods.
TEST_F(BridgeCallsTest, WithoutTheJavaMethodsNothingIsCalledAndResultsAreDefaults) {
    for (const BridgeCall& call : bridgeCalls()) {
        SCOPED_TRACE(call.name);
        std::string result = call.call();
        std::string signature = call.signature;
        EXPECT_EQ(result, signature.back() == 'Z' ? "false" : "");
    }
    // It was true when the fixture was built, so one of the calls above has taken over the false
    // default.
    EXPECT_FALSE(GGBridge::useIap);
}
