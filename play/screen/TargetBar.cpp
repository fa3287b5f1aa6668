// play/screen/TargetBar.cpp: binding the top bar's nodes to the level; goal, moves and score display.
#include "play/screen/TargetBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "framework/ScaledLayer.h"
#include "framework/Util.h"
#include "match/Level.h"

namespace {

template <typename T>
T* findChild(engine::Node* parent, const std::string& name) {
    return parent ? parent->findByName<T>(name) : nullptr;
}

void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setText(engine::Text* text, const std::string& value) {
    if (text) text->setString(value);
}

/// a - b, kept within the int range (star scores of a damaged file must not overflow).
int difference(int a, int b) {
    return static_cast<int>(std::clamp<long long>(
        static_cast<long long>(a) - b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// How far `offset` lies into a segment of `width`; a segment of zero or negative width counts as full.
double segmentPart(double offset, double width) {
    return width > 0 ? offset / width : 1.0;
}

}  // namespace

TargetBar::TargetBar() = default;
TargetBar::~TargetBar() = default;

void TargetBar::initWithLevel(Level* level, engine::Node* topBar) {
    if (!level) return;
    _level = level;
    const LevelInfo& info = *level;  // the level file's goals and star scores
    _star1Score = info.scores[0];
    _star2Delta = difference(info.scores[1], info.scores[0]);
    _star3Delta = difference(info.scores[2], info.scores[1]);
    _starsShown = 0;

    _moveText = findChild<engine::Text>(topBar, "lbl_move");
    _scoreBar = findChild<engine::LoadingBar>(topBar, "score_bar");
    if (_scoreBar) _scoreBar->setPercent(0);
    for (int i = 0; i < kStarCount; ++i) {
        _starMarks[i] = findChild<engine::Node>(topBar, "star" + std::to_string(i + 1));
        setVisible(_starMarks[i].get(), false);
    }

    const int goals = std::clamp(info.targetCount, 0, kMaxGoals);
    for (int i = 0; i < goals; ++i) {
        const LevelTarget& goal = info.targets[i];
        bindGoal(i, goals == 2 ? i + 1 : i, goal.code, goal.remaining, topBar);
    }

    _scoreText = findChild<engine::Text>(topBar, "lbl_score");
    setText(_scoreText.get(), "0");
    updateMove();
}

void TargetBar::bindGoal(int slot, int nodeNumber, TargetType code, int count, engine::Node* topBar) {
    engine::Node* goal = findChild<engine::Node>(topBar, "target" + std::to_string(nodeNumber));
    _targets[slot] = goal;
    if (!goal) return;
    goal->setVisible(true);
    _targetIcons[slot] = findChild<engine::Sprite>(goal, "icon");
    _countTexts[slot] = findChild<engine::Text>(goal, "count");
    _completedMarks[slot] = findChild<engine::Node>(goal, "completed");

    _targetTimelines[slot] = engine::LayoutReader::createTimeline(kTargetLayoutFile);
    if (engine::Timeline* timeline = _targetTimelines[slot].get()) {
        timeline->gotoFrameAndPause(0);
        goal->runAction(timeline);
    }
    const std::string frame = getTargetSpriteFrameName(code);
    if (_targetIcons[slot] && !frame.empty()) _targetIcons[slot]->setSpriteFrame(frame);
    setText(_countTexts[slot].get(), pro::Util::getString(count));
    setVisible(_completedMarks[slot].get(), false);
    // Undo the screen's stretch on the goal's parts, so the icons stay round on any aspect ratio.
    for (engine::Node* child : goal->getChildren()) {
        pro::ScaledLayer::adjustNodeScale(child, pro::ScaleMode::Fit);
    }
}

void TargetBar::updateTarget(int index, int remaining) {
    if (index < 0 || index >= kMaxGoals || !_targets[index]) return;
    if (engine::Timeline* timeline = _targetTimelines[index].get()) timeline->play("accept", false);
    if (remaining >= 1) {
        setText(_countTexts[index].get(), pro::Util::getString(remaining));
        return;
    }
    setVisible(_countTexts[index].get(), false);
    engine::Node* mark = _completedMarks[index].get();
    if (!mark) return;
    mark->setVisible(true);
    if (engine::Timeline* check = engine::LayoutReader::createTimeline(kCheckLayoutFile)) {
        mark->stopAllActions();  // a mark shown again starts its animation over instead of stacking timelines
        check->play("on", false);
        mark->runAction(check);
    }
}

void TargetBar::updateScore(int score) {
    setText(_scoreText.get(), pro::Util::getCommaString(score, ","));
    // Marks appear once their star score is exceeded, in order, and are never hidden again.
    while (_starsShown < kStarCount && score > starScore(_starsShown + 1)) {
        setVisible(_starMarks[_starsShown].get(), true);
        ++_starsShown;
    }
    if (_scoreBar) _scoreBar->setPercent(getScorePercent(score));
}

void TargetBar::updateMoveTime() {
    updateMove();
}

void TargetBar::updateMove() {
    if (_level) setText(_moveText.get(), pro::Util::getString(_level->_remain));
}

float TargetBar::getScorePercent(int score) const {
    const double s = score;
    const double s1 = starScore(1), s2 = starScore(2), s3 = starScore(3);
    double percent;
    if (s <= s1) {
        percent = kStarPercents[0] * segmentPart(s, s1);
    } else if (s <= s2) {
        percent = kStarPercents[0] + 22 * segmentPart(s - s1, s2 - s1);
    } else if (s <= s3) {
        percent = kStarPercents[1] + 18 * segmentPart(s - s2, s3 - s2);
    } else {
        percent = kStarPercents[2] +
                  18 * segmentPart(s - s3, s3 - s2);  // the last segment reuses the third's width
    }
    if (std::isnan(percent)) return 0;
    return static_cast<float>(std::clamp(percent, 0.0, 100.0));
}

int TargetBar::starScore(int star) const {
    // Summed in 64 bits: the deltas of extreme star scores must not overflow into a wrong threshold.
    long long threshold = _star1Score;
    if (star >= 2) threshold += _star2Delta;
    if (star >= 3) threshold += _star3Delta;
    return static_cast<int>(
        std::clamp<long long>(threshold, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
