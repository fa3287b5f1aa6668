// pieces/ObstacleCandySprites.cpp: the middle-layer obstacles: layers lost one per hit with their effects and
// sounds, the apple under covers, the gift box's special, the carpet roll's unrolling and the ribbon links.
#include "pieces/ObstacleCandySprites.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "framework/Math.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/Cell.h"
#include "match/ConvertType.h"
#include "match/IMatchBoardServices.h"
#include "pieces/ObstacleEffects.h"

namespace {
// Besides the time returned for a removed obstacle, this is the delay before linked ribbons are
// hit and the fade time of their links, so changing it shifts all three together.
constexpr float kRemoveSeconds = 0.13f;
constexpr int kLinkedScore = 500;
constexpr int kGiftScore = 500;

constexpr int kSculptureGoneSound = 29, kLayerLostSound = 30;
constexpr int kPaperboxGoneSound = 20, kPaperboxLayerSound = 21;
constexpr int kBlockerGoneSound = 40, kBlockerLayerSound = 41;
constexpr int kNutSoundBase = 30, kNutSoundLayers = 3;  // sounds 31 to 33 belong to the nut's layers 1 to 3
constexpr int kGiftGoneSound = 27, kGiftLayerSound = 28;
constexpr int kBubbleSound = 23;
constexpr int kAppleSound = 19;
constexpr const char* kApplePicture = "images/game/candy/apple.png";
constexpr int kCarpetUnrollSound = 78;

constexpr float kUnrollSeconds = 0.3f;
constexpr float kUnrollStepSeconds = 0.06f;

/// Loses one layer: the picture is rebuilt; -1 tells the chain that the piece stays.
float loseLayer(CandySprite& piece, bool givesBackPending) {
    // Callers must handle a param below 2 themselves before coming here, as nothing stops the
    // count from falling to 0 or less. Effects numbered by layer must also be shown before the
    // call, since the number is already lower afterwards.
    --piece.kind.param;
    piece.updateImage();
    if (givesBackPending) piece.processDelayedDestroy();
    return -1;
}

// Tells an unrolling carpet which middle pieces let it hit their cell; the cells of other pieces
// are passed over without a hit.
bool isPlainOrSpecial(CandyType type) {
    return type == CandyType::Color || type == CandyType::Timebomb || isSpecialType(type);
}
}  // namespace

CarpetrollCandySprite* CarpetrollCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) CarpetrollCandySprite());
}
DropCandySprite* DropCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) DropCandySprite());
}
AppleCandySprite* AppleCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) AppleCandySprite());
}
SculptureCandySprite* SculptureCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) SculptureCandySprite());
}
PaperboxCandySprite* PaperboxCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) PaperboxCandySprite());
}
BlockerCandySprite* BlockerCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) BlockerCandySprite());
}
NutCandySprite* NutCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) NutCandySprite());
}
BubbleCandySprite* BubbleCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) BubbleCandySprite());
}
GiftboxCandySprite* GiftboxCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) GiftboxCandySprite());
}
RibbonCandySprite* RibbonCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) RibbonCandySprite());
}

// A param below 2 means the last layer, so 0 and 1 both end the piece and give its removal time.
// With param 3 the hit shows effect 3, leaves param 2 and returns -1.
float SculptureCandySprite::destroyByFunction(int, ExplosionReason, bool, bool) {
    if (kind.param < 2) {
        obstacle::playSound(kSculptureGoneSound);
        return kRemoveSeconds;
    }
    obstacle::showEffect(this, obstacle::numbered("effects/explode_sculpture", kind.param));
    loseLayer(*this, true);
    obstacle::playSound(kLayerLostSound);
    return -1;
}

// Only two effects are used here: 1 for the last layer and 2 for any earlier one, however thick
// the box is. A box with param 3 therefore shows effect 2 twice, then effect 1.
float PaperboxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool) {
    if (kind.param < 2) {
        obstacle::showEffect(this, obstacle::numbered("effects/explode_paperbox", 1));
        obstacle::playSound(kPaperboxGoneSound);
        return kRemoveSeconds;
    }
    obstacle::showEffect(this, obstacle::numbered("effects/explode_paperbox", 2));
    loseLayer(*this, true);
    obstacle::playSound(kPaperboxLayerSound);
    return -1;
}

// The effect comes before the branch, so the last hit shows one too, numbered by the layer being
// lost. Unlike the sculpture, the last layer returns 0 rather than 0.13 s, and a lost layer does
// not call processDelayedDestroy.
float BlockerCandySprite::destroyByFunction(int, ExplosionReason, bool, bool) {
    obstacle::showEffect(this, obstacle::numbered("effects/explode_blocker", kind.param));
    if (kind.param < 2) {
        obstacle::playSound(kBlockerGoneSound);
        return 0;
    }
    loseLayer(*this, false);
    obstacle::playSound(kBlockerLayerSound);
    return -1;
}

float NutCandySprite::destroyByFunction(int, ExplosionReason, bool, bool) {
    // Only layers 1 to 3 have a sound of their own; the numbers after them belong to other sounds.
    if (kind.param >= 1 && kind.param <= kNutSoundLayers) obstacle::playSound(kNutSoundBase + kind.param);
    // Numbered by the layer being lost, so it has to run before loseLayer. A nut with param 4
    // makes no sound but still shows effect 4 and drops to 3.
    obstacle::showEffect(this, obstacle::numbered("effects/explode_nut", kind.param));
    if (kind.param < 2) return kRemoveSeconds;
    return loseLayer(*this, true);
}

float BubbleCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool toGoal, bool onGrass) {
    obstacle::playSound(kBubbleSound);
    // Counted on every call, before the base step decides the result.
    ++_explodedCount;
    return CandySprite::destroyByFunction(uid, reason, toGoal, onGrass);
}

// The last hit only gives the removal time; the special is made later, in onAfterDestroy, once the
// box is gone from its cell.
float GiftboxCandySprite::destroyByFunction(int, ExplosionReason, bool, bool) {
    if (kind.param < 2) {
        obstacle::playSound(kGiftGoneSound);
        return kRemoveSeconds;
    }
    loseLayer(*this, true);
    obstacle::playSound(kGiftLayerSound);
    return -1;
}

void GiftboxCandySprite::onAfterDestroy() {
    // Weights that add up to 100, matched by position with kSpecials: 25 each for vertical,
    // horizontal and plane, 20 for bomb, 5 for rainbow. Both arrays and the count given to random
    // must change together.
    static constexpr int kPercents[] = {25, 25, 25, 20, 5};
    static constexpr ConvertType kSpecials[] = {ConvertType::Vertical, ConvertType::Horizontal,
                                                ConvertType::Plane, ConvertType::Bomb, ConvertType::Rainbow};
    const int pick = pro::Math::random(5, kPercents);
    // The special goes to the cell the box still names by row and col; without a board nothing is
    // given.
    if (board) board->convertCandy({row, col}, kSpecials[pick], kGiftScore, false);
}

void AppleCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                               ExplosionReason neighborReason) {
    // Holds a reference for the whole call, because removing covers or the apple may drop the last
    // other one while members are still in use.
    engine::RefPtr<CandySprite> keep(this);
    // On its cell and at rest, the apple lets its covers take the hit first. If a cover remains,
    // the apple survives this hit; if none does, the same hit goes on to the apple. A moving or
    // detached apple skips this step.
    if (!detached && boardState != kStateMoving) {
        destroyTop(uid, reason, score, onGrass, neighborReason);
        if (hasTop()) {
            processDelayedDestroy();
            return;
        }
    }
    // A repeated hit on an apple already being destroyed must not play the sound or set the
    // picture again.
    if (!destroying) {
        obstacle::playSound(kAppleSound);
        if (auto* picture = dynamic_cast<engine::Sprite*>(image)) picture->setSpriteFrame(kApplePicture);
    }
    // The neighbour reason is passed on as Match, whatever the caller gave; the covers above
    // received the original one.
    CandySprite::destroy(uid, reason, score, onGrass, ExplosionReason::Match);
}

// Thick rolls lose a layer per hit, with sound 75 at param 2, 76 at 3 and 77 above that. The hit
// on the last layer unrolls the carpet over the board, and the roll itself goes after the 0.3 s
// this returns.
float CarpetrollCandySprite::destroyByFunction(int uid, ExplosionReason, bool, bool) {
    if (kind.param < 2) {
        destroySpread(row, col, board, uid);
        return kUnrollSeconds;
    }
    obstacle::showEffect(this, obstacle::numbered("effects/explode_carpetroll", kind.param));
    obstacle::playSound(kind.param == 2 ? 75 : kind.param == 3 ? 76 : 77);
    return loseLayer(*this, false);
}

// Plans the whole cross in one call: walls, blockers and covers are read now, and only the hits
// are delayed. The own cell is hit at 0.3 s and a cell k steps away at 0.3 + 0.06k, so three steps
// away means 0.48 s. Cells are hit with the grass flag set and no walls to break.
float CarpetrollCandySprite::destroySpread(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                           bool) {
    if (!board) return kUnrollSeconds;
    // Without a layer only the picture is lost; the spread itself still runs.
    if (IMatchBoardServices* layer = board->_layer) {
        layer->showEffect(obstacle::numbered("effects/explode_carpetroll", 1), nullptr, "",
                          layer->getCellPosition(row, col), 0, artScale(layer->getCellSize()), nullptr, 0);
    }
    obstacle::playSound(kCarpetUnrollSound);
    if (Cell* own = board->getCellGlobal(row, col); own && own->present)
        own->destroyDelay(kUnrollSeconds, uid, true, pro::TDirection::None);

    const BoardInfo& region = board->info;
    // Distance to the farthest region edge. In a 9 by 9 region starting at 0, a roll at row 2,
    // column 4 gets max(2, 6, 4, 4) = 6. Shorter arms simply find no cell beyond their edge.
    const int reach = std::max({row - region.startRow, region.startRow + region.rows - 1 - row,
                                col - region.startCol, region.startCol + region.cols - 1 - col});
    struct Arm {
        int dRow, dCol;
        bool stopped;
    };
    Arm arms[4] = {{-1, 0, false}, {1, 0, false}, {0, -1, false}, {0, 1, false}};
    for (int step = 1; step <= reach; ++step) {
        const float delay = kUnrollSeconds + kUnrollStepSeconds * float(step);
        for (Arm& arm : arms) {
            if (arm.stopped) continue;
            const int r = row + arm.dRow * step, c = col + arm.dCol * step;
            Cell* cell = board->isInRegionGlobal(r, c) ? board->getCellGlobal(r, c) : nullptr;
            // Holes are passed over without stopping the arm.
            if (!cell || !cell->present) continue;
            // The walls tested are top and left ones, so the wall being crossed belongs to the
            // cell just left when going up or left, and to the cell being entered when going down
            // or right. From row 4 up to row 3 it is the top wall of row 4.
            const Cell* previous = board->getCellGlobal(r - arm.dRow, c - arm.dCol);
            const bool wall = arm.dRow < 0   ? previous && previous->hasWall(pro::TDirection::Top)
                              : arm.dRow > 0 ? cell->hasWall(pro::TDirection::Top)
                              : arm.dCol < 0 ? previous && previous->hasWall(pro::TDirection::Left)
                                             : cell->hasWall(pro::TDirection::Left);
            if (wall) {
                arm.stopped = true;
                continue;
            }
            bool hit = true;
            if (CandySprite* piece = board->getCandyGlobal(r, c)) {
                const bool covered = board->getTopmostCandyGlobal(r, c) != nullptr;
                // A blocker's cell is never hit. Uncovered, it also ends the arm; under a cover it
                // lets the arm run on behind it.
                if (piece->isLinearBlockable()) {
                    arm.stopped = !covered;
                    hit = false;
                } else if (piece->kind.type == CandyType::Carpetroll && !covered) {
                    // Another uncovered roll takes a hit of its own when the carpet reaches it, so
                    // one on its last layer unrolls in turn. Its cell is hit as well, and the arm
                    // goes on.
                    piece->destroyDelay(delay, uid, ExplosionReason::Linked, kLinkedScore, true,
                                        ExplosionReason::Match);
                } else {
                    hit = isPlainOrSpecial(piece->kind.type);
                }
            }
            if (hit) cell->destroyDelay(delay, uid, true, pro::TDirection::None);
        }
    }
    // This is the time of the roll's own removal, not the end of the spread: the hits farther out
    // are still pending.
    return kUnrollSeconds;
}

bool RibbonCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    CandySprite::initWithKind(newKind, newBoard);
    for (CandySprite*& fellow : _fellows) fellow = nullptr;
    // Link sprites are hidden, not released, so that showLink can use them again.
    for (const engine::RefPtr<engine::Sprite>& link : _linkImages) {
        if (link) link->setVisible(false);
    }
    return true;
}

void RibbonCandySprite::onEnterBoard(Board* newBoard) {
    // The base step goes first, as touchFellows works from the piece's board, cell and position.
    CandySprite::onEnterBoard(newBoard);
    if (newBoard) touchFellows(newBoard->_layer);
}

void RibbonCandySprite::onExitBoard() {
    CandySprite::onExitBoard();
    // Links are children of the piece's parent, not of the piece, so they would stay visible if
    // not hidden here.
    for (const engine::RefPtr<engine::Sprite>& link : _linkImages) {
        if (link) link->setVisible(false);
    }
}

namespace {
// One neighbour direction; `opposite` is the slot in which that neighbour points back at this
// ribbon.
struct FellowSide {
    RibbonCandySprite::Side side;
    int dRow, dCol;
    RibbonCandySprite::Side opposite;
};
constexpr FellowSide kFellowSides[4] = {{RibbonCandySprite::Up, -1, 0, RibbonCandySprite::Down},
                                        {RibbonCandySprite::Down, 1, 0, RibbonCandySprite::Up},
                                        {RibbonCandySprite::Left, 0, -1, RibbonCandySprite::Right},
                                        {RibbonCandySprite::Right, 0, 1, RibbonCandySprite::Left}};
constexpr const char* kRibbonLink = "images/game/candy/ribbon_line.png";

bool wallBetween(const Cell* cell, RibbonCandySprite::Side side) {
    switch (side) {
        case RibbonCandySprite::Up:
            return cell->hasWall(pro::TDirection::Top);
        case RibbonCandySprite::Down:
            return cell->hasBottomWall();
        case RibbonCandySprite::Left:
            return cell->hasWall(pro::TDirection::Left);
        default:
            return cell->hasRightWall();
    }
}
}  // namespace

// Rebuilds this ribbon's links from nothing and leaves the neighbours' slots alone, so each ribbon
// needs its own call when the surroundings change. The slots are plain pointers that own nothing.
// Without a board, neighbours come from the layer.
void RibbonCandySprite::touchFellows(IMatchBoardServices* layer) {
    const Cell* cell = getCell();
    for (CandySprite*& fellow : _fellows) fellow = nullptr;
    for (const engine::RefPtr<engine::Sprite>& link : _linkImages) {
        if (link) link->setVisible(false);
    }
    for (const FellowSide& at : kFellowSides) {
        const int r = row + at.dRow, c = col + at.dCol;
        CandySprite* next = board ? board->getCandyGlobal(r, c) : layer ? layer->getCandy(r, c) : nullptr;
        // destroyByFunction casts the slots to RibbonCandySprite without a check and relies on
        // this type test.
        if (!next || next->kind.type != CandyType::Ribbon || next == this) continue;
        if (cell && wallBetween(cell, at.side)) continue;
        _fellows[at.side] = next;
        // Only the lower or right ribbon of a pair draws the link, so a pair never gets two
        // pictures. It must be touched after its upper or left neighbour is in place, or no link
        // appears.
        if (at.side == Up || at.side == Left) showLink(at.side, layer);
    }
}

void RibbonCandySprite::showLink(Side side, IMatchBoardServices* layer) {
    engine::Node* parent = getParent();
    if (!parent) return;
    engine::RefPtr<engine::Sprite>& link = _linkImages[side];
    if (!link) {
        link = engine::RefPtr<engine::Sprite>(engine::Sprite::createWithSpriteFrameName(kRibbonLink));
        if (!link) return;
    }
    // The RefPtr keeps the sprite alive while it moves between parents. The z-order one below the
    // piece puts the link under it.
    if (link->getParent() != parent) {
        link->removeFromParent();
        parent->addChild(link.get(), getLocalZOrder() - 1);
    }
    const engine::Size size = layer ? layer->getCellSize() : gMatchDefCellSize;
    link->setScale(artScale(size));
    link->setRotation(side == Left ? 90 : 0);
    link->setOpacity(255);
    // Half a cell towards the fellow, which is the middle of the shared edge; y grows upwards.
    // With 70 by 70 cells and the piece at (100, 200), a left link lies at (65, 200) and an upper
    // one at (100, 235).
    const engine::Vec2 half =
        side == Left ? engine::Vec2(-size.width / 2, 0) : engine::Vec2(0, size.height / 2);
    link->setPosition(getPosition() + half);
    link->setVisible(true);
}

// An ordinary hit on a ribbon of two or more layers takes one layer and leaves the links alone. A
// Linked hit removes the ribbon whatever its layers, so once one ribbon goes, the destruction runs
// on through its fellows, 0.13 s per link.
float RibbonCandySprite::destroyByFunction(int, ExplosionReason reason, bool, bool) {
    if (kind.param >= 2 && reason != ExplosionReason::Linked) {
        obstacle::showEffect(this, obstacle::numbered("effects/explode_ribbon", kind.param));
        return loseLayer(*this, true);
    }
    obstacle::showEffect(this, obstacle::numbered("effects/explode_ribbon", 1));
    for (const FellowSide& at : kFellowSides) {
        // The slot is emptied as it is read, and the pointer is compared with the piece now in
        // that cell before it is used.
        auto* fellow = static_cast<RibbonCandySprite*>(std::exchange(_fellows[at.side], nullptr));
        // A fellow that left its cell some other way is no longer linked.
        if (!fellow || !board || board->getCandyGlobal(row + at.dRow, col + at.dCol) != fellow) continue;
        // Clearing the way back keeps the fellow from hitting this ribbon again when its own turn
        // comes.
        fellow->_fellows[at.opposite] = nullptr;
        fellow->destroyDelay(kRemoveSeconds, -1, ExplosionReason::Linked, kLinkedScore, false,
                             ExplosionReason::Match);
    }
    for (engine::RefPtr<engine::Sprite>& link : _linkImages) {
        if (!link) continue;
        // The parent keeps the fading sprite alive until RemoveSelf takes it out. Dropping the
        // reference here makes a later showLink create a new sprite instead of reusing one that is
        // about to vanish.
        link->runAction(engine::Sequence::create(engine::FadeTo::create(kRemoveSeconds, 0),
                                                 engine::RemoveSelf::create()));
        link.reset();
    }
    return kRemoveSeconds;
}

// Handles the loss of a fellow reported from outside: the slot is cleared first, so this ribbon's
// own destruction does not hit that side, then a Linked hit follows after 0.13 s. Any direction
// other than up, down or left counts as right.
void RibbonCandySprite::onFellowDestroy(pro::Direction side) {
    const Side slot = side == pro::Direction::Up     ? Up
                      : side == pro::Direction::Down ? Down
                      : side == pro::Direction::Left ? Left
                                                     : Right;
    _fellows[slot] = nullptr;
    destroyDelay(kRemoveSeconds, -1, ExplosionReason::Linked, kLinkedScore, false, ExplosionReason::Match);
}
