// pieces/ObstacleEffects.h: what the obstacle pieces share: their effects at the piece, their sounds and
// named animations whose end always comes (at once when the picture lacks the animation).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"

class CandySprite;

namespace obstacle {

/// The piece's board layer plays `file` once at the piece (scale cell width / 122, z-order `zOrder`,
/// rotation 0); a file that does not load shows nothing.
void showEffect(const CandySprite* piece, const std::string& file, const std::string& animation = "",
                int zOrder = 0);
/// The same, with `done` run at the effect's end, or at once when nothing could be shown.
void showEffectThen(const CandySprite* piece, const std::string& file, float scale,
                    std::function<void()> done);
/// "<prefix><number>.csb".
std::string numbered(const char* prefix, int number);
void playSound(int number);
/// Plays the piece's named animation once and runs `done` at its end, or at once when the picture has no
/// such animation (so nothing waits for an end that never comes).
void playAnimThen(CandySprite* piece, const std::string& name, std::function<void()> done);
/// Scale of board art on the piece's board (cell width / 122).
float artScaleOf(const CandySprite* piece);

}  // namespace obstacle
