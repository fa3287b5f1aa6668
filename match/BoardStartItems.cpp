// match/BoardStartItems.cpp: the start items chosen before a level (bombs or line pieces, rainbows, double
// planes), placed one after another when play begins, and the single items a paid continue grants.
#include "match/Board.h"

#include <algorithm>
#include <utility>

#include "app/services/GameData.h"
#include "framework/Math.h"
#include "framework/SoundManager.h"
#include "match/BoardGeometry.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/CandySprite.h"

namespace {
constexpr const char* kSpawnEffect = "effects/spawn_start_item.csb";
constexpr const char* kSpawnAnimation = "spawn";
constexpr const char* kDoublePlanesEffect = "effects/play_double_planes.csb";
constexpr const char* kDoublePlanesAnimation = "play";
constexpr int kDoublePlanesSound = 25;
constexpr float kItemStepSeconds = 0.5f;  // item k of the list acts (k + 1) x 0.5 s after the start

/// The special a start item of type 1 or 2 makes: a rainbow, or a bomb (1/2) or a line piece (1/4 each).
ConvertType drawConvertType(BoosterType type) {
    if (type == BoosterType::StartItem2) return ConvertType::Rainbow;
    static constexpr int kPercents[3] = {50, 25, 25};
    static constexpr ConvertType kMade[3] = {ConvertType::Bomb, ConvertType::Vertical,
                                             ConvertType::Horizontal};
    return kMade[pro::Math::random(3, kPercents)];
}

/// A candidate drawn at random and taken from the list; none when the list is empty.
CandySprite* takeRandom(pro::List<CandySprite*>& candidates) {
    if (candidates.empty()) return nullptr;
    const int pick = pro::Math::random(candidates.count());
    CandySprite* piece = candidates[pick];
    candidates.removeAt(pick);
    return piece;
}
}  // namespace

int Board::getStartItemCandidates(pro::List<CandySprite*>& out) const {
    return getAliveCandies(
        [](Cell* cell, CandySprite* piece) {
            return piece && piece->kind.type == CandyType::Color && cell->_matchLocks == 0 &&
                   cell->_dropLocks == 0 && cell->_swapLocks == 0 && cell->_hideLocks == 0;
        },
        out, false);
}

bool Board::applyStartItems(std::function<void()> done) {
    pro::List<BoosterType> items = takeChosenStartItems();
    pro::List<CandySprite*> candidates;
    getStartItemCandidates(candidates);
    if (candidates.empty() && !items.empty()) {
        // Double planes need no piece; the other items have nowhere to go.
        const bool planes = items[items.count() - 1] == BoosterType::StartItem3;
        items.clear();
        if (planes) items.add(BoosterType::StartItem3);
    }
    if (items.count() == 3 && candidates.count() == 1) items.removeAt(1);
    if (items.empty()) {
        if (done) done();
        return false;
    }
    scheduleStartItems(items, candidates, std::move(done));
    return true;
}

pro::List<BoosterType> Board::takeChosenStartItems() {
    pro::List<BoosterType> items;
    if (!_level) return items;
    const auto& flags = _level->_startItemFlags;
    if (std::find(flags.begin(), flags.end(), true) == flags.end()) return items;
    const GameData* data = GameData::getInstance();
    const BoosterManager* catalogue = BoosterManager::getInstance();
    for (int k = 0; k < Level::kStartItemSlots; ++k) {
        const BoosterType type = catalogue->getStartItemType(k);
        if (flags[k] && data->getBoosterCount(type) >= 1) items.add(type);
    }
    _level->clearItemFlags();
    return items;
}

void Board::scheduleStartItems(const pro::List<BoosterType>& items, pro::List<CandySprite*>& candidates,
                               std::function<void()> done) {
    // An item is spent only when it is placed: one that finds no piece left costs nothing, and the start
    // goes on at the time it would have acted.
    GameData* data = GameData::getInstance();
    const int last = items.count() - 1;
    for (int k = 0; k <= last; ++k) {
        const BoosterType type = items[k];
        const float delaySeconds = float(k + 1) * kItemStepSeconds;
        std::function<void()> end = k == last ? done : nullptr;
        if (type == BoosterType::StartItem3) {
            data->decBoosterCount(type);
            if (_level) _level->_doublePlanes = true;
            _timers.after(delaySeconds, [this, end] {
                pro::SoundManager::playEffectSound(kDoublePlanesSound);
                if (_layer) {
                    _layer->showStaticEffect(kDoublePlanesEffect, kDoublePlanesAnimation, end);
                } else if (end) {
                    end();
                }
            });
            continue;
        }
        CandySprite* piece = takeRandom(candidates);
        if (!piece) {
            if (end) _timers.after(delaySeconds, end);
            continue;
        }
        data->decBoosterCount(type);
        placeStartItem(piece, drawConvertType(type), delaySeconds, end);
    }
}

void Board::applyStartItem(BoosterType type) {
    if (type != BoosterType::StartItem1 && type != BoosterType::StartItem2) return;
    pro::List<CandySprite*> candidates;
    getStartItemCandidates(candidates);
    CandySprite* piece = takeRandom(candidates);
    if (!piece) return;
    ++_busyCount;
    placeStartItem(piece, drawConvertType(type), kItemStepSeconds, [this] { --_busyCount; });
}

void Board::placeStartItem(CandySprite* piece, ConvertType convertType, float delaySeconds,
                           std::function<void()> done) {
    const pro::IntVec2 cell{piece->row, piece->col};
    _timers.after(delaySeconds, [this, cell, convertType, done = std::move(done)] {
        // The cell is converted whatever stands there now, as long as it is still a plain piece.
        const CandySprite* standing = getCandyGlobal(cell.x, cell.y);
        if (!standing || standing->kind.type != CandyType::Color ||
            !convertCandy(cell, convertType, 0, false)) {
            if (done) done();
            return;
        }
        showEffectThen(kSpawnEffect, kSpawnAnimation, cell, 1.f, done);
    });
}

void Board::showEffectThen(const char* file, const char* animation, pro::IntVec2 cell, float scale,
                           std::function<void()> done) {
    bool created = false;
    if (_layer) {
        _layer->showEffect(
            file, [&created](engine::Node*) { created = true; }, animation,
            _layer->getCellPosition(cell.x, cell.y), 0, artScale(_layer->getCellSize()) * scale,
            [done](engine::Node*) {
                if (done) done();
            },
            0);
    }
    if (!created && done) done();
}
