// engine/core/Ref.h: intrusive reference counting, the end-of-frame release pool and a retaining pointer.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Base of every reference-counted engine object (nodes, actions, textures, timelines).
/// A new object has one reference, owned by whoever called `new`; `autorelease()` hands that reference to
/// the release pool, which drops it at the end of the current frame. `create()` functions return
/// autoreleased objects, so a caller that wants to keep one retains it (or holds it in a `RefPtr`).
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    /// Drops one reference; deletes the object when the count reaches 0.
    void release();
    /// Queues one release for the end of the frame; returns this for chaining.
    Ref* autorelease();
    int referenceCount() const { return _referenceCount; }

    /// Live reference-counted objects in the process (all types); for leak checks in tests.
    static long liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    int _referenceCount = 1;
};

/// The release pool: `drain()` runs once per frame after everything else (see Director).
class ReleasePool {
public:
    static void add(Ref* object);
    /// Releases every object queued so far; objects queued while draining wait for the next drain.
    static void drain();
    static std::size_t pendingCount();
};

/// A retaining smart pointer for reference-counted objects.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) {
        if (_object) _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(const RefPtr& other) {
        RefPtr copy(other);
        std::swap(_object, copy._object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) { return *this = RefPtr(object); }

    void reset() {
        if (_object) std::exchange(_object, nullptr)->release();
    }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const RefPtr& other) const = default;

private:
    T* _object = nullptr;
};

/// The last step of two-phase creation, for an object whose set-up already ran (an init with another
/// name, such as `initWithColor`): autoreleases and returns `object` when `initialised`, else releases it
/// and returns nullptr. A bool argument always means this form, so no `init(bool)` goes through here.
template <typename T>
T* createWithInit(T* object, bool initialised) {
    if (object && initialised) {
        object->autorelease();
        return object;
    }
    if (object) object->release();
    return nullptr;
}

/// Two-phase creation shared by every type made by a static `create`: allocate without throwing, then
/// `object->init(args...)`, then autorelease. Returns nullptr (and deletes the object) when `init` fails
/// or the allocation gave none. A class whose `init` is not public befriends this template.
template <typename T, typename... Args>
T* createWithInit(T* object, Args&&... args) {
    return createWithInit(object, object && object->init(std::forward<Args>(args)...));
}

}  // namespace engine
