// engine/java/jni/JniStrings.cpp: Java strings to and from UTF-8 text, through UTF-16.
#include "engine/java/jni/JniBackend.h"

namespace engine {
namespace {
// Converts text between UTF-8 and UTF-16 and wraps both directions for Java strings. Going to
// Java, bytes are decoded to code points and written as one or two units; coming back, surrogate
// pairs are joined and encoded again. Input that is not valid becomes U+FFFD instead of stopping
// the conversion.
constexpr char16_t kReplacement = 0xFFFD;

// Picks the shortest form, with the high bits in the lead byte and six bits in each byte after it:
// U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

/// The lead byte's payload and the number of continuation bytes; false for a byte that cannot lead.
bool readLead(unsigned char lead, char32_t& cp, int& extra) {
    if (lead < 0x80) return cp = lead, extra = 0, true;
    if (lead >= 0xC2 && lead <= 0xDF) return cp = lead & 0x1F, extra = 1, true;
    if (lead >= 0xE0 && lead <= 0xEF) return cp = lead & 0x0F, extra = 2, true;
    if (lead >= 0xF0 && lead <= 0xF4) return cp = lead & 0x07, extra = 3, true;
    // Left over are 80 to BF, which only continue a character, C0 and C1, which could only start
    // overlong forms, and F5 upwards, which would pass U+10FFFF.
    return false;
}
}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        int extra = 0;
        std::size_t next = i + 1;
        bool ok = readLead(static_cast<unsigned char>(text[i]), cp, extra);
        for (int k = 0; ok && k < extra; ++k, ++next) {
            // A byte that does not continue the character is not consumed: it starts the next one.
            if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok && ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF))) {
            // Two-byte forms need no overlong check, as readLead starts them at C2. ED A0 80
            // decodes to D800 and is replaced as a whole by one U+FFFD.
            ok = false;
        }
        // Always at least one byte further, so the loop ends. For E2 82 41, next stops at 41: one
        // U+FFFD comes out, then "A".
        i = next;
        if (!ok) {
            out += kReplacement;
        } else if (cp >= 0x10000) {
            // U+1F600 leaves F600 here; its top ten bits give D83D and its low ten DE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half was used up with the high one; without this it would be read again as
            // unpaired.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

jstring newJavaString(JNIEnv* env, const std::string& text) {
    std::u16string units = utf8ToUtf16(text);
    // The length is passed along, so a zero character inside the text is kept.
    jstring result =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!result) env->ExceptionClear();
    return result;
}

std::string javaStringToUtf8(JNIEnv* env, jstring text) {
    if (!text) return "";
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return "";
    }
    // Java's characters carry no terminator to rely on, hence the explicit length; the copy must
    // be made before they are released.
    std::u16string units(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length));
    env->ReleaseStringChars(text, chars);
    return utf16ToUtf8(units);
}

}  // namespace engine
