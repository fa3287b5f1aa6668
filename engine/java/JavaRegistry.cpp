// engine/java/JavaRegistry.cpp: registered C++ functions answering as Java static methods.
#include "engine/java/JavaRegistry.h"

#include <utility>

namespace engine {

// Holds C++ functions in one map keyed by class, method name and signature, and answers the
// backend interface from it. hasStaticMethod and callStatic do the same lookup, so a call after a
// successful query runs the function that was found.
void JavaRegistry::add(const std::string& className, const std::string& method, const std::string& signature,
                       Method function) {
    _methods[{className, method, signature}] = std::move(function);
}

void JavaRegistry::remove(const std::string& className, const std::string& method,
                          const std::string& signature) {
    _methods.erase({className, method, signature});
}

bool JavaRegistry::hasStaticMethod(const std::string& className, const std::string& method,
                                   const std::string& signature) {
    auto found = _methods.find({className, method, signature});
    // An entry holding an empty function counts as missing, since calling an empty std::function
    // would throw.
    return found != _methods.end() && found->second;
}

JavaValue JavaRegistry::callStatic(const std::string& className, const std::string& method,
                                   const std::string& signature, const std::vector<JavaValue>& arguments) {
    auto found = _methods.find({className, method, signature});
    // A missing method gives int 0 whatever result kind its signature names.
    if (found == _methods.end() || !found->second) return 0;
    return found->second(arguments);
}

}  // namespace engine
