// match/LevelPieces.cpp: the running level's choice of new pieces: initial pieces, candy-source pieces and
// their colours, and the release of queued drops.
#include "match/Level.h"

#include <algorithm>
#include <array>

#include "framework/Math.h"
#include "match/GameState.h"

namespace {

/// One draw from the level colours that differ from both a and b; when none does, from all level colours;
/// with no colours, None without a draw. So the choice never loops, whatever colours the level has.
CandyColor drawColorOtherThan(const LevelInfo& level, CandyColor a, CandyColor b) {
    int count = std::min(std::max(level.colorCount, 0), kCandyColorCount);
    if (count == 0) return CandyColor::None;
    std::array<CandyColor, kCandyColorCount> candidates{};
    int candidateCount = 0;
    for (int i = 0; i < count; ++i) {
        if (level.colors[i] != a && level.colors[i] != b) candidates[candidateCount++] = level.colors[i];
    }
    if (candidateCount == 0) return level.colors[pro::Math::random(count)];
    return candidates[pro::Math::random(candidateCount)];
}

}  // namespace

CandyKind Level::getInitCandyKind(pro::IntVec2 pos, CandyColor up, CandyColor left) {
    if (!isInGrid(pos)) return CandyKind{};
    const InitCandyInfo& info = initCandies[pos.x][pos.y];
    CandyKind kind{getCandyType(info.id), info.color, info.param};
    bool takesRandomColor = kind.type == CandyType::Color || kind.type == CandyType::Timebomb;
    if (takesRandomColor && kind.color == CandyColor::None) kind.color = drawColorOtherThan(*this, up, left);

    // A drop, or a drop baker's master cell, placed from the start takes its drops out of the queue and
    // withdraws the allowance until a drop is collected.
    if (kind.type == CandyType::Drop) {
        removeFirstPendingDrop();
        _dropAllowance = 0;
    } else if (kind.type == CandyType::Dropbaker && (kind.param == 1 || kind.param == 5)) {
        removeFirstPendingDrop();
        if (kind.param == 5) removeFirstPendingDrop();
        _dropAllowance = 0;
    }
    return kind;
}

CandyKind Level::generateNewCandy(bool noDrop, CandyColor a, CandyColor b) {
    if (!noDrop && _dropAllowance > 0 && !_pendingDrops.empty() && pro::Math::random(3) == 1) {
        int at = pro::Math::random(_pendingDrops.count());
        CandyType drop = _pendingDrops[at];
        _pendingDrops.removeAt(at);
        --_dropAllowance;
        return CandyKind{drop, CandyColor::None, 0};
    }
    if (colorCount <= 0) return CandyKind{};
    if (GameState::_isBonusTime) {
        return CandyKind{CandyType::Color, static_cast<CandyColor>(1 + pro::Math::random(kCandyColorCount)),
                         0};
    }
    return CandyKind{CandyType::Color, drawColorOtherThan(*this, a, b), 0};
}

CandyColor Level::getRandomColor() const {
    int count = std::min(std::max(colorCount, 0), kCandyColorCount);
    if (count == 0) return CandyColor::None;
    return colors[pro::Math::random(count)];
}

CandyColor Level::generateNewColor(CandyColor a, CandyColor b) const {
    return drawColorOtherThan(*this, a, b);
}

void Level::removeFirstPendingDrop() {
    _pendingDrops.removeAt(_pendingDrops.indexOf(CandyType::Drop));
}
