// dialogs/LevelSelectSceneWorld.cpp: the level map's world: the segment ring, level positions, the world's
// size and scroll position, the recycling of segments while scrolling, and the level indicator.
#include "dialogs/LevelSelectScene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/services/GameData.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ClipScrollView.h"
#include "framework/LevelManager.h"

namespace {
// Builds the endless level map from a loaded layout and keeps it scrolled and numbered. A small
// set of background segments, held in _segments from bottom to top, is reused as a ring:
// createWorld stacks them once, gotoLevel moves the ring by whole loops, and recycleSegments moves
// single segments as the view scrolls. Level positions are computed from the loop height and the
// levels per loop, so they do not depend on where the ring stands. refresh needs the world to be
// built; it sets the content height before it scrolls, and renumbers the segments last.
constexpr const char* kTag = "level map";
constexpr float kViewWidth = 1280;
constexpr float kWorldCentreX = 640;
constexpr float kTargetBelowLevel = 240;  // the scrolled-to level sits this far above the view's bottom
constexpr float kRoomAboveLastLevel = 480;
constexpr float kMapLockAboveTop = 100;
constexpr int kMapLockZOrder = 2001;
constexpr int kIndicatorZOrder = 2002;
constexpr float kIndicatorScale = 0.5f;
constexpr float kIndicatorAboveLevel = 38;
constexpr float kIndicatorMoveSeconds = 1.0f;
constexpr float kNextLevelDelaySeconds = 0.1f;
constexpr float kBobPoints = 5;
constexpr float kBobSeconds = 0.8f;
constexpr uint8_t kMapLockFadedOpacity = 125;
constexpr float kMapLockFadeSeconds = 0.3f;
constexpr int kMaxShiftsPerScroll = 16;  // a layout of zero-height segments must not spin for ever
constexpr int kMapLockFadeTag = 0x6d6c;

/// Moves a node of the loaded world into the scroll view, keeping it (and its running timelines) alive.
void moveInto(engine::ClipScrollView* scroll, engine::Node* node, int z) {
    engine::RefPtr<engine::Node> keep(node);
    node->removeFromParentAndCleanup(false);
    scroll->addChild(node, z);
}
}  // namespace

void LevelSelectScene::createWorld() {
    // The engine's camera is flat and touches do not pass through it, so the world is drawn straight, where
    // its buttons are tapped.
    _mapScroll = engine::ClipScrollView::create(engine::Size(kViewWidth, kViewHeight));
    // Without the scroll view there is no map lock and no indicator either; refresh, gotoLevel and
    // moveHeaderTo check for this.
    if (!_mapScroll) return;
    _mapScroll->setClippingToBounds(true);
    _mapScroll->setOnScroll([this](engine::ClipScrollView*) { onScroll(); });
    addChild(_mapScroll.get(), 1);

    engine::RefPtr<engine::Node> world = engine::LayoutReader::createNode(kWorldFile);
    if (world) {
        // The loaded world is only a container: what moveInto takes out of it lives on in the
        // scroll view, and the rest goes when this block's reference ends.
        stackSegments(world.get());
        _mapLock = world->findByName("maplock");
        if (_mapLock) moveInto(_mapScroll.get(), _mapLock.get(), kMapLockZOrder);
    } else {
        engine::Log::error(kTag, "%s did not load: the map shows no levels", kWorldFile);
    }
    _levelIndicator = engine::Sprite::createWithSpriteFrameName(kIndicatorFrame);
    // Anchored at its bottom centre, so the position set by moveHeaderTo is the point just above
    // the level button.
    _levelIndicator->setAnchorPoint(engine::Vec2(0.5f, 0));
    _levelIndicator->setScale(kIndicatorScale);
    _mapScroll->addChild(_levelIndicator.get(), kIndicatorZOrder);
}

// Puts "seg0" at the bottom as a fixed base outside the ring, then stacks the numbered segments on
// it without gaps. The sums of their heights and level counts become one loop, the unit of all
// later position arithmetic.
void LevelSelectScene::stackSegments(engine::Node* world) {
    if (engine::Node* base = world->findByName("seg0")) {
        _baseHeight = base->getContentSize().height * base->getScaleY();
        moveInto(_mapScroll.get(), base, 0);
        base->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        base->setPosition(kWorldCentreX, _baseHeight / 2);
    }
    // The handler looks the scene up at the time of the tap instead of capturing it, so a tap
    // without a live map does nothing.
    auto onTap = [](engine::Ref* sender) {
        if (LevelSelectScene* map = LevelSelectScene::getInstance()) map->onSelectLevel(sender);
    };
    float bottom = _baseHeight;
    int levels = 0;
    for (int k = 1; k <= kSegmentCount; ++k) {
        const std::string name = "seg" + std::to_string(k);  // "seg1" to "seg4"
        engine::Node* node = world->findByName(name);
        if (!node) {
            engine::Log::error(kTag, "%s has no segment \"seg%d\"", kWorldFile, k);
            // A missing segment leaves a gap in the indices but none in the stack or the level
            // numbers; lookups by index therefore have to skip null.
            continue;
        }
        moveInto(_mapScroll.get(), node, 0);
        BgSegment& segment = _segments.emplace_back(k - 1, node, onTap);
        segment._firstLevel = levels + 1;
        segment.setBottom(bottom);
        bottom += segment.getHeight();
        levels += segment.getLevelCount();
    }
    _loopHeight = bottom - _baseHeight;
    // Starts a third of a loop below zero. recycleSegments adds the scrolled distance to this
    // value and moves a segment once the sum is far enough from zero.
    _recycleOffset = _loopHeight / -3;
    _levelsPerLoop = levels;
}

// --- level positions -----------------------------------------------------------------------------------

const BgSegment* LevelSelectScene::segmentWithIndex(int index) const {
    // Searches by index because the order in _segments changes with each recycling, while a
    // segment's index is its place in the loop.
    for (const BgSegment& segment : _segments) {
        if (segment._segmentIndex == index) return &segment;
    }
    return nullptr;
}

BgSegment* LevelSelectScene::segmentWithIndex(int index) {
    return const_cast<BgSegment*>(std::as_const(*this).segmentWithIndex(index));
}

// Returns the height of level n above the base segment, not above the world's bottom; callers add
// _baseHeight. It walks the segments in loop order, whatever the ring's present state. With 4
// segments of 10 levels, level 40 has index 39 and is the last button of the fourth segment in
// loop 0, while level 41 starts loop 1 with rest 0.
float LevelSelectScene::getOffsetForLevel(int n, BgSegment** segment) const {
    if (segment) *segment = nullptr;
    // Covers a world that did not load and keeps the division and modulo below from dividing by
    // zero.
    if (_levelsPerLoop <= 0 || _loopHeight <= 0) return 0;
    // Level n is the ((n - 1) mod L)-th level of loop (n - 1) / L: the last level of a loop stays in it.
    const int index = std::max(n, 1) - 1;
    int rest = index % _levelsPerLoop;
    float offset = float(index / _levelsPerLoop) * _loopHeight;
    for (int k = 0; k < kSegmentCount; ++k) {
        const BgSegment* walked = segmentWithIndex(k);
        if (!walked) continue;
        if (rest < walked->getLevelCount()) {
            if (segment) *segment = const_cast<BgSegment*>(walked);
            const float y = walked->_levelButtons[rest].getPositionInSegment().y;
            // Button positions are in the segment's own unscaled coordinates, so they are scaled
            // before being added to world heights.
            return offset + y * walked->_segmentNode->getScaleY();
        }
        rest -= walked->getLevelCount();
        offset += walked->getHeight();
    }
    return offset;
}

engine::Vec2 LevelSelectScene::getPositionForLevel(int n, BgSegment** segment) const {
    BgSegment* holder = nullptr;
    const float offset = getOffsetForLevel(n, &holder);
    if (segment) *segment = holder;
    // A null holder means there are no levels to place; past this line _levelsPerLoop is above
    // zero, which the modulo needs.
    if (!holder) return engine::Vec2(kWorldCentreX, _baseHeight + offset);
    const int rest = (std::max(n, 1) - 1) % _levelsPerLoop;
    // Counts the levels in the segments before the holder, to turn the place in the loop into a
    // button index. With 10 levels per segment, level 23 gives rest 22, before 20 and button 2.
    int before = 0;
    for (int k = 0; k < holder->_segmentIndex; ++k) {
        if (const BgSegment* walked = segmentWithIndex(k)) before += walked->getLevelCount();
    }
    const engine::Node* node = holder->_segmentNode.get();
    // Segments are centred on the world, so the left edge is half the scaled width from the
    // centre.
    const float left = kWorldCentreX - node->getContentSize().width * node->getScaleX() / 2;
    const float x = holder->_levelButtons[rest - before].getPositionInSegment().x * node->getScaleX();
    return engine::Vec2(left + x, _baseHeight + offset);
}

// --- size and scroll position ----------------------------------------------------------------------------

void LevelSelectScene::refresh(bool force) {
    pro::LevelManager* levels = pro::LevelManager::getInstance();
    const int count = levels->getLevelCount();
    const int top = GameData::getInstance()->topLevel.load();
    // Rounds the top level up to the end of its chapter. If a chapter had 20 levels, top level 20
    // would give 20 and top level 21 would give 40; a top level of 0 counts as 1.
    const int chapterEnd =
        ((std::max(top, 1) - 1) / kLevelsPerChapter) * kLevelsPerChapter + kLevelsPerChapter;
    _lastShownLevel = std::min(count, chapterEnd);
    if (_mapLock && _lastShownLevel > count - kLevelsPerChapter) {
        if (auto* lock = dynamic_cast<engine::Sprite*>(_mapLock.get())) lock->setTexture(kComingSoonFile);
    }
    // The height up to the last shown level is cut to whole points before the room above is added:
    // 3700.6 gives 3700 + 480 = 4180. It must be set before the container size, the map lock and
    // gotoLevel, which all use it.
    _contentHeight = std::max(
        kViewHeight, float(int(getOffsetForLevel(_lastShownLevel) + _baseHeight) + kRoomAboveLastLevel));
    if (_mapScroll) _mapScroll->setContainerSize(engine::Size(kViewWidth, _contentHeight));
    placeMapLock();
    const pro::ILevel* current = levels->getCurrentLevel();
    // Without a current level the map goes to the top level. The upper bound is at least 1, since
    // std::clamp needs its bounds in order.
    gotoLevel(std::clamp(current ? current->getIndex() : top, 1, std::max(count, 1)));
    // Comes after gotoLevel, which changes _firstLevel as it moves the ring.
    for (BgSegment& segment : _segments) segment.refresh(true);
    (void)force;  // every refresh renumbers the segments: the ring may have moved
    refreshEnergyTime();
}

void LevelSelectScene::placeMapLock() {
    if (!_mapLock) return;
    const float height = _mapLock->getContentSize().height * _mapLock->getScaleY();
    // For a centred anchor, this lets the lock stick out 100 points above the content: a height of
    // 400 on 4180 puts its centre at 4080 and its top at 4280.
    _mapLock->setPosition(kWorldCentreX, _contentHeight - height / 2 + kMapLockAboveTop);
}

void LevelSelectScene::gotoLevel(int n) {
    if (!_mapScroll) return;
    // The scroll distance is clamped to the content, so levels near either end sit nearer to the
    // view's edge than 240 points. The container offset is the negative of this distance.
    const float target = std::clamp(getOffsetForLevel(n) + _baseHeight - kTargetBelowLevel, 0.f,
                                    std::max(0.f, _contentHeight - kViewHeight));
    if (_loopHeight > 0 && _levelsPerLoop > 0) {
        // Move the ring by whole loops to the target, renumbering by as many loops of levels.
        const float ahead = target + _recycleOffset;
        // Both branches cut towards zero. With a loop of 3600, a _recycleOffset of -1200 and a
        // target of 9000, ahead is 7800 and loops is 2: the ring rises by 7200 and _recycleOffset
        // becomes -8400. A long jump needs this, because recycleSegments moves a limited number of
        // segments per call.
        int loops = 0;
        if (ahead <= _loopHeight)
            loops = -int(-ahead / _loopHeight);
        else
            loops = int(ahead / _loopHeight);
        for (BgSegment& segment : _segments) {
            segment.setBottom(segment.getBottom() + float(loops) * _loopHeight);
            segment._firstLevel += loops * _levelsPerLoop;
        }
        _recycleOffset -= float(loops) * _loopHeight;
    }
    // Done last because it calls onScroll, which recycles by the ring position and _recycleOffset
    // set above.
    _mapScroll->setContentOffset(engine::Vec2(0, -target));
}

void LevelSelectScene::onScroll() {
    const engine::Vec2 offset = _mapScroll->getContentOffset();
    if (offset.y > 0) {
        _mapScroll->setContentOffset(engine::Vec2::ZERO);  // never below level 1 (calls back here)
        // The nested call has already handled the corrected offset.
        return;
    }
    if (_mapLock) {
        // Offsets go negative as the view moves up, so a value below the minimum means the view is
        // pulled past the top end. _mapLockFaded limits the work to the moment this changes,
        // otherwise each scroll event would start another fade.
        const bool pastEnd = offset.y < _mapScroll->minContainerOffset().y;
        if (pastEnd && !_mapLockFaded) {
            auto* fade = engine::FadeTo::create(kMapLockFadeSeconds, kMapLockFadedOpacity);
            fade->setTag(kMapLockFadeTag);
            _mapLock->runAction(fade);
        } else if (!pastEnd && _mapLockFaded) {
            // A fade still running would overwrite the full opacity set next.
            _mapLock->stopAllActionsByTag(kMapLockFadeTag);
            _mapLock->setOpacity(255);
        }
        _mapLockFaded = pastEnd;
    }
    recycleSegments();
}

// Keeps the ring around the view by moving one end segment at a time. With a loop of 3600, a base
// of 200 and segments of 900, the threshold is 1000: at a scroll distance of 2200, d is -1200 +
// 2200 = 1000, so the bottom segment moves up and d falls to 100. It moves back only at a distance
// of 1100, so small movements do not shift it to and fro.
void LevelSelectScene::recycleSegments() {
    if (_segments.size() < 2 || _loopHeight <= 0) return;
    const float threshold = _loopHeight / 3 - _baseHeight;
    const float offsetY = _mapScroll->getContentOffset().y;
    for (int shift = 0; shift < kMaxShiftsPerScroll; ++shift) {
        const float d = _recycleOffset - offsetY;
        BgSegment& bottom = _segments.front();
        BgSegment& top = _segments.back();
        // The check on _firstLevel stops the ring at level 1, where d is negative although nothing
        // belongs below.
        if (d < 0 && -d >= threshold && bottom._firstLevel > 1) {
            // The view went down: the top segment comes round below the bottom one.
            top._firstLevel = bottom._firstLevel - top.getLevelCount();
            top.setBottom(bottom.getBottom() - top.getHeight());
            top.refresh(false);
            // Must come before the rotation, since top refers to a slot of the container and would
            // name another segment afterwards.
            _recycleOffset += top.getHeight();
            std::rotate(_segments.rbegin(), _segments.rbegin() + 1, _segments.rend());
        } else if (d >= threshold && threshold > 0) {
            // The view went up: the bottom segment comes round above the top one.
            bottom._firstLevel = top.getLastLevel() + 1;
            bottom.setBottom(top.getBottom() + top.getHeight());
            bottom.refresh(false);
            _recycleOffset -= bottom.getHeight();
            std::rotate(_segments.begin(), _segments.begin() + 1, _segments.end());
        } else {
            return;
        }
    }
}

// --- level indicator -------------------------------------------------------------------------------------

void LevelSelectScene::moveHeaderTo(int level, bool animate) {
    GameData* data = GameData::getInstance();
    const bool won = data->lastLevelWon;
    // Read and cleared before any return, so one win opens the next level at most once, and a call
    // without animation uses it up.
    data->lastLevelWon = false;
    if (!_levelIndicator) return;
    const engine::Vec2 target = getPositionForLevel(level) + engine::Vec2(0, kIndicatorAboveLevel);
    // Ends the earlier bobbing and also a move still under way, along with its pending callback.
    _levelIndicator->stopAllActions();
    auto* bob = engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::MoveBy::create(kBobSeconds, engine::Vec2(0, kBobPoints))),
        engine::EaseSineInOut::create(engine::MoveBy::create(kBobSeconds, engine::Vec2(0, -kBobPoints)))));
    if (!animate) {
        _levelIndicator->setPosition(target);
        _levelIndicator->runAction(bob);
        return;
    }
    // The bob starts only after the move, so the callback holds a reference to keep the action
    // alive until then.
    engine::RefPtr<engine::Action> keepBob(bob);
    _levelIndicator->runAction(engine::Sequence::create(
        engine::MoveTo::create(kIndicatorMoveSeconds, target),
        engine::DelayTime::create(kNextLevelDelaySeconds), engine::CallFunc::create([this, won, keepBob] {
            _levelIndicator->runAction(keepBob.get());
            const pro::ILevel* current = pro::LevelManager::getInstance()->getCurrentLevel();
            // Without a current level next is 0, which the range check below rejects.
            const int next = current ? current->getIndex() + 1 : 0;
            if (won && next >= 1 && next <= pro::LevelManager::getInstance()->getLevelCount()) {
                onSelectLevelIndex(next);
            }
        })));
}
