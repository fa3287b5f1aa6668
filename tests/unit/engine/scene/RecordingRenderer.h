// A renderer that records every draw call, so tests check geometry and colours without GL.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::testing {

// Turns each drawing or stencil call into one record and appends it to a list, in the order of the
// calls, for tests to read afterwards. Quads and vertices are copied, so the caller's arrays may
// go away, but textures are bare pointers that keep nothing alive. Which fields of a record mean
// something depends on its kind; the others keep their defaults. beginFrame() empties the list, so
// it holds one frame at most, and references into it end there.
struct DrawCall {
    enum class Kind { Quads, Strip, BeginStencil, BeginClippedContent, EndStencil };
    Kind kind = Kind::Quads;
    Texture* texture = nullptr;
    std::vector<Quad> quads;       // Kind::Quads
    std::vector<Vertex> vertices;  // Kind::Strip
    BlendMode blend = BlendMode::Normal;
    float globalZ = 0;
    bool inverted = false;     // Kind::BeginStencil
    float alphaThreshold = 1;  // Kind::BeginStencil
};

class RecordingRenderer : public Renderer {
public:
    // Drops the previous frame's records but lets the frame count go on; the size and the clear
    // colour are not recorded.
    void beginFrame(Size designSize, Color4B clearColor) override {
        calls.clear();
        ++frames;
    }
    void endFrame() override {}

    void drawQuads(Texture* texture, const Quad* quads, std::size_t count, BlendMode blend) override {
        DrawCall call = make(DrawCall::Kind::Quads);
        call.texture = texture;
        call.quads.assign(quads, quads + count);
        call.blend = blend;
        calls.push_back(call);
    }
    void drawTriangleStrip(Texture* texture, const Vertex* vertices, std::size_t count,
                           BlendMode blend) override {
        DrawCall call = make(DrawCall::Kind::Strip);
        call.texture = texture;
        call.vertices.assign(vertices, vertices + count);
        call.blend = blend;
        calls.push_back(call);
    }
    void beginStencil(bool inverted, float alphaThreshold) override {
        DrawCall call = make(DrawCall::Kind::BeginStencil);
        call.inverted = inverted;
        call.alphaThreshold = alphaThreshold;
        calls.push_back(call);
    }
    void beginClippedContent() override { calls.push_back(make(DrawCall::Kind::BeginClippedContent)); }
    void endStencil() override { calls.push_back(make(DrawCall::Kind::EndStencil)); }

    /// Every quad drawn, in order.
    std::vector<Quad> allQuads() const {
        std::vector<Quad> quads;
        for (const DrawCall& call : calls) quads.insert(quads.end(), call.quads.begin(), call.quads.end());
        return quads;
    }
    // Shows how stencil steps and drawing interleave, without the geometry.
    std::vector<DrawCall::Kind> kinds() const {
        std::vector<DrawCall::Kind> result;
        for (const DrawCall& call : calls) result.push_back(call.kind);
        return result;
    }

    std::vector<DrawCall> calls;
    int frames = 0;

private:
    // Reads globalZ() at the moment of the call, so a later change does not alter records already
    // made.
    DrawCall make(DrawCall::Kind kind) const {
        DrawCall call;
        call.kind = kind;
        call.globalZ = globalZ();
        return call;
    }
};

}  // namespace engine::testing
