// play/board/MatchGameLayerBonus.cpp: bonus time after a won level: the specials left on the board go off, five at
// a time, and every move left flies as a streak from the moves counter to a plain piece that becomes a
// special; bonus time ends when no move and no special is left (or nothing is left to turn into one).
#include "play/board/MatchGameLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Scene.h"
#include "framework/Math.h"
#include "framework/SoundManager.h"
#include "framework/Util.h"
#include "match/Board.h"
#include "match/Cell.h"
#include "match/ConvertType.h"
#include "match/GameState.h"
#include "match/Level.h"
#include "pieces/CandySprite.h"

namespace {

constexpr const char* kLogTag = "board layer";
constexpr int kBonusMusic = 2;
constexpr int kTopLevelReward = 30;
constexpr float kStickySweepDelay = 0.4f;
// The k-th special of a step goes off after k times this delay: the first at 0.25 s, the fourth at
// 1 s.
constexpr float kSpecialInterval = 0.25f;
constexpr int kSpecialScore = 500;
constexpr float kStreakInterval = 0.1f;
constexpr float kStreakSeconds = 0.6f;
constexpr float kStreakSoundTail = 0.6f;
constexpr float kStreakLinger = 1.0f;
constexpr int kSoundStreaks = 36;
constexpr int kSoundLaunch = 37;
constexpr int kSoundConvert = 35;
constexpr int kConvertScore = 2000;
constexpr const char* kMovesLabel = "lbl_move";
constexpr const char* kStreakTexture = "images/streak.png";

// The specials a move left over becomes, with their weights.
constexpr ConvertType kBonusConversions[4] = {ConvertType::Vertical, ConvertType::Horizontal, ConvertType::Bomb,
                                              ConvertType::Plane};
// Matched by position with kBonusConversions, so both arrays must keep the same length and order.
// Equal weights give each special one chance in four.
constexpr int kBonusWeights[4] = {25, 25, 25, 25};

bool isSpecial(CandyType type) {
    return type == CandyType::Vertical || type == CandyType::Horizontal || type == CandyType::Bomb ||
           type == CandyType::Plane || type == CandyType::Rainbow;
}

// Searches depth first, testing the node before its children, and returns the first match, or null
// if there is none.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void MatchGameLayer::onEndGoalsClosed() {
    GameState::_isPaused = false;
    _phase = MatchPhase::BonusTime;
    startBonusTime();
}

// Runs only once the level has ended, and a repeated call during bonus time does nothing. The
// remaining moves are recorded here, before the streaks start to use them up.
void MatchGameLayer::startBonusTime() {
    if (!GameState::_isEnded || GameState::_isBonusTime) return;
    pro::SoundManager::playBgMusic(kBonusMusic);
    GameState::_isBonusTime = true;
    _bonusStartMoves = _level->_remain;
    // This is the starting amount; stepBonusTime adds 1 for each special it sets off.
    if (_playsTopLevel) _level->bonusReward = kTopLevelReward;
    if (_curBoard) _curBoard->explodeRemainingCandies(kStickySweepDelay);
}

void MatchGameLayer::endBonusTime() {
    GameState::_isBonusTime = false;
}

// Each call does one stage: while specials remain it only sets those off, and only without any
// does it turn to the moves left. Specials made by the streaks are therefore picked up by a later
// call. _curBoard must not be null here.
void MatchGameLayer::stepBonusTime(float) {
    _combo = 0;
    Board& board = *_curBoard;
    pro::List<CandySprite*> specials;
    board.getAliveCandies([](Cell*, CandySprite* piece) { return isSpecial(piece->kind.type); }, specials, false);
    if (!specials.empty()) {
        const bool topLevel = _playsTopLevel;
        // Picks at random without repeats, as each chosen piece leaves the list; the loop ends
        // early when fewer specials remain than a step allows.
        for (int k = 1; k <= kBonusSpecialsPerStep && !specials.empty(); ++k) {
            const int pick = pro::Math::random(specials.count());
            CandySprite* piece = specials[pick];
            specials.removeAt(pick);
            piece->destroyDelay(k * kSpecialInterval, -1, ExplosionReason::Booster, kSpecialScore,
                                piece->getBottomGrassFlag(), ExplosionReason::Match);
            if (topLevel) _level->bonusReward += 1;
        }
        return;
    }

    pro::List<CandySprite*> candidates;
    // Candidates are plain coloured pieces that can explode, are settled or converted, and lie in
    // a cell without match locks.
    board.getAliveCandies(
        [](Cell* cell, CandySprite* piece) {
            return piece->kind.type == CandyType::Color && piece->isExplodable() &&
                   (piece->boardState == CandySprite::kStateConverted ||
                    piece->boardState == CandySprite::kStateSettled) &&
                   cell && cell->_matchLocks == 0;
        },
        candidates, false);
    const int movesLeft = _level->_remain;
    const bool settled = _travelCount <= 0 && board.checkQuiet();
    // Ending waits for the board to be quiet and for nothing to be travelling; until then the call
    // returns without changes and a later one checks again.
    if (movesLeft < 1 || candidates.empty()) {
        if (!settled || !GameState::_isEnded || !GameState::_isBonusTime) return;
        if (movesLeft >= 1) {
            // Nothing left to turn into a special: the moves are taken as they are, or bonus time never ends.
            engine::Log::info(kLogTag, "bonus time: %d moves left and no plain piece to convert", movesLeft);
            _level->decRemainMove(movesLeft);
        }
        endBonusTime();
        return;
    }

    // The smallest limit wins: with 12 moves and 5 candidates, at most 5 streaks start, and the
    // other moves wait for a later step.
    const int streaks = std::min({movesLeft, kMaxBonusStreaks, candidates.count()});
    // Holds the board busy while streaks are in flight; the delayed callback below releases it, so
    // the two must stay paired.
    board._busyCount += 1;
    for (int i = 0; i < streaks; ++i) {
        const int pick = pro::Math::random(candidates.count());
        // The position is kept rather than the sprite, since the piece could be gone when the
        // delayed call runs. Removing the pick stops two streaks from aiming at one cell.
        const pro::IntVec2 cell{candidates[pick]->row, candidates[pick]->col};
        candidates.removeAt(pick);
        runAction(engine::Sequence::create(engine::DelayTime::create(i * kStreakInterval),
                                           engine::CallFunc::create([this, cell] { flyBonusStreak(cell); })));
    }
    _bonusSoundId = pro::SoundManager::playEffectSound(kSoundStreaks);
    Board* streaked = &board;
    // The hold outlasts the last landing. With 10 streaks the last starts at 0.9 s and lands at
    // 1.5 s, while the board is released at 10 * 0.1 + 0.6 = 1.6 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(streaks * kStreakInterval + kStreakSoundTail),
                                       engine::CallFunc::create([this, streaked] {
                                           pro::SoundManager::stopEffectSound(_bonusSoundId);
                                           streaked->_busyCount -= 1;
                                       })));
}

// The move is taken at launch, so the count drops one by one as the streaks start. Each path after
// that must still lead to convertBonusCandy, or the move is spent for nothing.
void MatchGameLayer::flyBonusStreak(pro::IntVec2 cell) {
    _level->decRemainMove(1);
    engine::Node* flyLayer = getFlyLayer();
    // Without a layer to fly in, the conversion still waits the usual flight time, so the timing
    // of the step holds.
    if (!flyLayer) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kStreakSeconds),
                                           engine::CallFunc::create([this, cell] { convertBonusCandy(cell); })));
        return;
    }
    engine::Node* moves = findNamed(getScene(), kMovesLabel);
    // If the moves label is not found, the streak starts at the target cell itself.
    const engine::Vec2 fromWorld = moves ? pro::Util::getWorldPosition(moves) : getCellWorldPos(cell);
    const engine::Vec2 from = flyLayer->convertToNodeSpace(fromWorld);
    const engine::Vec2 to = flyLayer->convertToNodeSpace(getCellWorldPos(cell));
    const float distance = from.distance(to);
    const float angle = pro::Math::getRotation(from, to);
    // Mirrors the curve according to whether the target lies to the right or the left. For a
    // distance of 500 the control points sit 200 from the start and 150 from the target, turned
    // slightly off the straight line.
    const float side = to.x > from.x ? 1.f : -1.f;
    engine::BezierConfig path;
    path.controlPoint1 = from + pro::Math::getVector(angle + 10 * side) * (distance * 0.4f);
    path.controlPoint2 = to + pro::Math::getVector(angle - 180 - 15 * side) * (distance * 0.3f);
    path.endPosition = to;

    engine::MotionStreak* streak =
        engine::MotionStreak::create(0.9f, 1, 18, engine::Color3B(248, 242, 89), kStreakTexture);
    if (!streak) {
        convertBonusCandy(cell);
        return;
    }
    streak->setPosition(from);
    flyLayer->addChild(streak);
    // The piece converts on landing; the streak node then stays 1 s more so its tail can fade
    // before it removes itself.
    streak->runAction(engine::Sequence::create(
        engine::BezierTo::create(kStreakSeconds, path),
        engine::CallFunc::create([this, cell] { convertBonusCandy(cell); }),
        engine::DelayTime::create(kStreakLinger), engine::RemoveSelf::create()));
    pro::SoundManager::playEffectSound(kSoundLaunch);
}

void MatchGameLayer::convertBonusCandy(pro::IntVec2 cell) {
    if (!_curBoard) return;
    pro::SoundManager::playEffectSound(kSoundConvert);
    // The weighted pick is used directly as an index into kBonusConversions, so its count must
    // match the array's length.
    const int pick = pro::Math::random(4, kBonusWeights);
    _curBoard->convertCandy(cell, kBonusConversions[pick], kConvertScore, false);
}
