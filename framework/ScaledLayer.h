// framework/ScaledLayer.h: pro::ScaledLayer, a layer that lets chosen parts of a stretched screen keep their
// proportions.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

namespace pro {

/// 0 no change; 1 keep proportions at the smaller of the two screen scales (the part fits inside its
/// stretched area); 2 at the larger (the part fills it).
enum class ScaleMode : int32_t { None = 0, Fit = 1, Fill = 2 };
/// Where a part whose vertical stretch is undone stays: 0 y unchanged, 1 its distance from the top edge
/// scaled, 2 its distance from the bottom edge scaled.
enum class VerticalAnchor : int32_t { None = 0, Top = 1, Bottom = 2 };
/// As VerticalAnchor for the horizontal stretch: 0 x unchanged, 1 right edge, 2 left edge.
enum class HorizontalAnchor : int32_t { None = 0, Right = 1, Left = 2 };

/// The app stretches its 1280 x 720 design area to the screen on both axes independently; a part added
/// through addChildLayout (or scaled by adjustNodeScale) undoes the stretch on one axis so it shows in
/// its design proportions, re-anchored to an edge. The screen measures are taken once per run, by the
/// first screen that sets up (initValues).
class ScaledLayer : public engine::Layer {
public:
    static engine::Size _screenSize;  ///< the window's frame size in pixels
    static engine::Size _designSize;  ///< the design resolution
    static float _scaleX;             ///< screen width / design width
    static float _scaleY;             ///< screen height / design height
    static float _rateYX;             ///< _scaleY / _scaleX; 0 until computed

    static ScaledLayer* create();

    /// Computes the statics from the director's window view when they are not computed yet. Without a
    /// window view (or with an empty frame or design size) they stay uncomputed and a later call tries again.
    static void initValues();

    /// Adds `node` at (0, 0) inside a new container placed at `designPosition` (z-order `z`) whose scale
    /// undoes the stretch on one axis for `mode`, re-anchoring the position to the given edges. Nothing
    /// happens for a null node.
    void addChildLayout(engine::Node* node, ScaleMode mode, engine::Vec2 designPosition,
                        VerticalAnchor vAnchor, HorizontalAnchor hAnchor, int z);
    /// Multiplies the node's own scale so that it shows in its design proportions for `mode`. Nothing
    /// happens for a null node.
    static void adjustNodeScale(engine::Node* node, ScaleMode mode);

protected:
    ScaledLayer() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    /// _rateYX, or 1 (no correction) while the screen is not measured.
    static float rate();
};

}  // namespace pro
