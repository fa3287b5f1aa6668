// engine/java/jni/JniBackend.cpp: static method lookups and calls through JNI, with exceptions cleared.
#include "engine/java/jni/JniBackend.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Implements static Java calls over JNI: get the thread's environment, find the class, find the
// method, convert the arguments, invoke, then turn a thrown exception into a log line and a
// default value. The helpers clear the exceptions of failed lookups themselves, while invoke
// leaves its exception pending for callStatic to collect through takeException. That order matters
// because JNI permits very few calls while an exception is pending. LocalRef frees local
// references on each return path.
constexpr const char* kTag = "java";

/// A local reference deleted when it goes.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : _env(env), _ref(ref) {}
    ~LocalRef() {
        if (_ref) _env->DeleteLocalRef(_ref);
    }
    // A copy would delete the same reference twice.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return _ref; }

private:
    JNIEnv* _env;
    jobject _ref;
};

/// The class, or nullptr (the NoClassDefFoundError cleared).
jclass findClass(JNIEnv* env, const std::string& className) {
    jclass found = env->FindClass(className.c_str());
    if (!found) env->ExceptionClear();
    return found;
}

jmethodID findStaticMethod(JNIEnv* env, jclass owner, const std::string& method,
                           const std::string& signature) {
    jmethodID id = env->GetStaticMethodID(owner, method.c_str(), signature.c_str());
    // A failed lookup leaves NoSuchMethodError pending, which would upset the next JNI call.
    if (!id) env->ExceptionClear();
    return id;
}

/// Clears the pending exception and gives its toString().
std::string takeException(JNIEnv* env) {
    // The throwable has to be fetched before the clear, which forgets it, and the clear has to
    // come before the class lookup below.
    LocalRef thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    LocalRef objectClass(env, findClass(env, "java/lang/Object"));
    if (!thrown.get() || !objectClass.get()) return "an exception";
    // The method is looked up on Object, but the call is virtual, so an exception class with its
    // own toString gives its own text.
    jmethodID describe =
        env->GetMethodID(static_cast<jclass>(objectClass.get()), "toString", "()Ljava/lang/String;");
    if (!describe) {
        env->ExceptionClear();
        return "an exception";
    }
    LocalRef text(env, env->CallObjectMethod(thrown.get(), describe));
    // toString is Java code and may throw as well; that second exception is dropped so that none
    // is left pending.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "an exception";
    }
    return javaStringToUtf8(env, static_cast<jstring>(text.get()));
}

// Void shares int 0 with Int, because JavaValue has no empty state.
JavaValue defaultOf(JavaType type) {
    switch (type) {
        case JavaType::Bool:
            return false;
        case JavaType::Float:
            return 0.0f;
        case JavaType::String:
            return std::string();
        case JavaType::Void:
        case JavaType::Int:
            break;
    }
    return 0;
}

/// The call itself; nullopt when it threw (the exception is left pending).
std::optional<JavaValue> invoke(JNIEnv* env, jclass owner, jmethodID id, JavaType result,
                                const jvalue* args) {
    JavaValue value = defaultOf(result);
    switch (result) {
        case JavaType::Void:
            env->CallStaticVoidMethodA(owner, id, args);
            break;
        case JavaType::Int:
            value = static_cast<int>(env->CallStaticIntMethodA(owner, id, args));
            break;
        case JavaType::Bool:
            value = env->CallStaticBooleanMethodA(owner, id, args) != JNI_FALSE;
            break;
        case JavaType::Float:
            value = static_cast<float>(env->CallStaticFloatMethodA(owner, id, args));
            break;
        case JavaType::String: {
            LocalRef text(env, env->CallStaticObjectMethodA(owner, id, args));
            // After a throw the returned reference means nothing and string calls are not allowed,
            // so the conversion is skipped.
            if (!env->ExceptionCheck()) value = javaStringToUtf8(env, static_cast<jstring>(text.get()));
            break;
        }
    }
    // One check serves all the kinds: a primitive result alone cannot tell a real 0 from a throw.
    if (env->ExceptionCheck()) return std::nullopt;
    return value;
}
}  // namespace

JNIEnv* JniBackend::env() const {
    JNIEnv* env = nullptr;
    // A null _vm takes the same error path as a failed GetEnv.
    jint status = _vm ? _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) : JNI_ERR;
    // Only a detached thread is attached; as a daemon it does not hold up the JVM's shutdown.
    // Nothing here detaches it again.
    if (status == JNI_EDETACHED)
        status = _vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr);
    if (status != JNI_OK || !env) {
        Log::error(kTag, "no JNI environment for this thread (status %d)", static_cast<int>(status));
        return nullptr;
    }
    return env;
}

bool JniBackend::hasStaticMethod(const std::string& className, const std::string& method,
                                 const std::string& signature) {
    JNIEnv* env = this->env();
    if (!env) return false;
    LocalRef owner(env, findClass(env, className));
    // GetStaticMethodID initializes the class, so even this query can run Java static
    // initializers.
    return owner.get() && findStaticMethod(env, static_cast<jclass>(owner.get()), method, signature);
}

JavaValue JniBackend::callStatic(const std::string& className, const std::string& method,
                                 const std::string& signature, const std::vector<JavaValue>& arguments) {
    std::optional<JavaSignature> parsed = JavaSignature::parse(signature);
    JNIEnv* env = this->env();
    if (!parsed || !env) return 0;
    // Used for each failure from here on: a signature ending in Z gives false, one ending in a
    // String gives "".
    const JavaValue fallback = defaultOf(parsed->result);
    LocalRef owner(env, findClass(env, className));
    jclass ownerClass = static_cast<jclass>(owner.get());
    jmethodID id = ownerClass ? findStaticMethod(env, ownerClass, method, signature) : nullptr;
    if (!id) return fallback;

    // Each slot is filled by the kind the value carries, not by the signature, so the two must
    // already agree: the JVM reads the union as the signature says.
    std::vector<jvalue> args(arguments.size());
    // Keeps the argument strings referenced until the call is over. LocalRef can be neither copied
    // nor moved, so the growing vector holds pointers to them.
    std::vector<std::unique_ptr<LocalRef>> strings;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const JavaValue& value = arguments[i];
        if (const int* n = std::get_if<int>(&value))
            args[i].i = *n;
        else if (const bool* b = std::get_if<bool>(&value))
            args[i].z = *b ? JNI_TRUE : JNI_FALSE;
        else if (const float* x = std::get_if<float>(&value))
            args[i].f = *x;
        else {
            jstring text = newJavaString(env, std::get<std::string>(value));
            if (!text) {
                Log::error(kTag, "%s.%s %s: an argument string cannot be made; not called", className.c_str(),
                           method.c_str(), signature.c_str());
                return fallback;
            }
            strings.push_back(std::make_unique<LocalRef>(env, text));
            args[i].l = text;
        }
    }
    std::optional<JavaValue> result = invoke(env, ownerClass, id, parsed->result, args.data());
    if (!result) {
        // Taking the exception also clears it, so the caller gets the environment back with
        // nothing pending.
        std::string what = takeException(env);
        Log::error(kTag, "%s.%s %s threw %s", className.c_str(), method.c_str(), signature.c_str(),
                   what.c_str());
        return fallback;
    }
    return *result;
}

}  // namespace engine
