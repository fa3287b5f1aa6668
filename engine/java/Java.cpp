// engine/java/Java.cpp: signature checks, missing-method skips and their once-per-method log lines.
#include "engine/java/Java.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/java/JavaRegistry.h"

namespace engine {
namespace {
// Checks calls to Java static methods against their signatures before handing them to a
// replaceable backend. callStatic() first compares result and argument kinds, then asks whether
// the method exists, calls it, and finally checks the kind that came back. Each failed step gives
// nullopt and a log line that is not repeated for the same method and message. The backend and the
// set of reported lines share one state object, built on first use.
constexpr const char* kTag = "java";

struct State {
    std::unique_ptr<JavaBackend> backend = std::make_unique<JavaRegistry>();
    std::set<std::string> logged;  // "class.method signature" already reported
};

State& state() {
    static State s;
    return s;
}

/// Logs at most once per method and problem kind.
void reportOnce(LogLevel level, const std::string& method, const std::string& message) {
    // insert() reports whether the key was new. The message is part of the key, so one method can
    // still log a second, different problem.
    if (!state().logged.insert(method + '\n' + message).second) return;
    Log::write(level, kTag, method + ": " + message);
}

std::string argumentKinds(const std::vector<JavaValue>& arguments) {
    std::string kinds;
    for (const JavaValue& value : arguments)
        kinds += std::string(kinds.empty() ? "" : ", ") + javaTypeName(javaTypeOf(value));
    return "(" + kinds + ")";
}

/// Empty when the call fits the signature; otherwise what is wrong.
std::string mismatch(const std::string& signature, JavaType expectedResult,
                     const std::vector<JavaValue>& arguments) {
    std::optional<JavaSignature> parsed = JavaSignature::parse(signature);
    if (!parsed) return "unsupported or malformed signature";
    if (parsed->result != expectedResult) {
        return std::string("called for a ") + javaTypeName(expectedResult) + " result but returns " +
               javaTypeName(parsed->result);
    }
    // Comparing the counts first keeps the loop from indexing past the parsed arguments. For
    // "(FI)V", the values 0.5f and 1 fit, while 1 and 1 fail at index 0.
    bool fits = parsed->arguments.size() == arguments.size();
    for (std::size_t i = 0; fits && i < arguments.size(); ++i)
        fits = parsed->arguments[i] == javaTypeOf(arguments[i]);
    return fits ? "" : "arguments " + argumentKinds(arguments) + " do not match the signature";
}
}  // namespace

void Java::setBackend(std::unique_ptr<JavaBackend> backend) {
    // Null is replaced by a new JavaRegistry, so backend() always has an object to dereference.
    state().backend = backend ? std::move(backend) : std::make_unique<JavaRegistry>();
    // A method reported as missing under the old backend may be logged again under the new one.
    state().logged.clear();
}

JavaBackend& Java::backend() {
    return *state().backend;
}

bool Java::hasStaticMethod(const std::string& className, const std::string& method,
                           const std::string& signature) {
    return backend().hasStaticMethod(className, method, signature);
}

std::optional<JavaValue> Java::callStatic(const std::string& className, const std::string& method,
                                          const std::string& signature, JavaType expectedResult,
                                          const std::vector<JavaValue>& arguments) {
    const std::string name = className + "." + method + " " + signature;
    // Runs before the backend is touched, so a bad signature is reported as an error even when the
    // method does not exist.
    if (std::string problem = mismatch(signature, expectedResult, arguments); !problem.empty()) {
        reportOnce(LogLevel::Error, name, problem + "; not called");
        return std::nullopt;
    }
    if (!backend().hasStaticMethod(className, method, signature)) {
        reportOnce(LogLevel::Debug, name, "not found; skipped");
        return std::nullopt;
    }
    JavaValue result = backend().callStatic(className, method, signature, arguments);
    // The Java method has already run here, so a wrong kind discards only its result. For Void
    // calls the returned value is not checked.
    if (expectedResult != JavaType::Void && javaTypeOf(result) != expectedResult) {
        reportOnce(LogLevel::Error, name, std::string("returned a ") + javaTypeName(javaTypeOf(result)));
        return std::nullopt;
    }
    return result;
}

}  // namespace engine
