// host/ScriptFiber.cpp: the fiber's stack (mapped, with a guard page) and the switches in and out of it.
#include "host/ScriptFiber.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ROOMVISTA_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROOMVISTA_FIBER_ASAN 1
#endif
#endif
#ifdef ROOMVISTA_FIBER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

struct ScriptFiber::State {
    std::function<void()> body;
    ucontext_t caller{};
    ucontext_t self{};
    void* mapping = nullptr;  // guard page, then the stack
    std::size_t mappingBytes = 0;
    void* stackBottom = nullptr;
    std::size_t stackBytes = 0;
    bool started = false;
    bool finished = false;
    bool running = false;
    std::exception_ptr error;
    // AddressSanitizer's view of the two stacks, so it follows the switches.
    void* callerFakeStack = nullptr;
    void* fiberFakeStack = nullptr;
    const void* callerBottom = nullptr;
    std::size_t callerBytes = 0;
};

namespace {

// The sanitizer is told before each switch which stack comes next, and after it which one was left.
void beginSwitch([[maybe_unused]] void** fakeStack, [[maybe_unused]] const void* bottom,
                 [[maybe_unused]] std::size_t bytes) {
#ifdef ROOMVISTA_FIBER_ASAN
    __sanitizer_start_switch_fiber(fakeStack, bottom, bytes);
#endif
}

void endSwitch([[maybe_unused]] void* fakeStack, [[maybe_unused]] const void** oldBottom,
               [[maybe_unused]] std::size_t* oldBytes) {
#ifdef ROOMVISTA_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, oldBottom, oldBytes);
#endif
}

}  // namespace

// makecontext passes int arguments only: the state's address arrives in two halves.
void ScriptFiber::entry(unsigned high, unsigned low) {
    auto* state = reinterpret_cast<State*>((static_cast<uintptr_t>(high) << 32) | low);
    endSwitch(nullptr, &state->callerBottom, &state->callerBytes);
    try {
        state->body();
    } catch (...) {
        state->error = std::current_exception();
    }
    state->finished = true;
    state->running = false;
    beginSwitch(nullptr, state->callerBottom, state->callerBytes);  // this stack is done with
    swapcontext(&state->self, &state->caller);                      // never comes back
}

ScriptFiber::ScriptFiber(std::function<void()> body, std::size_t stackBytes)
    : _state(std::make_unique<State>()) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    stackBytes = (stackBytes + page - 1) / page * page;
    void* mapping = mmap(nullptr, stackBytes + page, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();
    mprotect(mapping, page, PROT_NONE);  // an overflow faults here instead of writing over other memory
    State& s = *_state;
    s.body = std::move(body);
    s.mapping = mapping;
    s.mappingBytes = stackBytes + page;
    s.stackBottom = static_cast<char*>(mapping) + page;
    s.stackBytes = stackBytes;
    getcontext(&s.self);
    s.self.uc_stack.ss_sp = s.stackBottom;
    s.self.uc_stack.ss_size = s.stackBytes;
    s.self.uc_link = nullptr;
    const auto address = reinterpret_cast<uintptr_t>(_state.get());
    makecontext(&s.self, reinterpret_cast<void (*)()>(&ScriptFiber::entry), 2,
                static_cast<unsigned>(address >> 32), static_cast<unsigned>(address & 0xffffffffu));
}

ScriptFiber::~ScriptFiber() {
    munmap(_state->mapping, _state->mappingBytes);
}

void ScriptFiber::resume() {
    State& s = *_state;
    if (s.finished || s.running) return;
    s.started = true;
    s.running = true;
    beginSwitch(&s.callerFakeStack, s.stackBottom, s.stackBytes);
    swapcontext(&s.caller, &s.self);
    endSwitch(s.callerFakeStack, nullptr, nullptr);
}

void ScriptFiber::suspend() {
    State& s = *_state;
    if (!s.running) return;
    s.running = false;
    beginSwitch(&s.fiberFakeStack, s.callerBottom, s.callerBytes);
    swapcontext(&s.self, &s.caller);
    endSwitch(s.fiberFakeStack, &s.callerBottom, &s.callerBytes);
    s.running = true;
}

bool ScriptFiber::isStarted() const {
    return _state->started;
}
bool ScriptFiber::isFinished() const {
    return _state->finished;
}
bool ScriptFiber::isRunning() const {
    return _state->running;
}
std::exception_ptr ScriptFiber::error() const {
    return _state->error;
}
