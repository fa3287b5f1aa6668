// pieces/TimebombCandySprite.cpp: the timebomb's countdown, its bang that fails the level, and its explosion.
#include <utility>

#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "match/Board.h"
#include "match/Level.h"
#include "pieces/ColorCandySprite.h"
#include "pieces/ObstacleEffects.h"

namespace {
constexpr int kStepSound = 72;
constexpr int kExplodeSound = 71;
constexpr int kUrgentFrom = 3;
constexpr const char* kBang = "effects/timebomb_bang.csb";
}  // namespace

bool TimebombCandySprite::updateTime() {
    if (kind.param <= 0) return false;
    --kind.param;
    updateText();
    return kind.param > 0;
}

void TimebombCandySprite::updateText() {
    obstacle::playSound(kStepSound);
    const int count = kind.param;
    obstacle::playAnimThen(this, "step", [this, count] {
        if (_timeText) _timeText->setString(pro::Util::getString(count));
        if (count <= kUrgentFrom) playAnim("urgent", true, nullptr);
    });
    if (count > 0 || !board) return;
    // The bang holds the board until it ends; then the next quiet frame fails the level.
    Board* home = board;
    ++home->_busyCount;
    obstacle::showEffectThen(this, kBang, 1, [home] {
        --home->_busyCount;
        if (home->_level) home->_level->_isFailed = true;
    });
}

float TimebombCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) {
    obstacle::showEffect(this, getTimebombExplosionFile(kind.color));
    obstacle::playSound(kExplodeSound);
    ColorCandySprite::destroyByFunction(uid, reason, toGoal, false);
    return 0.13f;
}
