// match/Level.h: Level, the running level: its description plus moves, score, goals, observers, start items,
// flags, the queue of drops still to release, and the choice of every new piece.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "framework/ILevel.h"
#include "framework/IntVec2.h"
#include "framework/List.h"
#include "match/CandyKind.h"
#include "match/LevelInfo.h"
#include "match/LevelTarget.h"

/// Created by `LevelFactory`, set up once by `init` and reset for every play. The level screen and the board
/// layer read the fields below directly and change them through the operations.
class Level : public pro::ILevel, public LevelInfo {
public:
    static constexpr int kStartItemSlots = 3;

    using TargetChangedCallback = std::function<void(int targetIndex, int remaining)>;
    using ScoreChangedCallback = std::function<void(int score)>;
    using RemainChangedCallback = std::function<void(int movesLeft)>;

    /// Path of a level's file, "level/%d.txt".
    static std::string getFileName(int levelIndex);

    /// Reads "level/<index>.txt" through the engine's file system, fills the description and resets. False
    /// (with a log line naming the file) when the file is missing, is no well-formed JSON object or cannot
    /// be played (`checkPlayable`: no moves, fewer than three colours, no usable board). The level list's
    /// entry is not read.
    bool init(int levelIndex, const rapidjson::Value& listEntry) override;
    /// As `init`, from the level file at `path`.
    bool initWithFile(int levelIndex, const std::string& path);
    /// Reads the text of a level file and resets, as `init` does but without the playable check (a partial
    /// description is kept); `fileName` names it in log lines.
    bool initWithText(int levelIndex, std::string_view text, const std::string& fileName);
    /// Back to the start state: flags, moves, score, goals, counters, observers (emptied), drop queue.
    /// The start-item flags are kept: the level-start dialog sets them before the level screen resets.
    void reset() override;
    int getIndex() const override { return index; }

    /// True when success is forced, else when no goal has anything left (a level without goals is won).
    bool isSuccess() const;
    /// 3, 2 or 1 when the score reaches the third, second or first star score, else 0.
    int getStar() const;
    void addScore(int n);
    /// Spends one move when any is left.
    void onNewTurn();
    /// Spends up to n moves (none for n <= 0) and returns how many were spent.
    int decRemainMove(int n);
    /// Adds n moves when n is above 0.
    void incRemainMove(int n);

    /// Index of the first goal whose remaining (or, with false, unreserved) count is above 0 and that counts
    /// the kind; -1 when none.
    int getAcceptableTarget(const CandyKind& kind, bool useRemaining) const;
    /// Credits one unit to the first unfinished goal that counts the kind; a collected drop lets one more
    /// queued drop be released.
    void onCandyAcquired(const CandyKind& kind);
    /// The same for a pair of specials swapped together.
    void onCandyAcquired(const CandyKind& a, const CandyKind& b);
    /// The first unfinished goal that counts the kind gets n more to collect (spreading oil and bubbles).
    void addTarget(const CandyKind& kind, int n);
    int getRemainingTotalTargetCount() const;
    /// Takes one unreserved unit from the first goal that has one and counts the kind; its index or -1.
    int reserveTarget(const CandyKind& kind);
    bool isAllTargetsReserved() const;

    /// The initial middle piece of a cell. A plain piece or timebomb without a colour gets a level colour
    /// different from `up` and `left`; a drop or a drop baker's master cell withdraws queued drops.
    CandyKind getInitCandyKind(pro::IntVec2 pos, CandyColor up, CandyColor left);
    /// The next piece of a candy source: sometimes a queued drop (unless `noDrop`), else a plain piece of a
    /// level colour other than a and b (any colour 1 to 6 during bonus time); type None without colours.
    CandyKind generateNewCandy(bool noDrop, CandyColor a, CandyColor b);
    /// A uniformly random colour of the level; None when it has none.
    CandyColor getRandomColor() const;
    /// A random level colour other than a and b (any level colour when none differs from both; None without
    /// colours).
    CandyColor generateNewColor(CandyColor a, CandyColor b) const;
    void clearItemFlags();

    int index = 0;  // the 1-based level number
    int bonusReward = 0;
    /// Out-of-moves dialogs closed in this level screen, whatever closed them; picks the continue table's row.
    int continueCount = 0;
    bool _isFailed = false;
    int _remain = 0;  // moves left
    int _score = 0;
    /// The running goals, in the order of the description's goals (`LevelInfo::targets`, which they hide
    /// here); only the first `targetCount` are used.
    std::array<LevelTarget, kMaxTargets> targets{};
    TargetChangedCallback _onTargetChanged;
    ScoreChangedCallback _onScoreChanged;
    RemainChangedCallback _onRemainChanged;
    std::array<bool, kStartItemSlots> _startItemFlags{};
    bool _doublePlanes = false;
    int _dropAllowance = 0;              // queued drops that may be released before one is collected
    pro::List<CandyType> _pendingDrops;  // drops still to be released by the candy sources
    bool _isForcedSuccess = false;

private:
    int usedTargetCount() const;
    void notifyTarget(int targetIndex);
    void notifyRemain();
    void removeFirstPendingDrop();
};
