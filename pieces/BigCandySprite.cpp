// pieces/BigCandySprite.cpp: the 2 x 2 pieces: parts and slaves, the pear platter's pears flying to their
// goal, and the drop baker's steps, lights and thrown drops.
#include "pieces/BigCandySprite.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/ui/CheckBox.h"
#include "framework/Math.h"
#include "framework/MotionActions.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/ObstacleEffects.h"
#include "pieces/SpawnManager.h"
#include "pieces/TravelTargets.h"

namespace {
// Makes the four cells act as one piece: a hit on a slave goes to the master, which alone keeps
// the progress and finally removes the slaves and itself. A platter hit takes one pear, credited
// on landing. A baker hit runs one animated step, and each fourth step puts out a light and tries
// to throw a drop; hits during a step are queued and replayed one at a time. Flights and steps
// raise a pending or travel count, and each raise needs its matching decrease.
constexpr int kSlaveHitSound = 69;
constexpr int kPlatterEmptySound = 42;
constexpr float kPearFlightSeconds = 0.9f;
constexpr const char* kPlatterGone = "effects/explode_pear_platter.csb";

constexpr int kBakerStepSound = 80;  // 80 to 83 for steps 1 to 4
constexpr int kBakerGoneSound = 84;
constexpr int kStepsPerLight = 4;
constexpr float kShrinkSeconds = 0.15f, kShrinkScale = 0.25f, kFadeSeconds = 0.2f;
constexpr float kDropFlightSeconds = 0.8f;

/// A cell that a thrown drop is flying to, kept in `gDropTargetCells` until the claim ends.
struct DropClaim {
    explicit DropClaim(pro::IntVec2 at) : cell(at) {}
    ~DropClaim() { end(); }
    // The landing calls this and the destructor calls it again. Without `held` the second call
    // could remove a newer claim on the same cell.
    void end() {
        if (!held) return;
        held = false;
        gDropTargetCells.removeAt(gDropTargetCells.indexOf(cell));
    }
    pro::IntVec2 cell;
    bool held = true;
};

// An empty present cell qualifies, and so does one with a plain colour piece or a timebomb; cells
// with other pieces are not chosen as targets.
bool takesDrop(const Cell* cell, const CandySprite* piece) {
    return cell && cell->present &&
           (!piece || piece->kind.type == CandyType::Color || piece->kind.type == CandyType::Timebomb);
}
}  // namespace

bool BigCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    CandySprite::initWithKind(newKind, newBoard);
    // The master link is cleared here, so it must be set after this call.
    _master = nullptr;
    return true;
}

engine::Vec2 BigCandySprite::getCenterOffset() const {
    return isMaster() ? engine::Vec2(0.5f, 0.5f) : engine::Vec2(0, 0);
}

// Appends without clearing `out` and without checking the grid's edge. A master at (2, 3) gives
// (2, 4), (3, 3) and (3, 4).
int BigCandySprite::getSlavePositions(pro::List<pro::IntVec2>& out) const {
    out.add({row, col + 1});
    out.add({row + 1, col});
    out.add({row + 1, col + 1});
    return 3;
}

// Can find fewer than three parts, for instance when one is gone or another piece stands in its
// cell.
int BigCandySprite::getSlaves(pro::List<BigCandySprite*>& out) const {
    if (!board) return 0;
    pro::List<pro::IntVec2> cells;
    getSlavePositions(cells);
    int found = 0;
    for (const pro::IntVec2& cell : cells) {
        // Only this piece's own parts: another piece that stands there is left alone.
        auto* part = dynamic_cast<BigCandySprite*>(board->getCandyGlobal(cell.x, cell.y));
        if (!part || part == this || part->kind.type != kind.type || part->getMaster() != this) continue;
        out.add(part);
        ++found;
    }
    return found;
}

// Returns null for a slave without a master or with one of another type; the destroy methods then
// drop the hit.
BigCandySprite* BigCandySprite::stateHolder() {
    if (isMaster()) return this;
    BigCandySprite* master = getMaster();
    return master && master != this && master->kind.type == kind.type ? master : nullptr;
}

void BigCandySprite::removeWhole() {
    // The reference keeps this piece alive through its own removal. The slaves are collected first
    // because finding them needs this piece's board, row and column.
    engine::RefPtr<CandySprite> keep(this);
    pro::List<BigCandySprite*> slaves;
    getSlaves(slaves);
    for (BigCandySprite* slave : slaves) slave->destroyImmediately(true, true);
    destroyImmediately(true, true);
}

PearPlatterCandySprite* PearPlatterCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) PearPlatterCandySprite());
}

bool PearPlatterCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    BigCandySprite::initWithKind(newKind, newBoard);
    _pearsLeft = kPears;
    return true;
}

// Each hit on the master takes one pear. The uid is only passed on, not compared, so repeated hits
// with the same uid all count, unlike for the baker.
void PearPlatterCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                                     ExplosionReason) {
    engine::RefPtr<CandySprite> keep(this);
    BigCandySprite* holder = stateHolder();
    if (holder != this) {
        // A slave hands the hit to its master; one that was never linked ignores it.
        if (holder) holder->destroy(uid, reason, score, onGrass, ExplosionReason::Match);
        processDelayedDestroy();
        if (holder) obstacle::playSound(kSlaveHitSound);
        return;
    }
    // Once the last pear is taken, further hits stop here, so the count cannot go negative and the
    // platter is not removed twice.
    if (destroying || _pearsLeft <= 0) return processDelayedDestroy();
    // Lowered before the names are built because the parts are numbered from 0: with 8 pears left,
    // the first hit gives 7 and hides "shadow7" and "shade7".
    --_pearsLeft;
    const std::string number = std::to_string(_pearsLeft);
    Level* level = currentLevel();
    const int goal = level ? level->getAcceptableTarget(kind, true) : -1;
    const std::string pearName = "pear" + number;  // pears leave from "pear7" down to "pear0"
    if (goal != -1) flyPear(image ? image->findByName(pearName) : nullptr, goal);
    for (const char* part : {"shadow", "shade"}) {
        if (engine::Node* node = image ? image->findByName(part + number) : nullptr) node->setVisible(false);
    }
    if (_pearsLeft == 0) {
        obstacle::playSound(kPlatterEmptySound);
        obstacle::showEffect(this, kPlatterGone, "go_out", -1);
        removeWhole();
        return;
    }
    playAnim("hit", false, nullptr);
    processDelayedDestroy();
}

// The pear leaves the platter for the goal's icon; the goal is credited when it lands (at once when
// there is no pear to fly or nothing to fly on).
void PearPlatterCandySprite::flyPear(engine::Node* pear, int goal) {
    const CandyKind pearKind{CandyType::PearPlatter, CandyColor::None, 0};
    IMatchBoardServices* layer = services();
    engine::Node* flyLayer = layer ? layer->getFlyLayer() : nullptr;
    Level* level = currentLevel();
    if (!pear || !flyLayer || !pear->getParent()) {
        if (level) level->onCandyAcquired(pearKind);
        return;
    }
    // Keeps the pear alive between leaving the platter and joining the fly layer, and then until
    // the landing has run.
    engine::RefPtr<engine::Node> flying(pear);
    // The world position must be read while the pear still has its parent.
    const engine::Vec2 world = pear->getParent()->convertToWorldSpace(pear->getPosition());
    const engine::Vec2 from = flyLayer->convertToNodeSpace(world);
    const engine::Vec2 to = flyLayer->convertToNodeSpace(layer->getTargetWorldPosition(goal));
    pear->removeFromParent();
    pear->setPosition(from);
    pear->setScale(artScale(layer->getCellSize()));
    flyLayer->addChild(pear);
    // The landing uses the board, not the platter, because the last pear's platter is removed
    // while that pear is still flying.
    Board* home = board;
    ++home->_pendingDestroyCount;
    const float apexY = from.y - layer->getCellSize().height;
    pear->runAction(engine::Sequence::create(
        engine::ActionEase::create(engine::EaseKind::SineIn,
                                   pro::ParabolicSpline1To::create(kPearFlightSeconds, from, to, apexY)),
        engine::CallFunc::create([flying, home, pearKind] {
            // The goal is credited before the pending count drops, so the board does not see the
            // flight as finished with its pear uncredited.
            if (home->_level) home->_level->onCandyAcquired(pearKind);
            --home->_pendingDestroyCount;
            flying->removeFromParent();
        })));
}

DropbakerCandySprite* DropbakerCandySprite::create() {
    return engine::createWithInit(new (std::nothrow) DropbakerCandySprite());
}

// A slave answers for its master. The baker already counts as destroying when the queued hits
// cover all steps left: with 2 lights and 3 steps started, 2 * 4 - 3 = 5 queued hits are enough.
bool DropbakerCandySprite::isDestroying() const {
    const auto* master = isMaster() ? this : dynamic_cast<const DropbakerCandySprite*>(getMaster());
    if (!master) return destroying;
    return master->destroying || master->_queuedHits >= master->_lights * 4 - master->_steps;
}

bool DropbakerCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    BigCandySprite::initWithKind(newKind, newBoard);
    _steps = 0;
    _queuedHits = 0;
    _hitUids.clear();
    _busy = false;
    // Param 5 means two lights, so eight steps and up to two drops; other values mean four steps
    // and one. Level::getInitCandyKind takes drops out of its queue by the same rule.
    _lights = kind.param == 5 ? 2 : 1;
    // Cleared before the early return, so no pointer into an earlier image remains.
    _led1 = _led2 = _dropNode = nullptr;
    if (!image) return true;
    _led1 = image->findByName("led1");
    _led2 = image->findByName("led2");
    _dropNode = image->findByName("drop");
    for (engine::Node* led : {_led1, _led2}) {
        if (auto* box = dynamic_cast<engine::CheckBox*>(led)) box->setSelected(true);
        if (led) led->setVisible(true);
    }
    if (_lights == 1 && _led2) _led2->setVisible(false);
    return true;
}

void DropbakerCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onGrass,
                                   ExplosionReason) {
    engine::RefPtr<CandySprite> keep(this);
    BigCandySprite* holder = stateHolder();
    if (holder != this) {
        if (holder) holder->destroy(uid, reason, score, onGrass, ExplosionReason::Match);
        return processDelayedDestroy();
    }
    if (destroying || _lights <= 0) return processDelayedDestroy();
    if (uid != -1) {
        // A uid counts once per baker, so an explosion that reaches several of its cells advances
        // it by one step. It is recorded before the busy test, so queued hits are covered too; -1
        // skips the check.
        if (_hitUids.indexOf(uid) != -1) return processDelayedDestroy();
        _hitUids.add(uid);
    }
    if (_busy) {
        ++_queuedHits;
        return processDelayedDestroy();
    }
    // This path does not call processDelayedDestroy; endStep does so once no queued hit is left,
    // or removes the whole piece.
    startStep();
}

void DropbakerCandySprite::startStep() {
    _busy = true;
    // The sound uses the count before the increase and the animation the count after it: the first
    // step plays sound 80 with "step1".
    obstacle::playSound(kBakerStepSound + _steps);
    ++_steps;
    if (IMatchBoardServices* layer = services()) layer->addTravelCount(1);
    obstacle::playAnimThen(this, "step" + std::to_string(_steps), [this] { endStep(); });
}

void DropbakerCandySprite::endStep() {
    engine::RefPtr<CandySprite> keep(this);
    IMatchBoardServices* layer = services();
    if (_steps >= kStepsPerLight) {
        // The drop's flight adds its own travel count before this step's count is given back, so
        // the total does not reach zero in between.
        generateDrop();
        // With two lights `_led2` goes out first, then `_led1`. The choice reads `_lights`, so it
        // must come before the decrease.
        if (auto* light = dynamic_cast<engine::CheckBox*>(_lights == 2 ? _led2 : _led1))
            light->setSelected(false);
        --_lights;
        _steps = 0;
    }
    if (_lights <= 0) {
        obstacle::playSound(kBakerGoneSound);
        // The step's travel count is held until the shrinking is over. Both actions run together,
        // so the removal comes after the longer one, 0.2 seconds.
        runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleBy::create(kShrinkSeconds, kShrinkScale),
                                  engine::FadeTo::create(kFadeSeconds, 0)),
            engine::CallFunc::create([this, layer] {
                if (layer) layer->addTravelCount(-1);
                removeWhole();
            })));
        return;
    }
    if (layer) layer->addTravelCount(-1);
    _busy = false;
    if (_queuedHits == 0) return processDelayedDestroy();
    --_queuedHits;
    // The replay passes -1 to get past the uid check. If a new hit starts a step before the replay
    // runs, the replay finds the baker busy and is queued again, so it is not lost.
    scheduleOnce([this](float) { destroy(-1, ExplosionReason::Match, 0, false, ExplosionReason::Match); }, 0,
                 "reserved_destroy");
}

// Searches the board's rows from the top and draws at random within the first row that has an
// unclaimed candidate. Without a target or a spawned piece no drop is thrown, but endStep still
// puts out the light.
void DropbakerCandySprite::generateDrop() {
    IMatchBoardServices* layer = services();
    if (!board || !layer) return;
    const BoardInfo& region = board->info;
    Cell* chosen = nullptr;
    for (int r = region.startRow; r < region.startRow + region.rows && !chosen; ++r) {
        pro::List<Cell*> candidates;
        for (int c = region.startCol; c < region.startCol + region.cols; ++c) {
            Cell* cell = board->getCellGlobal(r, c);
            if (takesDrop(cell, board->getCandyGlobal(r, c))) candidates.add(cell);
        }
        // Each draw either picks a cell or removes a claimed one, so the loop ends after at most
        // as many draws as there are candidates.
        while (!candidates.empty() && !chosen) {
            const int pick = pro::Math::random(candidates.count());
            Cell* cell = candidates[pick];
            if (gDropTargetCells.indexOf({cell->row, cell->col}) != -1) {
                candidates.removeAt(pick);
            } else {
                chosen = cell;
            }
        }
    }
    if (!chosen) return;
    const pro::IntVec2 target{chosen->row, chosen->col};
    CandySprite* drop =
        SpawnManager::getInstance()->spawnCandySprite({CandyType::Drop, CandyColor::None, 0}, board);
    if (!drop) return;
    // Claimed only after the spawn has succeeded, so a failed spawn leaves no claim behind.
    gDropTargetCells.add(target);
    // The claim on the target cell ends with the landing, or with the flight when its screen is torn down.
    auto claim = std::make_shared<DropClaim>(target);
    engine::Vec2 start = getPosition();
    if (_dropNode && _dropNode->getParent() && getParent()) {
        start = getParent()->convertToNodeSpace(
            _dropNode->getParent()->convertToWorldSpace(_dropNode->getPosition()));
    }
    const engine::Vec2 end = layer->getCellPosition(target.x, target.y);
    // The top of the arc lies one cell height beyond the larger y: from 300 to 500 with cells 80
    // high it is 580.
    const float apexY = std::max(start.y, end.y) + layer->getCellSize().height;
    layer->addTravelCount(1);
    // The pool's reference rides on the landing, as for a piece flying to its goal.
    Board* home = board;
    auto* flight = engine::Sequence::create(
        pro::ParabolicSpline1To::create(kDropFlightSeconds, start, end, apexY),
        engine::CallFunc::create(
            [poolReference = drop->takePoolReference(), claim, home, layer, target]() mutable {
                // The plain pointer is taken first because the move on the next line empties
                // `poolReference`.
                CandySprite* landed = poolReference.get();
                landed->keepPoolReference(std::move(poolReference));  // for the drop on the board
                // The cell is looked up again because its piece may have changed during the
                // flight. This must come before setCandyGlobal, or the lookup would find the
                // landed drop itself.
                if (CandySprite* there = home->getCandyGlobal(target.x, target.y))
                    there->destroyImmediately(true, true);
                landed->removeFromParentAndCleanup(false);
                landed->row = target.x;
                landed->col = target.y;
                home->setCandyGlobal(target.x, target.y, landed);
                layer->addChildCandy(target.x, target.y, landed, home);
                layer->addTravelCount(-1);
                claim->end();
            }));
    layer->showEffect(drop, start, 0, 1, flight, 0);
}
