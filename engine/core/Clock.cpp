// engine/core/Clock.cpp: the injectable wall clock.
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {
namespace {
// Keeps the injected source in a function-local static, created on first use, and reads std::time
// whenever that source is empty.
std::function<int64_t()>& source() {
    static std::function<int64_t()> s;
    return s;
}
}  // namespace

int64_t Clock::nowSeconds() {
    if (source()) return source()();
    return static_cast<int64_t>(std::time(nullptr));
}

void Clock::setSource(std::function<int64_t()> s) { source() = std::move(s); }

}  // namespace engine
