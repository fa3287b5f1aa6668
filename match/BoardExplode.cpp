// match/BoardExplode.cpp: exploding match groups (queued ones and cascades), combos and scores, the
// special a group makes and what two specials swapped together do.
#include "match/Board.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/Math.h"
#include "framework/SoundManager.h"
#include "match/CandyList.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/CandySprite.h"
#include "pieces/RainbowCandySprite.h"

int g_scoreList[kMoveTableSize] = {};
int g_rankList[kMoveTableSize] = {};
const int gnScoresOfMakingSpecials[7] = {0, 250, 250, 250, 500, 250, 0};

namespace {

constexpr int kBaseScore = 500;
constexpr int kComboScoreStep = 10;
constexpr int kFirstComboSound = 49;  // plus the combo, at most 8: sounds 50 to 57
constexpr int kMaxComboSound = 8;

bool isSettledOrConverted(const CandySprite* piece) {
    return piece->boardState == CandySprite::kStateConverted ||
           piece->boardState == CandySprite::kStateSettled;
}

// A special's code in a pair: the moved piece's codes are 5 times the partner's, so every pair of kinds
// sums to its own value.
int pairCode(CandyType type, bool moved) {
    int code = 0;
    switch (type) {
        case CandyType::Rainbow:
            code = 4;
            break;
        case CandyType::Bomb:
            code = 3;
            break;
        case CandyType::Vertical:
        case CandyType::Horizontal:
            code = 2;
            break;
        case CandyType::Plane:
            code = 1;
            break;
        default:
            break;
    }
    return moved ? 5 * code : code;
}

bool isPlainType(CandyType type) {
    return type == CandyType::Color || type == CandyType::Timebomb;
}

// What a line piece adds to a plane: a horizontal line piece makes the plane sweep a row.
CandyFunction withLine(CandyType line) {
    return line == CandyType::Horizontal ? CandyFunction::WithHorizontal : CandyFunction::WithVertical;
}

/// What a pair of pieces swapped into each other does.
enum class PairRule {
    None,                // no pair effect: the swap is matched as usual
    Fixed,               // the acting piece gets the row's function
    RainbowTakesColour,  // a rainbow and a plain piece: the rainbow takes the plain piece's colour
    PlaneWithLine,       // a plane and a line piece: the plane carries the line (withLine)
    TwoLines,            // two line pieces: the moved one acts for both, the partner loses its own
    BombAndLine,         // a bomb and a line piece: a wide line along the swap's row or column
};

struct PairEffect {
    PairRule rule = PairRule::None;
    bool movedActs = true;  // whether the moved piece acts (else its partner does)
    CandyFunction function = CandyFunction::Own;
};

/// The pair effects, by pair code: pairCode(moved kind, true) + pairCode(partner kind, false), that is
/// 5 x the moved piece's code + the partner's (0 plain, 1 plane, 2 line, 3 bomb, 4 rainbow).
constexpr std::array<PairEffect, 25> kPairEffects = [] {
    std::array<PairEffect, 25> table{};
    auto set = [&table](int moved, int partner, PairRule rule, bool movedActs,
                        CandyFunction function = CandyFunction::Own) {
        table[5 * moved + partner] = {rule, movedActs, function};
    };
    set(0, 4, PairRule::RainbowTakesColour, false);               // 4: a plain piece moved onto a rainbow
    set(4, 0, PairRule::RainbowTakesColour, true);                // 20: a rainbow moved onto a plain piece
    set(1, 1, PairRule::Fixed, true, CandyFunction::TwoPlanes);   // 6
    set(1, 2, PairRule::PlaneWithLine, true);                     // 7
    set(2, 1, PairRule::PlaneWithLine, false);                    // 11
    set(1, 3, PairRule::Fixed, true, CandyFunction::WithBomb);    // 8
    set(3, 1, PairRule::Fixed, false, CandyFunction::WithBomb);   // 16
    set(1, 4, PairRule::Fixed, false, CandyFunction::WithPlane);  // 9
    set(4, 1, PairRule::Fixed, true, CandyFunction::WithPlane);   // 21
    set(2, 4, PairRule::Fixed, false, CandyFunction::WithHorizontal);  // 14
    set(4, 2, PairRule::Fixed, true, CandyFunction::WithHorizontal);   // 22
    set(3, 4, PairRule::Fixed, false, CandyFunction::WithBomb);        // 19
    set(4, 3, PairRule::Fixed, true, CandyFunction::WithBomb);         // 23
    set(2, 2, PairRule::TwoLines, true, CandyFunction::TwoLines);      // 12
    set(2, 3, PairRule::BombAndLine, true);                            // 13
    set(3, 2, PairRule::BombAndLine, true);                            // 17
    set(3, 3, PairRule::Fixed, true, CandyFunction::TwoBombs);         // 18
    set(4, 4, PairRule::Fixed, true, CandyFunction::TwoRainbows);      // 24
    return table;
}();

}  // namespace

// --- the queue and the cascades ------------------------------------------------------------------------

bool Board::explodeCandies() {
    if (_matchLists.empty()) return explodeCascades();
    // Groups queued while exploding (a piece's effect may queue more) are exploded in the same call.
    while (!_matchLists.empty()) {
        CandyList* group = _matchLists[0];
        _matchLists.removeAt(0);
        explodeCandyList(*group);
        delete group;
    }
    return true;
}

bool Board::explodeCascades() {
    for (int r = 0; r < info.rows; ++r) {
        for (int c = 0; c < info.cols; ++c) {
            if (_candies[r][c] && _candies[r][c]->boardState == CandySprite::kStateMoving) return false;
        }
    }
    clearCandiesReserved();
    const int count = getExplosionPossibilities(g_scoreList, g_rankList);
    // Reserving the members stops a piece from joining two groups: the best-ranked cell takes it.
    std::vector<CandyList*> groups;
    CandyList* group = nullptr;
    for (int k = 0; k < count && g_scoreList[g_rankList[k]] >= 1; ++k) {
        const int cellIndex = g_rankList[k];
        if (!group) group = new CandyList(0);
        canBeBroken({cellIndex / info.cols, cellIndex % info.cols}, group, true, nullptr);
        if (group->candies.empty()) continue;
        group->calcBottomGrassFlag();
        groups.push_back(group);
        group = nullptr;
    }
    delete group;
    clearCandiesReserved();
    for (CandyList* made : groups) {
        explodeCandyList(*made);
        delete made;
    }
    return !groups.empty();
}

// --- one group -----------------------------------------------------------------------------------------

void Board::explodeCandyList(CandyList& group) {
    int combo = _layer ? _layer->getCombo() : 0;
    combo = group.reason == ExplosionReason::Booster ? 1 : combo + 1;
    if (_layer) _layer->setCombo(combo);
    pro::SoundManager::playEffectSound(kFirstComboSound + std::min(combo, kMaxComboSound));
    const int baseScore = kBaseScore + kComboScoreStep * combo;

    CandySprite* chosen = nullptr;
    if (group.reason == ExplosionReason::Match) {
        if (group.candies.count() == 2 && explodeSpecialCandies(group, baseScore)) return;
        if (group.convertType != ConvertType::None && !group.candies.empty()) {
            chosen =
                group.keepFirst ? group.candies[0] : group.candies[pro::Math::random(group.candies.count())];
        }
    }
    // The special is made in the chosen member's cell; noted now, before any member leaves the board.
    const pro::IntVec2 chosenPos = chosen ? pro::IntVec2{chosen->row, chosen->col} : pro::IntVec2::MINUS_ONE;
    const int convertIndex = static_cast<int>(group.convertType);
    const int bonus = convertIndex >= 0 && convertIndex < 7 ? gnScoresOfMakingSpecials[convertIndex] : 0;
    for (CandySprite* member : group.candies) {
        const int score = member == chosen ? baseScore + bonus : baseScore;
        explodeMember(member, group.uid, group.reason, group.convertType, chosen, chosenPos, score,
                      group.onGrass);
        if (_layer && !_layer->isBoosterApplied()) _layer->addTurnScore(score);
    }
}

void Board::explodeCandy(CandySprite* piece, int uid, ExplosionReason reason, ConvertType convertType,
                         CandySprite* chosen, int score, bool onGrass) {
    const pro::IntVec2 chosenPos = chosen ? pro::IntVec2{chosen->row, chosen->col} : pro::IntVec2::MINUS_ONE;
    explodeMember(piece, uid, reason, convertType, chosen, chosenPos, score, onGrass);
}

void Board::explodeMember(CandySprite* piece, int uid, ExplosionReason reason, ConvertType convertType,
                          CandySprite* chosen, pro::IntVec2 chosenPos, int score, bool onGrass) {
    if (!piece || !isSettledOrConverted(piece)) return;
    if (piece->reserved) {
        // A special made earlier in this turn: the explosion reaching it only clears the mark.
        piece->reserved = false;
        return;
    }
    if (convertType == ConvertType::None || !chosen) {
        piece->destroy(uid, reason, score, onGrass, ExplosionReason::Match);
        return;
    }
    if (piece != chosen) {
        piece->destroy(uid, reason, score, onGrass, chosenPos);
        return;
    }
    const pro::IntVec2 position{piece->row, piece->col};
    piece->destroy(uid, reason, score, onGrass, ExplosionReason::Match);
    if (CandySprite* special = convertCandy(position, convertType, 0, false)) special->reserved = true;
}

// --- pairs of specials -----------------------------------------------------------------------------------

bool Board::explodeSpecialCandies(CandyList& group, int score) {
    if (group.candies.count() != 2 || !group.candies[0] || !group.candies[1]) return false;
    CandySprite* a = group.candies[0];
    CandySprite* b = group.candies[1];
    const CandyKind kindA = a->kind, kindB = b->kind;
    const int e = pairCode(kindA.type, true) + pairCode(kindB.type, false);

    const PairEffect& effect = kPairEffects[e];
    if (effect.rule == PairRule::None) return false;
    CandySprite* acting = effect.movedActs ? a : b;
    CandySprite* other = effect.movedActs ? b : a;
    CandyFunction function = effect.function;
    bool keepPartner = false;
    auto rainbowAt = [](CandySprite* piece) { return dynamic_cast<RainbowCandySprite*>(piece); };
    switch (effect.rule) {
        case PairRule::RainbowTakesColour:
            if (!isPlainType(other->kind.type) || !rainbowAt(acting)) return false;
            rainbowAt(acting)->targetColor = other->kind.color;
            keepPartner = true;  // the plain piece waits for the rainbow's wave
            break;
        case PairRule::PlaneWithLine:
            function = withLine(other->kind.type);
            break;
        case PairRule::TwoLines:
            b->candyFunction = CandyFunction::None;
            break;
        case PairRule::BombAndLine:
            function =
                a->row == b->row ? CandyFunction::BombLineAlongRow : CandyFunction::BombLineAlongColumn;
            break;
        case PairRule::Fixed:
        case PairRule::None:
            break;
    }
    CandySprite* partner = acting == a ? b : a;
    if (!keepPartner) {
        acting->candyFunction = function;
        // The partner goes first, so the acting piece's effect can never reach it and hand it back to
        // the pools a second time. A partner that something else is already destroying (or flying to its
        // goal) finishes that way: removing it again would cut its flight and keep its goal uncredited.
        if (!partner->destroying && getCandyGlobal(partner->row, partner->col) == partner) {
            partner->destroyImmediately(false, true);
        }
    }
    acting->destroy(group.uid, group.reason, score, group.onGrass, ExplosionReason::Match);
    if (_level) _level->onCandyAcquired(kindA, kindB);
    return true;
}
