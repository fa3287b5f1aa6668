// engine/render/detail/DrawList.cpp: recording, z ordering and batching of a frame's draws.
#include "engine/render/detail/DrawList.h"

#include <algorithm>
#include <numeric>

namespace engine::detail {

// Records a frame's quads, strips and stencil steps as entries over one shared vertex array, then
// turns them into ordered batches. Draws are merged twice: appendDraw extends the last entry while
// recording, and build joins steps that become neighbours after sorting. Clearing empties the
// entries, vertices and z flag together, because entries index the vertices and the flag compares
// against the first entry.
void DrawList::clear() {
    _entries.clear();
    _vertices.clear();
    _hasGlobalZ = false;
}

Vertex* DrawList::appendDraw(float globalZ, DrawState state, std::size_t vertexCount) {
    // Comparing with the first entry alone is enough: if no entry differs from it, all share one z
    // and build can keep call order.
    if (!_entries.empty() && _entries.front().globalZ != globalZ) _hasGlobalZ = true;
    const auto first = static_cast<uint32_t>(_vertices.size());
    _vertices.resize(_vertices.size() + vertexCount);
    // A draw that continues the previous one (same z and state) extends it rather than adding an entry.
    Entry* last = _entries.empty() ? nullptr : &_entries.back();
    // A stencil step as last entry prevents merging, so draws on either side of a mask change stay
    // apart.
    if (last && last->step.kind == StepKind::Draw && last->globalZ == globalZ && last->step.state == state) {
        last->step.count += static_cast<uint32_t>(vertexCount);
    } else {
        Entry entry;
        entry.globalZ = globalZ;
        entry.step.state = state;
        entry.step.first = first;
        entry.step.count = static_cast<uint32_t>(vertexCount);
        _entries.push_back(entry);
    }
    // The pointer is good only until the next append, which may reallocate the array; callers fill
    // all vertexCount slots at once.
    return _vertices.data() + first;
}

void DrawList::addQuads(float globalZ, DrawState state, const Quad* quads, std::size_t count) {
    if (!quads || count == 0) return;
    Vertex* out = appendDraw(globalZ, state, count * 6);
    for (std::size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        *out++ = q.bl, *out++ = q.br, *out++ = q.tl;
        *out++ = q.tl, *out++ = q.br, *out++ = q.tr;
    }
}

void DrawList::addTriangleStrip(float globalZ, DrawState state, const Vertex* vertices, std::size_t count) {
    if (!vertices || count < 3) return;
    Vertex* out = appendDraw(globalZ, state, (count - 2) * 3);
    // Each vertex starts a triangle with the two after it: 5 vertices give 3 triangles, 012, 123
    // and 234, hence the 9 slots reserved above.
    for (std::size_t i = 0; i + 2 < count; ++i) {
        *out++ = vertices[i], *out++ = vertices[i + 1], *out++ = vertices[i + 2];
    }
}

void DrawList::addStencilStep(float globalZ, StepKind kind, bool inverted, float alphaThreshold) {
    // Stencil steps are sorted like draws, so one keeps its place only among entries with its own
    // z.
    if (!_entries.empty() && _entries.front().globalZ != globalZ) _hasGlobalZ = true;
    Entry entry;
    entry.globalZ = globalZ;
    entry.step.kind = kind;
    entry.step.inverted = inverted;
    entry.step.alphaThreshold = alphaThreshold;
    _entries.push_back(entry);
}

void DrawList::build(std::vector<Step>& steps, std::vector<Vertex>& vertices) const {
    steps.clear();
    vertices.clear();
    vertices.reserve(_vertices.size());
    _order.resize(_entries.size());
    std::iota(_order.begin(), _order.end(), 0u);
    if (_hasGlobalZ) {
        // Ties keep call order through the index, so the sort is stable without stable_sort's buffer.
        std::sort(_order.begin(), _order.end(), [this](uint32_t a, uint32_t b) {
            const float za = _entries[a].globalZ, zb = _entries[b].globalZ;
            return za < zb || (za == zb && a < b);
        });
    }
    for (uint32_t index : _order) {
        const Step& recorded = _entries[index].step;
        if (recorded.kind != StepKind::Draw) {
            steps.push_back(recorded);
            continue;
        }
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), _vertices.begin() + recorded.first,
                        _vertices.begin() + recorded.first + recorded.count);
        // Vertices were just appended contiguously, so raising the count covers them. Same-state
        // draws recorded at z 0, 1, 0 are visited as 0, 2, 1 and become one batch.
        if (!steps.empty() && steps.back().kind == StepKind::Draw && steps.back().state == recorded.state) {
            steps.back().count += recorded.count;
        } else {
            Step step = recorded;
            step.first = first;
            steps.push_back(step);
        }
    }
}

}  // namespace engine::detail
