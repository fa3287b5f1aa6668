// match/Level.cpp: setting the running level up from its file, resetting it, moves, score and goals.
#include "match/Level.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"

// Turns a level file into a running level, then keeps its moves, score and goals. Loading goes
// from path to text to parsed description, after which reset() copies the description's goals into
// the running ones, so the description stays intact for another play. Changes to moves, score and
// goals update the number first and then call the matching observer, if one is set. Goal searches
// run in list order and stop at the first match, so the order of goals decides which one is
// credited.
std::string Level::getFileName(int levelIndex) {
    char path[32];
    std::snprintf(path, sizeof(path), "level/%d.txt", levelIndex);
    return path;
}

bool Level::init(int levelIndex, const rapidjson::Value& /*listEntry*/) {
    return initWithFile(levelIndex, getFileName(levelIndex));
}

bool Level::initWithFile(int levelIndex, const std::string& path) {
    index = levelIndex;
    std::optional<std::string> text = engine::FileSystem::instance().readText(path);
    if (!text) {
        engine::Log::error("level", "%s: level %d cannot be read", path.c_str(), levelIndex);
        return false;
    }
    // The playable check runs after the reset, so a false result can leave a filled description
    // behind.
    return initWithText(levelIndex, *text, path) && checkPlayable(path);
}

bool Level::initWithText(int levelIndex, std::string_view text, const std::string& fileName) {
    index = levelIndex;
    // A failed parse returns before reset(), so the moves, score and goals of an earlier play stay
    // as they were.
    if (!initWithJsonText(text, fileName)) return false;
    reset();
    return true;
}

void Level::reset() {
    _isForcedSuccess = false;
    _isFailed = false;
    _remain = movecount;
    _score = 0;
    targets = {};
    for (int i = 0; i < usedTargetCount(); ++i) targets[i] = LevelInfo::targets[i];
    bonusReward = 0;
    continueCount = 0;
    // Observers must be attached after the reset; those set before it are dropped and get no call
    // for the new values.
    _onTargetChanged = nullptr;
    _onScoreChanged = nullptr;
    _onRemainChanged = nullptr;
    _doublePlanes = false;
    // Every goal of drops queues its count of drops; one may be released before the first is collected.
    _dropAllowance = 1;
    _pendingDrops.clear();
    for (int i = 0; i < usedTargetCount(); ++i) {
        const LevelTarget& goal = LevelInfo::targets[i];
        if (goal.code != TargetType::Drop) continue;
        for (int k = 0; k < goal.remaining; ++k) _pendingDrops.add(CandyType::Drop);
    }
}

bool Level::isSuccess() const {
    if (_isForcedSuccess) return true;
    for (int i = 0; i < usedTargetCount(); ++i) {
        if (targets[i].remaining > 0) return false;
    }
    return true;
}

int Level::getStar() const {
    // Tested from the highest score down, since a score that reaches the third also passes the
    // lower ones when they ascend.
    if (_score >= scores[2]) return 3;
    if (_score >= scores[1]) return 2;
    if (_score >= scores[0]) return 1;
    return 0;
}

void Level::addScore(int n) {
    _score += n;
    if (_onScoreChanged) _onScoreChanged(_score);
}

void Level::onNewTurn() {
    // With no moves left the observer is not called, unlike decRemainMove, which notifies even
    // when it spent nothing.
    if (_remain <= 0) return;
    --_remain;
    notifyRemain();
}

int Level::decRemainMove(int n) {
    // With 5 moves left, n = 8 spends 5 and n = -2 spends 0. The inner max keeps the upper bound
    // from falling below 0, which std::clamp does not allow.
    int spent = std::clamp(n, 0, std::max(_remain, 0));
    _remain -= spent;
    notifyRemain();
    return spent;
}

void Level::incRemainMove(int n) {
    if (n <= 0) return;
    _remain += n;
    notifyRemain();
}

int Level::getAcceptableTarget(const CandyKind& kind, bool useRemaining) const {
    for (int i = 0; i < usedTargetCount(); ++i) {
        // A goal with 2 remaining but 0 unreserved is found only when useRemaining is true.
        int left = useRemaining ? targets[i].remaining : targets[i].unreserved;
        if (left > 0 && targets[i].isAcceptable(kind)) return i;
    }
    return -1;
}

void Level::onCandyAcquired(const CandyKind& kind) {
    for (int i = 0; i < usedTargetCount(); ++i) {
        if (!targets[i].accept(kind)) continue;
        // Raised before the notification, so the observer already sees the new allowance.
        if (kind.type == CandyType::Drop) ++_dropAllowance;
        notifyTarget(i);
        return;
    }
}

void Level::onCandyAcquired(const CandyKind& a, const CandyKind& b) {
    for (int i = 0; i < usedTargetCount(); ++i) {
        if (!targets[i].accept(a, b)) continue;
        notifyTarget(i);
        return;
    }
}

void Level::addTarget(const CandyKind& kind, int n) {
    for (int i = 0; i < usedTargetCount(); ++i) {
        if (targets[i].remaining <= 0 || !targets[i].isAcceptable(kind)) continue;
        if (targets[i].add(kind, n)) notifyTarget(i);
        return;
    }
}

int Level::getRemainingTotalTargetCount() const {
    int total = 0;
    for (int i = 0; i < usedTargetCount(); ++i) total += targets[i].remaining;
    return total;
}

int Level::reserveTarget(const CandyKind& kind) {
    for (int i = 0; i < usedTargetCount(); ++i) {
        if (targets[i].reserve(kind)) return i;
    }
    return -1;
}

bool Level::isAllTargetsReserved() const {
    for (int i = 0; i < usedTargetCount(); ++i) {
        if (targets[i].unreserved > 0) return false;
    }
    return true;
}

void Level::clearItemFlags() {
    _startItemFlags = {};
}

int Level::usedTargetCount() const {
    // Keeps every loop over the goals inside the array, whatever targetCount holds.
    return std::clamp(targetCount, 0, kMaxTargets);
}

void Level::notifyTarget(int targetIndex) {
    if (_onTargetChanged) _onTargetChanged(targetIndex, targets[targetIndex].remaining);
}

void Level::notifyRemain() {
    if (_onRemainChanged) _onRemainChanged(_remain);
}
