// Java interop over the registry: every signature the bridge uses, missing methods, kind mismatches.
#include "engine/java/Java.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/java/JavaRegistry.h"

using engine::Java;
using engine::JavaRegistry;
using engine::JavaValue;

namespace {
// Calls made through the static Java helpers land in an in-memory registry, so their arguments,
// results and log lines can be checked without a virtual machine. Each interop test first installs
// its own registry with freshRegistry, which replaces the shared backend, and then adds methods
// under this one class name. A method is found by class, name and signature; its argument kinds
// are checked before the call and its result kind after it. The signature parser is tested by
// itself at the end.
constexpr const char* kActivity = "org/lumenforge/cpp/AppActivity";

/// Installs a registry and returns it (owned by Java).
JavaRegistry& freshRegistry() {
    auto registry = std::make_unique<JavaRegistry>();
    // The reference is taken before the pointer is moved away; the registry stays at the same
    // address and remains valid while Java holds it as the backend.
    JavaRegistry& borrowed = *registry;
    Java::setBackend(std::move(registry));
    return borrowed;
}

/// Registers a method that records its arguments and returns `result`.
void record(JavaRegistry& registry, const std::string& name, const std::string& signature,
            std::vector<std::vector<JavaValue>>& calls, JavaValue result = 0) {
    // The call list is captured by reference and must outlive the calls made to the method; the
    // result is copied into the callback.
    registry.add(kActivity, name, signature, [&calls, result](const std::vector<JavaValue>& arguments) {
        calls.push_back(arguments);
        return result;
    });
}
}  // namespace

TEST(Java, EverySignatureCarriesItsArgumentsAndResult) {
    JavaRegistry& registry = freshRegistry();
    std::vector<std::vector<JavaValue>> calls;
    // Void methods use the default result of 0, which callStaticVoid gives no way to see.
    record(registry, "v", "()V", calls);
    record(registry, "i", "()I", calls, 42);
    record(registry, "z", "()Z", calls, true);
    record(registry, "s", "()Ljava/lang/String;", calls, std::string("1.0.3"));
    record(registry, "vs", "(Ljava/lang/String;)V", calls);
    record(registry, "vsi", "(Ljava/lang/String;I)V", calls);
    record(registry, "vss", "(Ljava/lang/String;Ljava/lang/String;)V", calls);
    record(registry, "vi", "(I)V", calls);
    record(registry, "vf", "(F)V", calls);
    record(registry, "vfi", "(FI)V", calls);
    record(registry, "vff", "(FF)V", calls);
    record(registry, "vii", "(II)V", calls);

    Java::callStaticVoid(kActivity, "v", "()V");
    EXPECT_EQ(Java::callStaticInt(kActivity, "i", "()I"), 42);
    EXPECT_TRUE(Java::callStaticBool(kActivity, "z", "()Z"));
    EXPECT_EQ(Java::callStaticString(kActivity, "s", "()Ljava/lang/String;"), "1.0.3");
    Java::callStaticVoid(kActivity, "vs", "(Ljava/lang/String;)V", "pay_gems1000");
    Java::callStaticVoid(kActivity, "vsi", "(Ljava/lang/String;I)V", std::string("coins"), 3);
    // A string literal and a string_view both arrive as std::string, as the expected list below
    // shows.
    Java::callStaticVoid(kActivity, "vss", "(Ljava/lang/String;Ljava/lang/String;)V", "a",
                         std::string_view("b"));
    Java::callStaticVoid(kActivity, "vi", "(I)V", 12);
    Java::callStaticVoid(kActivity, "vf", "(F)V", 0.5);  // a double literal travels as a float
    Java::callStaticVoid(kActivity, "vfi", "(FI)V", 1.25f, 1);
    Java::callStaticVoid(kActivity, "vff", "(FF)V", 0.99f, 1000.0f);
    Java::callStaticVoid(kActivity, "vii", "(II)V", 7, 2);

    // One entry per call, in call order. The first four methods take no arguments and so leave
    // empty lists.
    const std::vector<std::vector<JavaValue>> expected = {{},
                                                          {},
                                                          {},
                                                          {},
                                                          {std::string("pay_gems1000")},
                                                          {std::string("coins"), 3},
                                                          {std::string("a"), std::string("b")},
                                                          {12},
                                                          {0.5f},
                                                          {1.25f, 1},
                                                          {0.99f, 1000.0f},
                                                          {7, 2}};
    EXPECT_EQ(calls, expected);
}

TEST(Java, AMissingMethodIsSkippedWithDefaultsAndOneDebugLine) {
    // Nothing is added to this registry, so every lookup below misses.
    freshRegistry();
    engine::LogCapture log;
    EXPECT_FALSE(Java::hasStaticMethod(kActivity, "isUseIab", "()Z"));
    EXPECT_FALSE(Java::callStaticBool(kActivity, "isUseIab", "()Z"));
    EXPECT_FALSE(Java::callStaticBool(kActivity, "isUseIab", "()Z"));
    EXPECT_EQ(Java::callStaticInt(kActivity, "getLevel", "()I"), 0);
    EXPECT_EQ(Java::callStaticString(kActivity, "ApkVersion", "()Ljava/lang/String;"), "");
    Java::callStaticVoid(kActivity, "sendLevelLog", "(II)V", 3, 0);
    // The query and two calls of isUseIab share one line; getLevel, ApkVersion and sendLevelLog
    // add one each, which makes 4.
    ASSERT_EQ(log.lines().size(), 4u);  // once per method
    EXPECT_TRUE(log.contains("isUseIab ()Z"));
    EXPECT_FALSE(log.contains("", engine::LogLevel::Info));  // debug level only
}

TEST(Java, MismatchedCallsAreErrorsAndNothingIsCalled) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string logged;
    };
    JavaRegistry& registry = freshRegistry();
    int calls = 0;
    for (const char* signature : {"(FI)V", "(I)V", "()I", "(J)V", "(Ljava/lang/Object;)V", "()V"}) {
        registry.add(kActivity, "m", signature, [&calls](const std::vector<JavaValue>&) {
            ++calls;
            return JavaValue(std::string("not an int"));
        });
    }
    // Arguments are matched strictly: an int isn't widened to a float and a bool isn't taken as an
    // int, although a double passes for a float in the first test. The helper must fit the
    // declared return kind as well, so callStaticInt refuses a void method.
    const Case cases[] = {
        {"int where float", [] { Java::callStaticVoid(kActivity, "m", "(FI)V", 1, 1); },
         "arguments (int, int)"},
        {"too few", [] { Java::callStaticVoid(kActivity, "m", "(FI)V", 1.0f); }, "do not match"},
        {"text where int", [] { Java::callStaticVoid(kActivity, "m", "(I)V", "3"); }, "arguments (String)"},
        {"bool where int", [] { Java::callStaticVoid(kActivity, "m", "(I)V", true); }, "arguments (boolean)"},
        {"int helper, void method", [] { Java::callStaticInt(kActivity, "m", "()V"); }, "returns void"},
        {"long", [] { Java::callStaticVoid(kActivity, "m", "(J)V", 1); }, "unsupported"},
        {"object", [] { Java::callStaticVoid(kActivity, "m", "(Ljava/lang/Object;)V", "x"); }, "unsupported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps an earlier case's error from satisfying this one.
        engine::LogCapture log;
        c.call();
        EXPECT_TRUE(log.contains(c.logged, engine::LogLevel::Error));
    }
    // The shared counter stays at 0, so a mismatch is found before the method runs.
    EXPECT_EQ(calls, 0);

    engine::LogCapture log;
    // A wrong result can only be noticed after the method has run, so the counter rises to 1 here,
    // and the caller gets the same 0 as for a missing method.
    EXPECT_EQ(Java::callStaticInt(kActivity, "m", "()I"), 0);  // called, but it answered with text
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains("returned a String", engine::LogLevel::Error));
}

TEST(JavaSignature, ParsesOnlyTheCarriedKinds) {
    using engine::JavaSignature;
    using engine::JavaType;
    EXPECT_EQ(JavaSignature::parse("(Ljava/lang/String;I)V"),
              (JavaSignature{{JavaType::String, JavaType::Int}, JavaType::Void}));
    EXPECT_EQ(JavaSignature::parse("()Ljava/lang/String;"), (JavaSignature{{}, JavaType::String}));
    // Some entries are malformed: no parentheses, no return kind, void as a parameter, text after
    // the return kind, a class name without its semicolon. The array and the double are valid in
    // Java but aren't carried here, and they give the same nullopt.
    for (const char* bad :
         {"", "V", "(", "()", "(I", "(V)V", "()VV", "(Ljava/lang/String)V", "([I)V", "(D)V"}) {
        EXPECT_EQ(JavaSignature::parse(bad), std::nullopt) << bad;
    }
}
