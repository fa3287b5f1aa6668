// engine/java/JavaValue.cpp: JNI signature parsing for the kinds the interop carries.
#include "engine/java/JavaValue.h"

#include <string_view>

namespace engine {
namespace {
// Parses JNI method signatures into lists of kinds and maps values and kinds to one another. parse
// walks the text with one index that readType moves forward, so the two must agree on where each
// type ends.
constexpr std::string_view kStringType = "Ljava/lang/String;";

/// Reads one type at `text[i]` and moves past it; nullopt when it is not a carried kind.
std::optional<JavaType> readType(std::string_view text, std::size_t& i) {
    if (i >= text.size()) return std::nullopt;
    switch (text[i]) {
        case 'I':
            ++i;
            return JavaType::Int;
        case 'Z':
            ++i;
            return JavaType::Bool;
        case 'F':
            ++i;
            return JavaType::Float;
        case 'V':
            ++i;
            return JavaType::Void;
        case 'L':
            // The whole class name must match, so other object types are refused; substr stops at
            // the end of the text, so a cut-off name simply fails to compare equal.
            if (text.substr(i, kStringType.size()) != kStringType) return std::nullopt;
            i += kStringType.size();
            return JavaType::String;
        default:
            return std::nullopt;
    }
}
}  // namespace

std::optional<JavaSignature> JavaSignature::parse(const std::string& signature) {
    std::string_view text = signature;
    if (text.empty() || text.front() != '(') return std::nullopt;
    JavaSignature parsed;
    std::size_t i = 1;
    while (i < text.size() && text[i] != ')') {
        std::optional<JavaType> argument = readType(text, i);
        // Void is readable as a type but valid only as a result, so "(V)V" is refused.
        if (!argument || *argument == JavaType::Void) return std::nullopt;
        parsed.arguments.push_back(*argument);
    }
    // The loop also ends when the text runs out, as for "(I" with no closing bracket.
    if (i >= text.size()) return std::nullopt;
    ++i;  // ')'
    std::optional<JavaType> result = readType(text, i);
    // Nothing may follow the result: "(I)V" ends with i = 4, its full size, while "(I)VV" leaves
    // one character over.
    if (!result || i != text.size()) return std::nullopt;
    parsed.result = *result;
    return parsed;
}

JavaType javaTypeOf(const JavaValue& value) {
    // The indices follow the order of the alternatives in JavaValue; reordering the variant means
    // changing these cases too.
    switch (value.index()) {
        case 0:
            return JavaType::Int;
        case 1:
            return JavaType::Bool;
        case 2:
            return JavaType::Float;
        default:
            return JavaType::String;
    }
}

const char* javaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "void";
        case JavaType::Int:
            return "int";
        case JavaType::Bool:
            return "boolean";
        case JavaType::Float:
            return "float";
        case JavaType::String:
            return "String";
    }
    return "?";
}

}  // namespace engine
