// play/screen/TargetBar.h: TargetBar, the goals, moves and score part of the level screen's top bar.
#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "match/TargetIcons.h"
#include "match/TargetType.h"

namespace engine {
class LoadingBar;
class Node;
class Sprite;
class Text;
class Timeline;
}  // namespace engine

class Level;

/// Layouts the bar reads: the goal node's timeline ("accept") and the completed mark's ("on").
constexpr const char* kTargetLayoutFile = "elems/target.csb";
constexpr const char* kCheckLayoutFile = "elems/check.csb";

/// Binds the nodes of the top bar to the running level and shows its goals, moves and score. Held by value
/// in the level screen, bound once by initWithLevel and then driven by the level's three observers.
/// Every node it reads may be missing from the layout: a missing node is skipped, never touched.
class TargetBar {
public:
    static constexpr int kMaxGoals = 2;
    static constexpr int kStarCount = 3;
    /// Bar percent at the first, second and third star score.
    static constexpr float kStarPercents[kStarCount] = {45, 67, 85};

    TargetBar();
    ~TargetBar();  // out of line: the held node types are complete only in the .cpp

    /// Binds the children of `topBar` and shows the starting state: every goal of the level file with its
    /// icon and count (one goal in "target0"; two in "target1" and "target2"), the moves, score 0, no star
    /// marks, an empty bar. Nothing happens for a null level; a null top bar binds nothing.
    void initWithLevel(Level* level, engine::Node* topBar);
    /// Plays the goal's "accept" animation and shows the remaining count, or the completed mark (with its
    /// "on" animation) once nothing remains. An index that is not a bound goal is ignored.
    void updateTarget(int index, int remaining);
    /// Score text with thousands separators, star marks for each star score exceeded, the bar's fill.
    void updateScore(int score);
    void updateMoveTime();
    /// Moves text := the level's moves left.
    void updateMove();

    /// The bar's percent for a score: four segments (45, 22, 18 points wide, the last reusing the third
    /// star step) over the star scores, kept within 0..100. A segment of zero or negative width counts as
    /// full, and a result that is not a number reads 0, so bad star scores never divide by zero.
    float getScorePercent(int score) const;
    int getStarsShown() const { return _starsShown; }

private:
    void bindGoal(int slot, int nodeNumber, TargetType code, int count, engine::Node* topBar);
    int starScore(int star) const;  // score of star 1, 2 or 3

    Level* _level = nullptr;
    engine::RefPtr<engine::Text> _moveText;
    std::array<engine::RefPtr<engine::Node>, kMaxGoals> _targets;
    std::array<engine::RefPtr<engine::Sprite>, kMaxGoals> _targetIcons;
    std::array<engine::RefPtr<engine::Node>, kMaxGoals> _completedMarks;
    std::array<engine::RefPtr<engine::Text>, kMaxGoals> _countTexts;
    std::array<engine::RefPtr<engine::Timeline>, kMaxGoals> _targetTimelines;
    engine::RefPtr<engine::LoadingBar> _scoreBar;
    engine::RefPtr<engine::Text> _scoreText;
    std::array<engine::RefPtr<engine::Node>, kStarCount> _starMarks;
    int _star1Score = 0;
    int _star2Delta = 0;
    int _star3Delta = 0;
    int _starsShown = 0;
};
