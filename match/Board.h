// match/Board.h: Board, one board region of a level: grids of cells and of pieces in three layers, the
// queued match groups, the hint, and the busy and pending-destroy counters.
#pragma once

#include <array>
#include <functional>

#include "app/services/BoosterManager.h"
#include "framework/Direction.h"
#include "framework/IntVec2.h"
#include "framework/List.h"
#include "match/BoardInfo.h"
#include "match/BoardTimers.h"
#include "match/CandyKind.h"
#include "match/ConvertType.h"
#include "pieces/CandyFunction.h"

class CandyList;
class CandySprite;
class Cell;
class DropSupply;
class IMatchBoardServices;
class Level;
struct TutorialInfo;

/// What the swap check and the match detection tell the hint search about a move (`HintRecord`): entries
/// 0 and 1 the local row and column the record is about; 2 to 5 how many pieces of the shape lie above,
/// left of, below and right of that cell (for a pair of specials: 1 in the entry of the swap's direction);
/// 6 the kind of move (below); 7 the fourth corner of a square (1 up-left, 2 up-right, 3 down-left,
/// 4 down-right), else 0.
using HintRecord = std::array<int, 8>;
enum HintEntry : int {
    kHintRow = 0,
    kHintCol = 1,
    kHintUp = 2,
    kHintLeft = 3,
    kHintDown = 4,
    kHintRight = 5,
    kHintKind = 6,
    kHintCorner = 7,
};
/// Entry 6 of a hint record.
enum HintKind : int {
    kHintMatchAtOwnCell = 0,      // the partner moving in completes a match at the moving piece's cell
    kHintMatchAtPartnerCell = 1,  // the moving piece completes a match where it lands
    kHintPairOfSpecials = 2,
    kHintExplodesAlone = 3,
};

/// What the swap check decides about a move (`Board::canSwapCandies`).
enum class SwapResult : int {
    Refused = -1,  // not allowed: the refused sound plays, nothing moves and no turn is spent
    NoMatch = 0,   // allowed, but nothing happens: the refused-swap nudge plays and no turn is spent
    Accepted = 1,  // the move acts: the swap plays and a turn is spent; a committed check queues its groups
};

/// The swap check's answer: what it decided and, for an accepted move, the move's score (10 a pair of
/// specials, 1 a piece exploding alone, else the size of the larger match); 0 for the others.
struct SwapOutcome {
    static constexpr int kPairScore = 10;  // a pair of specials
    static constexpr int kAloneScore = 1;  // a piece exploding alone

    SwapResult result = SwapResult::Refused;
    int score = 0;

    /// The outcome of a move's value: below 0 refused, 0 no match, above 0 accepted with that score.
    static constexpr SwapOutcome fromValue(int value) {
        if (value < 0) return {SwapResult::Refused, 0};
        if (value == 0) return {SwapResult::NoMatch, 0};
        return {SwapResult::Accepted, value};
    }
    /// -1 refused, 0 no match, else the score: the move's entry in the move search's tables.
    constexpr int value() const {
        return result == SwapResult::Refused ? -1 : result == SwapResult::NoMatch ? 0 : score;
    }
    constexpr bool isAccepted() const { return result == SwapResult::Accepted; }
    bool operator==(const SwapOutcome&) const = default;
};

/// The move search's slots per cell: swap right, swap down, tap, swap left, swap up.
constexpr int kMoveSlots = 5;
constexpr int kMoveTableSize = kMaxBoardRows * kMaxBoardCols * kMoveSlots;  // 450
/// The move search's shared scratch tables: a score per entry and the entries ranked best first. Valid
/// until the next search (hints, and the cascade order of `Board::explodeCandies`).
extern int g_scoreList[kMoveTableSize];
extern int g_rankList[kMoveTableSize];
/// The bonus score of the piece that becomes the special a group makes, by ConvertType.
extern const int gnScoresOfMakingSpecials[7];

/// The best move of a board as the hint search ranks it (`Board::findBestMove`).
struct BoardMove {
    bool found = false;                               // some move scores at least 1
    int entry = -1;                                   // its entry in the move table: 5 x cell index + slot
    pro::IntVec2 localPos{-1, -1};                    // the cell of the piece that moves or is tapped
    pro::Direction direction = pro::Direction::None;  // the swap direction; None for a tap
    int score = 0;  // 10 a pair of specials, 1 a piece exploding alone, else the larger match's value
};

/// Level coordinates ("Global" operations) are positions of the level's 40 x 40 grid; local ones subtract
/// the region's start row and column. Every accessor answers none, or does nothing, outside the region.
class Board {
public:
    using CellFilter = std::function<bool(Cell*)>;
    using CandyFilter = std::function<bool(Cell*, CandySprite*)>;

    explicit Board(const BoardInfo& region);
    /// Returns every piece still in the grids to the pools. The cells belong to the board layer.
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // --- region --------------------------------------------------------------------------------------
    bool isInRegionGlobal(int row, int col) const;
    bool isInRegion(int localRow, int localCol) const;

    // --- grids at level coordinates ------------------------------------------------------------------
    Cell* getCellGlobal(int row, int col) const;
    CandySprite* getCandyGlobal(int row, int col) const;
    void setCandyGlobal(int row, int col, CandySprite* piece);
    CandySprite* getBottomCandyGlobal(int row, int col) const;
    void setBottomCandyGlobal(int row, int col, CandySprite* piece);
    /// The cell's top stack, lowest first; outside the region a shared list emptied on every such call.
    pro::List<CandySprite*>& getTopCandiesGlobal(int row, int col);
    const pro::List<CandySprite*>& getTopCandiesGlobal(int row, int col) const;
    /// The lowest top piece of that type, else none.
    CandySprite* getTopCandyGlobal(int row, int col, CandyType type) const;
    CandySprite* getTopmostCandyGlobal(int row, int col) const;
    void addTopCandyGlobal(int row, int col, CandySprite* piece);
    /// Removes the first occurrence; the others keep their order.
    void removeTopCandyGlobal(int row, int col, CandySprite* piece);

    // --- queries (rows top to bottom, columns left to right) -----------------------------------------
    /// Appends each cell the filter accepts (skipping cells already listed when `skipListed`).
    int getCells(const CellFilter& filter, pro::List<Cell*>& out, bool skipListed) const;
    /// Alive pieces: on a present cell, not being destroyed (kStateDestroying, or destroying); the filter
    /// decides.
    int getAliveCandies(const CandyFilter& filter, pro::List<CandySprite*>& out, bool skipListed) const;
    int getAliveCellsAndCandies(const CandyFilter& filter, pro::List<Cell*>* cells,
                                pro::List<CandySprite*>* pieces) const;
    /// The cell one step away (Direction8 bits); with `walls` the four sides are refused across a wall.
    Cell* getNeighborCell(int row, int col, pro::Direction8 direction, bool walls) const;
    Cell* getNeighborCell(const Cell* cell, pro::Direction8 direction, bool walls) const;
    /// The side neighbours (up, left, down, right) not yet listed that the filter accepts.
    void getNeighborCells(Cell* cell, const CandyFilter& filter, pro::List<Cell*>& out, bool walls) const;
    void getNeighborCells(const pro::List<Cell*>& cells, const CandyFilter& filter, pro::List<Cell*>& out,
                          bool walls) const;
    /// The middle pieces next to the given ones (up, left, down, right) not yet listed that the filter
    /// accepts.
    void getNeighborCandies(const pro::List<CandySprite*>& pieces, const CandyFilter& filter,
                            pro::List<CandySprite*>& out, bool walls) const;
    /// One step up, left, down or right of a local position; true when it stays in the region.
    bool getNeighborPos(pro::IntVec2 localPos, pro::Direction direction, pro::IntVec2* out) const;
    /// Every middle piece is just converted (1) or settled (2); true on an empty board.
    bool checkQuiet() const;
    void clearCandiesReserved();

    /// Replaces the middle piece at a level position by a new special (or a bubble) and returns it; none for
    /// a ConvertType outside 1..6 or without a board layer.
    CandySprite* convertCandy(pro::IntVec2 position, ConvertType convertType, int score, bool silent);

    // --- swaps and match detection (BoardSwap.cpp, BoardMatch.cpp) -------------------------------------
    /// The swap check at a local cell: Refused, NoMatch (allowed, but nothing happens) or Accepted with the
    /// move's score (10 a pair of specials, 1 a piece exploding alone, else the size of the larger match).
    /// `direction` None is a tap. `partner` receives the partner's level position ((-1, -1) for a tap).
    /// With `commit` the groups are queued on `_matchLists`; without it the board is left exactly as it was.
    /// `player` marks a player's move: its groups make their special at the moved piece.
    SwapOutcome canSwapCandies(pro::IntVec2 localPos, pro::Direction direction, pro::IntVec2* partner,
                               bool commit, bool player, HintRecord* hint = nullptr);
    /// The match detection at a local cell: without a group the shape's size + 1, with one the number of
    /// members it got (each `reserved` when `reserve`); 0 when nothing matches there.
    int canBeBroken(pro::IntVec2 localPos, CandyList* group, bool reserve, HintRecord* hint = nullptr);
    /// The same without group or record; 0 outside, on a missing or absent cell, or under a match lock.
    int canBeBroken(int localRow, int localCol);
    /// Exchanges the middle pieces of two level positions (an empty cell takes part as none); nothing when
    /// either lies outside the region.
    void swapCandiesInternal(pro::IntVec2 a, pro::IntVec2 b);
    /// Exchanges two pieces standing inside the region (the reshuffle).
    void swapCandiesInternal(CandySprite* a, CandySprite* b);
    /// Plays an accepted swap of `piece` to level cell `target` (the grid exchange included); `done` runs
    /// at the end of the 0.12 s move. The board is busy meanwhile.
    void playSwapAnimation(CandySprite* piece, pro::IntVec2 target, std::function<void()> done);
    /// The refused-swap nudge of `piece` toward level cell `target`; `done` runs after 0.24 s.
    void playNoSwapAnimation(CandySprite* piece, pro::IntVec2 target, std::function<void()> done);
    /// Queues a tapped piece to explode alone; `done` runs at once.
    void registerSingleSelection(CandySprite* piece, std::function<void()> done);
    /// Ends a hint pulse; empties the hint list too when `clearList`.
    void clearHints(bool clearList);

    // --- explosions (BoardExplode.cpp) ------------------------------------------------------------------
    /// Explodes the queued groups or, when none is queued, the matches that formed by themselves; true
    /// when anything exploded.
    bool explodeCandies();
    void explodeCandyList(CandyList& group);
    /// The pairing of two swapped specials (or of a rainbow and a plain piece); false when the group is
    /// no such pair.
    bool explodeSpecialCandies(CandyList& group, int score);
    /// Destroys one member of a group; `chosen` is the member that becomes the group's special.
    void explodeCandy(CandySprite* piece, int uid, ExplosionReason reason, ConvertType convertType,
                      CandySprite* chosen, int score, bool onGrass);

    // --- gravity and refill (BoardGravity.cpp) ---------------------------------------------------------
    /// One gravity step of the whole board: every empty present cell that can be filled gets its piece's
    /// path and grid entry now; the pieces start moving at the end. True when some cell got a piece.
    bool dropCandies();
    /// The piece chosen to fill a local cell, with its path extended; none when nothing can fill it.
    CandySprite* getCanFillCandy(int localRow, int localCol, bool straightOnly);
    /// The upstream cell of a local cell by its gravity; the position moves onto it. `wall` (when given)
    /// tells whether a wall lies between the two (only for a present upstream cell).
    Cell* getPrevDropCell(int& localRow, int& localCol, bool* wall) const;
    /// The same in level coordinates (the pieces use it).
    Cell* getPrevDropCellGlobal(int& row, int& col, bool* wall) const;
    /// The nearest piece straight upstream of a local cell, given its path into the cell; `blocked`
    /// tells that nothing can come straight from upstream.
    CandySprite* queryStraightDrop(int localRow, int localCol, bool& blocked);
    /// The first (or, with `secondSide`, the second) diagonal upstream cell of a local cell by its
    /// gravity; `blocked` tells that walls close both routes around the corner.
    Cell* getDiagonalDropCell(int localRow, int localCol, bool secondSide, bool& blocked) const;
    /// A piece sliding in diagonally, given its path into the local cell; none when neither side can.
    CandySprite* queryDiagonalDrop(int localRow, int localCol);
    bool queryDiagonalDropGravity() const { return true; }

    // --- move search, hints, tutorial moves and gravity arrows (BoardHint.cpp, BoardTutorial.cpp) ---------
    /// Scores the five moves of every cell (cells row by row) and ranks them, best first; returns the
    /// number of entries written (5 x cells).
    int getSwapPossibilities(int* scores, int* ranks);
    /// Scores every cell by its ready-made match and ranks the cells, best first; returns the number of
    /// cells.
    int getExplosionPossibilities(int* scores, int* ranks);
    /// The best move by `getSwapPossibilities` (through the shared tables); not found when no move scores
    /// at least 1. The hints and the script driver's autoplay share this search.
    BoardMove findBestMove();
    /// Prepares the hint; false when the board has no move (true while pieces are still moving). The move
    /// search runs once per board state: its answer is kept until a piece moves or is put on a cell, the
    /// turn changes, or `forgetHintSearch` is called (the board layer calls it after every frame that was
    /// not idle).
    bool checkAndGetHints();
    /// Drops the kept answer of the move search, so the next `checkAndGetHints` searches again.
    void forgetHintSearch() { _hintSearchDone = false; }
    /// How many times `checkAndGetHints` has searched the board for its best move.
    int hintSearchCount() const { return _hintSearchCount; }
    /// Takes the hint pieces from the current scripted tutorial step; true when it gave some.
    bool checkTutorialHint();
    /// Pulses the hint pieces (1.2 s).
    void showHints();
    /// During a scripted tutorial step, turns a move other than the scripted one into one that does nothing
    /// (`outcome` NoMatch, queued groups deleted).
    void checkTutorial(SwapOutcome& outcome, CandySprite* touched, CandySprite* partner);
    /// Clears the `reserved` flag of every middle piece after an accepted swap or tap.
    void onAfterUserAction();
    /// Shows the animated arrows along the paths pieces fall (only on boards with some gravity other than
    /// from above).
    void showGravityMap();
    /// The arrows of the paths fed by one cell, `depth` steps from an entry cell.
    void showGravityMap(Cell* cell, int depth);

    // --- turn events, collectables and board completion (BoardTurns.cpp) -------------------------------
    /// Drops standing still on an exit cell that no lock holds leave the board (credited to their goal);
    /// true when any left.
    bool onUpdate();
    /// True when the level has some obstacle or collectable goal and none of them has anything left on
    /// this board (a drop goal: a drop has reached the cells shared with the next board).
    bool hasNoTarget() const;
    /// Play leaves this board: the counts of destroyed oil and bubbles start again.
    void onBeforeChange();
    /// Every alive middle piece under a sticky cover explodes after `delaySeconds`; true when any did.
    bool explodeRemainingCandies(float delaySeconds);
    /// Before a new turn every timebomb of the board counts down one move.
    void onBeforeNewTurn();
    /// At the start of a turn one oil piece grows next to the oil, and one piece next to a bubble becomes a
    /// bubble (a plain one when it can), unless the player cleared some oil or bubble in the turn before.
    void onNewTurnStart();
    /// The continue after a failure: every timebomb that went off (countdown 0) is removed.
    void onFailedContinue();

    // --- reshuffle, start items and boosters (BoardReshuffle.cpp, BoardStartItems.cpp, BoardBoosters.cpp) ---
    /// Reshuffles the board's plain pieces (the shuffle booster when `booster`, else no move is left): the
    /// banner plays, the board is busy for about 2 s, then `done` (may be empty). A board whose pieces
    /// cannot be arranged into a move marks a no-move reshuffle's level failed.
    void shakeCandies(bool booster, std::function<void()> done);
    /// First phase: the shufflable pieces shrink away row by row from the bottom, then the second phase.
    void shakeCandiesFormer(std::function<void()> done);
    /// Second phase: the pieces exchange cells and grow back row by row, then the board is free and `done`.
    void shakeCandiesLatter(std::function<void()> done);
    /// Alive plain pieces (and timebombs) that may change cells: movable, coloured, no drop or swap lock.
    int getShufflableCandies(pro::List<CandySprite*>& out) const;
    /// Places the start items chosen for the level (flags cleared; only the items placed are spent);
    /// `done` runs once when the last has acted. False (and `done` at once) when nothing is placed.
    bool applyStartItems(std::function<void()> done);
    /// One start item granted during play (types 1 and 2): a random plain piece becomes its special.
    void applyStartItem(BoosterType type);
    /// Plain pieces without any lock, on which start items are placed.
    int getStartItemCandidates(pro::List<CandySprite*>& out) const;
    /// Applies an in-game booster (4 to 8) to `target` (the shuffle needs none); `done` runs when its work
    /// is over. False, with nothing done, for another type or a target that is no alive piece of this board.
    bool useBooster(BoosterType type, CandySprite* target, CandySprite* second, std::function<void()> done);

    BoardInfo info;
    Level* _level = nullptr;
    IMatchBoardServices* _layer = nullptr;
    Board* _nextBoard = nullptr;
    Board* _prevBoard = nullptr;
    Cell* _cells[kMaxBoardRows][kMaxBoardCols] = {};
    CandySprite* _candies[kMaxBoardRows][kMaxBoardCols] = {};
    CandySprite* _bottomCandies[kMaxBoardRows][kMaxBoardCols] = {};
    pro::List<CandySprite*> _topCandies[kMaxBoardRows][kMaxBoardCols];
    bool _active = false;
    int _busyCount = 0;
    int _pendingDestroyCount = 0;
    pro::List<CandyList*> _matchLists;
    pro::List<CandySprite*> _hintCandies;
    bool _hintsShown = false;
    bool _hintSearchDone = false;   // the search below holds for the board as it is
    bool _hintSearchFound = false;  // its answer: the board has a move
    int _hintSearchTurn = 0;        // the turn it was made in
    int _hintSearchCount = 0;

    BoardTimers _timers;  // delayed ends of animations, cancelled when the board goes

private:
    // swaps and matches
    struct SwapCheck;
    static bool isSwappable(const Cell* cell);
    int checkTap(SwapCheck& check, pro::IntVec2* partner, bool commit, bool player, HintRecord* hint);
    bool findSwapPartner(SwapCheck& check);
    bool classifySwap(SwapCheck& check, bool commit, bool player, HintRecord* hint, int& value);
    int measureTrialSwap(SwapCheck& check, bool commit, bool player, HintRecord* hint);
    CandyList* queueGroup(int capacity, bool keepFirst, pro::Direction direction);
    int measureTrialCell(pro::IntVec2 localPos, bool commit, bool player, CandyList* singleGroup,
                         CandyList** made);
    // explosions
    void explodeMember(CandySprite* piece, int uid, ExplosionReason reason, ConvertType convertType,
                       CandySprite* chosen, pro::IntVec2 chosenPos, int score, bool onGrass);
    bool explodeCascades();
    // gravity
    int fillPass(bool straightOnly);
    CandySprite* fillFromPortal(Cell* exit);
    CandySprite* takeStraightDrop(CandySprite* piece, pro::IntVec2 from, pro::IntVec2 to,
                                  const pro::IntVec2* waypoints, int waypointCount, bool throughPortal,
                                  bool& blocked);
    bool canDropBetween(pro::IntVec2 fromLocal, pro::IntVec2 toLocal);
    bool isWallBetween(int rowA, int colA, int rowB, int colB) const;
    // turn events
    void spreadOil();
    void spreadBubble();
    // reshuffle, start items and boosters
    /// One random arrangement of the pieces (n - 1 exchanges); true when it leaves a move or a match.
    bool exchangeShuffled(pro::List<CandySprite*>& pieces);
    bool hasMoveOrMatch();
    /// The pieces appear (grow) or vanish row by row from the bottom row up, over one second.
    void animateRows(pro::List<CandySprite*>& pieces, bool grow);
    /// The chosen start items of which some are stored, in slot order; the level's flags are cleared.
    pro::List<BoosterType> takeChosenStartItems();
    void scheduleStartItems(const pro::List<BoosterType>& items, pro::List<CandySprite*>& candidates,
                            std::function<void()> done);
    void placeStartItem(CandySprite* piece, ConvertType convertType, float delaySeconds,
                        std::function<void()> done);
    /// Plays an effect layout at a level cell with art scale times `scale`; `done` runs at its end, or at
    /// once when the file does not load.
    void showEffectThen(const char* file, const char* animation, pro::IntVec2 cell, float scale,
                        std::function<void()> done);
    bool useHammer(CandySprite* target, std::function<void()> done);
    bool fireBoosterPiece(BoosterType type, CandySprite* target, std::function<void()> done);
    bool isBoosterTarget(const CandySprite* target) const;

    // hints and arrows
    const TutorialInfo* currentTutorialStep() const;
    void appendHintPieces(const BoardMove& move, const HintRecord& record);
    bool searchHint();  // the tutorial step's pieces or the best move's; false when there is no move
    struct ArrowWalk;
    void showGravityArrows(Cell* cell, pro::Direction gravity, int depth, ArrowWalk& walk);
    void showGravityArrow(const Cell* cell, int depth, bool pathEnd, ArrowWalk& walk);
    bool localOf(const Cell* cell, pro::IntVec2& local) const;
    Cell* localCell(pro::IntVec2 local) const;
    CandySprite* localCandy(pro::IntVec2 local) const;

    DropSupply* _dropSupply = nullptr;  // the supply map of the gravity step under way

    /// Local indices of a level position; false outside the region.
    bool toLocal(int row, int col, int& localRow, int& localCol) const;
    template <typename Visit>
    void forEachPosition(Visit visit) const;
    bool isAlive(int localRow, int localCol) const;
};
