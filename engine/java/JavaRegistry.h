// engine/java/JavaRegistry.h: a Java backend made of C++ functions (what the desktop host fills).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/java/JavaBackend.h"

namespace engine {

/// Each method is a function registered under (class, name, signature). Lookups are exact: the same
/// name with another signature is another method, as in Java.
class JavaRegistry : public JavaBackend {
public:
    using Method = std::function<JavaValue(const std::vector<JavaValue>& arguments)>;

    /// Adds or replaces a method.
    void add(const std::string& className, const std::string& method, const std::string& signature,
             Method function);
    void remove(const std::string& className, const std::string& method, const std::string& signature);
    std::size_t size() const { return _methods.size(); }

    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) override;
    JavaValue callStatic(const std::string& className, const std::string& method,
                         const std::string& signature, const std::vector<JavaValue>& arguments) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, Method> _methods;
};

}  // namespace engine
