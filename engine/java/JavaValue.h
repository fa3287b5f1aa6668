// engine/java/JavaValue.h: values passed to and returned from Java static methods, and signatures.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// A Java argument or result: int (I), boolean (Z), float (F) or String (Ljava/lang/String;).
using JavaValue = std::variant<int, bool, float, std::string>;

enum class JavaType { Void, Int, Bool, Float, String };

/// A parsed JNI method signature such as "(Ljava/lang/String;I)V".
struct JavaSignature {
    std::vector<JavaType> arguments;
    JavaType result = JavaType::Void;

    /// nullopt for a malformed signature or one using kinds the interop does not carry (long, double,
    /// arrays, other objects, void arguments).
    static std::optional<JavaSignature> parse(const std::string& signature);
    bool operator==(const JavaSignature&) const = default;
};

/// The kind a value carries.
JavaType javaTypeOf(const JavaValue& value);
/// "int", "boolean", "float", "String", "void": for log lines.
const char* javaTypeName(JavaType type);

}  // namespace engine
