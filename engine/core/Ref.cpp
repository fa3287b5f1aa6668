// engine/core/Ref.cpp: reference counting and the release pool.
#include "engine/core/Ref.h"

#include <atomic>
#include <cassert>

namespace engine {
namespace {
std::atomic<long> g_liveObjects{0};
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

Ref::Ref() { ++g_liveObjects; }
Ref::~Ref() { --g_liveObjects; }

void Ref::retain() {
    assert(_referenceCount > 0);
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0);
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::add(this);
    return this;
}

long Ref::liveCount() { return g_liveObjects.load(); }

void ReleasePool::add(Ref* object) { pool().push_back(object); }

void ReleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others: those wait for the next drain.
    std::vector<Ref*> objects;
    objects.swap(pool());
    for (Ref* object : objects) object->release();
}

std::size_t ReleasePool::pendingCount() { return pool().size(); }

}  // namespace engine
