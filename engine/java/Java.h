// engine/java/Java.h: the game's calls to Java static methods, checked against their JNI signatures.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/java/JavaBackend.h"
#include "engine/java/JavaValue.h"

namespace engine {

/// Static facade over one JavaBackend (an empty JavaRegistry until the host installs one).
/// A method the backend does not have is skipped and gives the default (0, false, ""), logged once
/// per method at debug level. Arguments whose kinds do not match the signature, a helper whose result
/// kind differs from the signature's, or a signature with other kinds are errors: logged once per
/// method, nothing is called. Main thread only.
///
///     Java::callStaticVoid("org/lumenforge/cpp/AdsController", "delayShowInterstitial", "(FI)V", 0.5f, 1);
class Java {
public:
    /// Installs the backend (nullptr: an empty JavaRegistry) and forgets which methods were logged.
    static void setBackend(std::unique_ptr<JavaBackend> backend);
    static JavaBackend& backend();

    static bool hasStaticMethod(const std::string& className, const std::string& method,
                                const std::string& signature);

    template <typename... Args>
    static void callStaticVoid(const std::string& className, const std::string& method,
                               const std::string& signature, Args&&... args) {
        callStatic(className, method, signature, JavaType::Void, {toJava(std::forward<Args>(args))...});
    }
    template <typename... Args>
    static int callStaticInt(const std::string& className, const std::string& method,
                             const std::string& signature, Args&&... args) {
        return resultOr<int>(
            callStatic(className, method, signature, JavaType::Int, {toJava(std::forward<Args>(args))...}),
            0);
    }
    template <typename... Args>
    static bool callStaticBool(const std::string& className, const std::string& method,
                               const std::string& signature, Args&&... args) {
        return resultOr<bool>(
            callStatic(className, method, signature, JavaType::Bool, {toJava(std::forward<Args>(args))...}),
            false);
    }
    template <typename... Args>
    static std::string callStaticString(const std::string& className, const std::string& method,
                                        const std::string& signature, Args&&... args) {
        return resultOr<std::string>(
            callStatic(className, method, signature, JavaType::String, {toJava(std::forward<Args>(args))...}),
            "");
    }

    /// The checked call behind the helpers: the result, or nullopt when nothing was called or the
    /// result had the wrong kind. `expectedResult` must be the signature's result kind.
    static std::optional<JavaValue> callStatic(const std::string& className, const std::string& method,
                                               const std::string& signature, JavaType expectedResult,
                                               const std::vector<JavaValue>& arguments);

private:
    /// C++ arguments to Java kinds: bool -> Z, other integers -> I, floating point -> F, text -> String.
    template <typename T>
    static JavaValue toJava(T&& value) {
        using Plain = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<Plain, bool>) {
            return JavaValue(std::in_place_type<bool>, value);
        } else if constexpr (std::is_integral_v<Plain> || std::is_enum_v<Plain>) {
            return JavaValue(std::in_place_type<int>, static_cast<int>(value));
        } else if constexpr (std::is_floating_point_v<Plain>) {
            return JavaValue(std::in_place_type<float>, static_cast<float>(value));
        } else {
            static_assert(std::is_convertible_v<T, std::string_view>,
                          "Java arguments are int, bool, float or text");
            return JavaValue(std::in_place_type<std::string>, std::string(std::string_view(value)));
        }
    }
    template <typename R>
    static R resultOr(const std::optional<JavaValue>& result, R fallback) {
        if (!result) return fallback;
        const R* value = std::get_if<R>(&*result);
        return value ? *value : fallback;
    }
};

}  // namespace engine
