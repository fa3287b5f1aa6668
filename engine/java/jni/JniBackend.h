// engine/java/jni/JniBackend.h: the Java interop over a running JVM (the phone's path), and Java strings.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "engine/java/JavaBackend.h"

namespace engine {

/// Calls static Java methods through JNI. Each call looks the class and the method up again (FindClass,
/// GetStaticMethodID) and releases every local reference it made (the class, the argument strings, a
/// returned string). A class or method that cannot be found is reported as missing; a Java exception thrown
/// by a call is logged with its text and cleared, and the call gives the result kind's default. Calls are
/// made with the calling thread's JNIEnv (a thread the JVM does not know is attached as a daemon first);
/// the game calls from its main thread only. The JVM is not owned.
class JniBackend : public JavaBackend {
public:
    explicit JniBackend(JavaVM* vm) : _vm(vm) {}

    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) override;
    JavaValue callStatic(const std::string& className, const std::string& method,
                         const std::string& signature, const std::vector<JavaValue>& arguments) override;

    /// The calling thread's environment; nullptr (logged) when it cannot be had.
    JNIEnv* env() const;

private:
    JavaVM* _vm;
};

/// A new local Java string holding UTF-8 `text` (any character, through UTF-16; invalid bytes become
/// U+FFFD). nullptr when the JVM cannot make it (the exception is cleared).
jstring newJavaString(JNIEnv* env, const std::string& text);
/// The text of a Java string as UTF-8 (unpaired surrogates become U+FFFD); "" for null.
std::string javaStringToUtf8(JNIEnv* env, jstring text);

/// UTF-8 <-> UTF-16, the conversions behind the two above.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

}  // namespace engine
