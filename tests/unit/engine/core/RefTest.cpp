// Reference counting and the end-of-frame release pool.
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

namespace {
struct Probe : engine::Ref {
    explicit Probe(bool* destroyed) : _destroyed(destroyed) {}
    ~Probe() override { *_destroyed = true; }
    bool init() { return true; }
    bool* _destroyed;
};
}  // namespace

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    bool a = false, b = false;
    auto* kept = engine::createWithInit(new Probe(&b));
    engine::createWithInit(new Probe(&a));
    kept->retain();
    engine::ReleasePool::drain();
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    kept->release();
    EXPECT_TRUE(b);
}

TEST(Ref, RefPtrKeepsObjectAliveAcrossDrain) {
    bool destroyed = false;
    engine::RefPtr<Probe> held = engine::createWithInit(new Probe(&destroyed));
    engine::ReleasePool::drain();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(held->referenceCount(), 1);
    held.reset();
    EXPECT_TRUE(destroyed);
}

TEST(Ref, LiveCountReturnsToStart) {
    long start = engine::Ref::liveCount();
    bool destroyed = false;
    engine::createWithInit(new Probe(&destroyed));
    EXPECT_EQ(engine::Ref::liveCount(), start + 1);
    engine::ReleasePool::drain();
    EXPECT_EQ(engine::Ref::liveCount(), start);
}
