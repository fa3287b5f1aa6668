// tests/unit/engine/render/DrawListAllocationTest.cpp: a steady frame, recorded and built again, allocates
// nothing, and its order and batches stay those of the first time.
#include "engine/render/detail/DrawList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "tests/unit/engine/render/GlTestContext.h"

// Under AddressSanitizer the sanitizer owns operator new and delete: replacing them here would mismatch
// the allocations of libraries loaded into this program (Mesa's), so the count is not taken there.
#if defined(__SANITIZE_ADDRESS__)
#define ROOMVISTA_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROOMVISTA_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef ROOMVISTA_COUNTS_ALLOCATIONS
#define ROOMVISTA_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

#if ROOMVISTA_COUNTS_ALLOCATIONS
// Counts the allocations made while g_counting is on (this test program only).
void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

namespace engine::detail {
namespace {

/// A frame of 60 quads over three textures and three z levels, with a clip in the middle.
void recordFrame(DrawList& list) {
    list.clear();
    for (int i = 0; i < 60; ++i) {
        Quad quad = test::rectQuad(Rect(float(i), 0, 10, 10));
        list.addQuads(float(i % 3), DrawState{uint32_t(1 + i % 3), false, BlendMode::Normal}, &quad, 1);
        if (i == 30) list.addStencilStep(1, StepKind::BeginStencil);
        if (i == 40) list.addStencilStep(1, StepKind::EndStencil);
    }
}

TEST(DrawList, ASteadyFrameBuiltAgainAllocatesNothingAndComesOutTheSame) {
    if (!ROOMVISTA_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    DrawList list;
    std::vector<Step> steps;
    std::vector<Vertex> vertices;
    recordFrame(list);
    list.build(steps, vertices);
    const std::vector<Step> firstSteps = steps;
    const std::size_t firstVertices = vertices.size();

    g_allocations = 0;
    g_counting = true;
    recordFrame(list);
    list.build(steps, vertices);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);

    ASSERT_EQ(steps.size(), firstSteps.size());
    EXPECT_EQ(vertices.size(), firstVertices);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].kind, firstSteps[i].kind) << i;
        EXPECT_EQ(steps[i].first, firstSteps[i].first) << i;
        EXPECT_EQ(steps[i].count, firstSteps[i].count) << i;
    }
    // Equal z keeps call order: the z 0 draws (textures 1) come first, in one batch.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].state.texture, 1u);
    EXPECT_EQ(steps[0].count, 20u * 6);
}

}  // namespace
}  // namespace engine::detail
