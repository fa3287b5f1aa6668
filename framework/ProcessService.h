// framework/ProcessService.h: the base of a process-wide service, made on first use and deleted on request.
#pragma once

#include <atomic>

namespace pro {

/// The getInstance / destroyInstance pair every process-wide service of the game shares. `T` derives from
/// ProcessService<T>; a `T` whose constructor is private names ProcessService<T> a friend. getInstance
/// makes the one instance on first use (call it on the main thread); destroyInstance deletes it (at exit in
/// the application's order, and between tests) and the next getInstance makes a fresh one. The slot is
/// atomic so that another thread may ask hasInstance, or read the pointer, without a data race.
template <typename T>
class ProcessService {
public:
    static T* getInstance() {
        T* instance = _instance.load();
        if (!instance) {
            instance = new T();
            _instance.store(instance);
        }
        return instance;
    }
    /// Deletes the instance, if there is one, and clears the slot first, so the destructor sees none.
    static void destroyInstance() { delete _instance.exchange(nullptr); }
    /// Whether the instance exists now (getInstance would not have to make it).
    static bool hasInstance() { return _instance.load() != nullptr; }

    ProcessService(const ProcessService&) = delete;
    ProcessService& operator=(const ProcessService&) = delete;

protected:
    ProcessService() = default;
    ~ProcessService() = default;

    static inline std::atomic<T*> _instance{nullptr};
};

}  // namespace pro
