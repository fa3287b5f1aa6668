// engine/java/JavaBackend.h: the seam to the Java side: a JNI backend, or the desktop's registry.
#pragma once

#include <string>
#include <vector>

#include "engine/java/JavaValue.h"

namespace engine {

/// Static methods named by class ("org/lumenforge/cpp/AppActivity"), name and JNI signature. The Java
/// facade checks arguments against the signature before it calls, so backends receive only matching
/// calls. Main thread only.
class JavaBackend {
public:
    virtual ~JavaBackend() = default;

    virtual bool hasStaticMethod(const std::string& className, const std::string& method,
                                 const std::string& signature) = 0;
    /// Calls a method that hasStaticMethod found; the result of a void method is ignored.
    virtual JavaValue callStatic(const std::string& className, const std::string& method,
                                 const std::string& signature, const std::vector<JavaValue>& arguments) = 0;
};

}  // namespace engine
