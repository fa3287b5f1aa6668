// engine/render/detail/DrawList.h: one frame's draws and stencil steps, sorted by global z and batched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::detail {

/// What must match for two draws to share one draw call.
struct DrawState {
    uint32_t texture = 0;  // GL texture name
    bool premultiplied = false;
    BlendMode blend = BlendMode::Normal;
    constexpr bool operator==(const DrawState&) const = default;
};

enum class StepKind : uint8_t { Draw, BeginStencil, BeginClippedContent, EndStencil };

/// One unit of GPU work after sorting: a batch of triangles, or a stencil change.
struct Step {
    StepKind kind = StepKind::Draw;
    DrawState state;           // Draw
    uint32_t first = 0;        // Draw: first vertex in the built vertex array
    uint32_t count = 0;        // Draw: vertex count, a multiple of 3
    bool inverted = false;     // BeginStencil
    float alphaThreshold = 1;  // BeginStencil
};

/// Records a frame in call order, each entry tagged with the global z current at the call. `build`
/// orders the entries by global z (stable: equal z keeps call order), lays the vertices out in that
/// order and merges neighbouring draws with equal state into one batch. Everything becomes plain
/// triangles, so quads and strips with the same texture and blend share a batch. Buffers keep their
/// room from frame to frame: a frame no larger than an earlier one allocates nothing.
class DrawList {
public:
    void clear();
    void addQuads(float globalZ, DrawState state, const Quad* quads, std::size_t count);
    /// Strips of fewer than 3 vertices draw nothing.
    void addTriangleStrip(float globalZ, DrawState state, const Vertex* vertices, std::size_t count);
    void addStencilStep(float globalZ, StepKind kind, bool inverted = false, float alphaThreshold = 1);

    void build(std::vector<Step>& steps, std::vector<Vertex>& vertices) const;
    bool isEmpty() const { return _entries.empty(); }

private:
    struct Entry {
        float globalZ = 0;
        Step step;  // first/count index _vertices while recording
    };
    Vertex* appendDraw(float globalZ, DrawState state, std::size_t vertexCount);

    std::vector<Entry> _entries;
    std::vector<Vertex> _vertices;
    mutable std::vector<uint32_t> _order;  // build's entry order, kept so a steady frame allocates nothing
    bool _hasGlobalZ = false;  // some entry has a z other than the first's: build must sort
};

}  // namespace engine::detail
