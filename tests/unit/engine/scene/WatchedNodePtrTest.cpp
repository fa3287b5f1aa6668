// engine::WatchedNodePtr: a handle held across frames reads none once its node is destroyed.
#include "engine/scene/WatchedNodePtr.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace {

TEST(WatchedNodePtr, ReadsNoneOnceItsNodeIsDestroyed) {
    engine::WatchedNodePtr<engine::Layer> watched;
    engine::RefPtr<engine::Layer> first = engine::Layer::create();
    engine::RefPtr<engine::Layer> second = engine::Layer::create();
    watched = first.get();
    EXPECT_EQ(watched.get(), first.get());
    first.reset();
    engine::ReleasePool::drain();
    EXPECT_EQ(watched.get(), nullptr);

    watched = second.get();
    engine::RefPtr<engine::Layer> third = engine::Layer::create();
    watched = third.get();
    second.reset();  // a node watched before no longer clears the pointer
    engine::ReleasePool::drain();
    EXPECT_EQ(watched.get(), third.get());
    watched = nullptr;
    third.reset();
    engine::ReleasePool::drain();
    EXPECT_EQ(watched.get(), nullptr);
}

}  // namespace
