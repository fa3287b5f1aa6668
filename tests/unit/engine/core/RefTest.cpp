// Reference counting and the end-of-frame release pool.
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

namespace {
// Follows objects from creation to destruction through a probe that sets a caller's flag in its
// destructor, so the flag must outlive the probe. Creation hands the first reference to the
// release pool, and the tests check who still holds the object before and after a drain.
struct Probe : engine::Ref {
    explicit Probe(bool* destroyed, bool accepts = true) : _destroyed(destroyed), _accepts(accepts) {}
    ~Probe() override { *_destroyed = true; }
    bool init() { return _accepts; }
    bool* _destroyed;
    bool _accepts;
};
}  // namespace

TEST(Ref, CreateWithInitAutoreleasesOnSuccessAndFreesAtOnceOnFailure) {
    struct Case {
        const char* what;
        bool accepts;
        bool initAlreadyRun;  // the form that takes an init result
    };
    for (const Case& c : {Case{"init accepts", true, false}, Case{"init refuses", false, false},
                          Case{"result true", true, true}, Case{"result false", false, true}}) {
        SCOPED_TRACE(c.what);
        bool destroyed = false;
        auto* probe = new Probe(&destroyed, c.accepts);
        // Taken before creation, so the check below sees only what this case adds to the pool.
        std::size_t pending = engine::ReleasePool::pendingCount();
        Probe* made =
            c.initAlreadyRun ? engine::createWithInit(probe, probe->init()) : engine::createWithInit(probe);
        EXPECT_EQ(made, c.accepts ? probe : nullptr);
        // A refused object is gone before the drain and never enters the pool.
        EXPECT_EQ(destroyed, !c.accepts);
        EXPECT_EQ(engine::ReleasePool::pendingCount(), pending + (c.accepts ? 1 : 0));
        engine::ReleasePool::drain();
        EXPECT_TRUE(destroyed);
    }
    // A null object gives null in both forms, even when the init result passed is true.
    EXPECT_EQ(engine::createWithInit(static_cast<Probe*>(nullptr)), nullptr);
    EXPECT_EQ(engine::createWithInit(static_cast<Probe*>(nullptr), true), nullptr);
}

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    bool a = false, b = false;
    auto* kept = engine::createWithInit(new Probe(&b));
    engine::createWithInit(new Probe(&a));
    // Two references now: the drain drops the pool's, and the release() below drops the last.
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
    // Only the RefPtr's own reference is left once the pool has dropped its one.
    EXPECT_EQ(held->referenceCount(), 1);
    held.reset();
    EXPECT_TRUE(destroyed);
}

TEST(Ref, LiveCountReturnsToStart) {
    long start = engine::Ref::liveCount();
    bool destroyed = false;
    engine::createWithInit(new Probe(&destroyed));
    // The result is not kept, but the pool holds the object until the drain.
    EXPECT_EQ(engine::Ref::liveCount(), start + 1);
    engine::ReleasePool::drain();
    EXPECT_EQ(engine::Ref::liveCount(), start);
}
