// match/BoardGeometry.h: the board geometry shared by board, piece and layer code: the layer's place on
// screen, the cell size and the seven tint colours indexed by CandyColor.
#pragma once

#include <array>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "match/CandyKind.h"

/// Design point at which the level screen places the board layer: the centre of the 1280 x 720 screen.
inline const engine::Vec2 gMatchCenterPos{640, 360};
/// One board cell in points; art drawn for 122-point cells is scaled by cell width / 122.
inline const engine::Size gMatchDefCellSize{75, 75};
constexpr float kArtCellSize = 122;

/// White, red, yellow, green, blue, magenta, cyan.
inline constexpr std::array<engine::Color3B, 7> gCandyColors{
    {{255, 255, 255}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}}};

/// The tint of a colour; white for 0 and for any value outside the table (a colour code above 6).
constexpr engine::Color3B candyTint(CandyColor color) {
    int index = static_cast<int>(color);
    return index >= 0 && index < static_cast<int>(gCandyColors.size()) ? gCandyColors[index]
                                                                       : gCandyColors[0];
}

/// Scale of art drawn for 122-point cells on a cell of `cellSize`.
inline float artScale(engine::Size cellSize) {
    return cellSize.width / kArtCellSize;
}
