// play/board/MatchGameLayer.h: MatchGameLayer, the board layer of the level screen: every board of a level, its
// cells, decorations and pieces on ten drawing layers, the intro pan, board switching, and the lookups and
// placement that board and piece code use.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/BoosterManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "framework/IntVec2.h"
#include "framework/List.h"
#include "framework/ScaledLayer.h"
#include "match/CandyKind.h"
#include "match/IMatchBoardServices.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Layer;
class Node;
class Touch;
}  // namespace engine

namespace pro {
class Popup;
}

class Board;
class CandySource;
class CandySprite;
class Cell;
class IMatchScreen;
class Level;
class SpawnManager;

/// The board layer's phase; the layer never returns to an earlier one.
enum class MatchPhase : int32_t { Built = 0, Intro = 1, ApplyStartItems = 2, Playing = 3, BonusTime = 4 };

/// Belt layouts by conveyer type (entry 0, no belt, is never loaded).
extern const std::array<const char*, 13> gszConveyerBgElems;
/// The turn-score effects of the level screen's effects timeline: a turn above 39999 points, and one of
/// 25000 to 39999.
extern const char* const g_TurnScoreEffectNames[2];

/// Files are split by concern: MatchGameLayer.cpp (set-up, geometry, counters), MatchGameLayerBuild.cpp
/// (building a level), MatchGameLayerBoards.cpp (intro pan and board switching), MatchGameLayerLookup.cpp
/// (lookups and placement), MatchGameLayerEffects.cpp (effects and score labels), MatchGameLayerInput.cpp
/// (touches), MatchGameLayerLoop.cpp (the frame loop, turns and the end check), MatchGameLayerBonus.cpp
/// (bonus time), MatchGameLayerBoosters.cpp (boosters, start items, continues).
///
/// Where a cell or piece is: a cell of the enabled board sits in that board's `_cells` grid, every other
/// cell in `_offBoardCells`; likewise middle pieces (`_candies` / `_offBoardCandies`), bottom pieces
/// (`_bottomCandies` / `_offBoardBottomCandies`) and top pieces (the per-cell `_topCandies` stacks /
/// `_offBoardTopCandies`). The lookups below search only the off-board lists.
class MatchGameLayer : public pro::ScaledLayer, public IMatchBoardServices {
public:
    using Callback = std::function<void()>;

    static constexpr float kPanPointsPerSecond = 720;      // the intro pan
    static constexpr float kChangePointsPerSecond = 1080;  // the pan to the next board
    static constexpr int kStartBannerSound = 43;

    /// Autoreleased, with empty lists and the origin at (0, 0); nullptr when set-up fails.
    static MatchGameLayer* create();
    ~MatchGameLayer() override;
    const char* kindName() const override { return "MatchGameLayer"; }

    /// Sets up the fields and the drawing layers, then builds the level (initLevel). The layer should
    /// already stand at its place on screen: the fixed layer is placed at the world origin from there.
    /// `scene` shows the banners and holds the fly layer; it may be none (no banner is shown then).
    void initWithLevel(Level* level, IMatchScreen* scene);
    /// Builds boards, cells, decorations, initial pieces, portal and piece links and the shutter chains.
    void initLevel();

    // --- intro and board switching (MatchGameLayerBoards.cpp) ---------------------------------------
    /// Enables the first board, pans over every board and shows the start-goals banner; `started` runs
    /// when the banner has closed.
    void startLevel(Callback started);
    /// The intro pan from the last board to the first, then `done`.
    void showAllBoards(Callback done);
    /// Starts moving play to the next board; false (and nothing happens) on the last board.
    bool changeBoard();
    /// Shows or hides the cells and pieces of a board's region.
    void showBoard(Board* board, bool visible);
    /// Moves a board's cells and pieces from the off-board lists into its grids and gives its entry cells
    /// candy sources (enable), or the reverse. Nothing when the board already is in the asked state.
    void enableBoard(Board* board, bool enable);

    // --- lookups (MatchGameLayerLookup.cpp) -----------------------------------------------------------
    Cell* getCell(int row, int col) override;
    CandySprite* getCandy(int row, int col) override;
    CandySprite* getBottomCandy(int row, int col) override;
    int getTopCandies(int row, int col, pro::List<CandySprite*>& out) override;
    CandySprite* getTopCandy(int row, int col, CandyType type) override;
    /// World position of a level cell's centre.
    engine::Vec2 getCellWorldPos(const pro::IntVec2& pos) const;
    /// Centre of a board's region in the board root; the origin for none.
    engine::Vec2 getBoardCenterPos(const Board* board) const;

    // --- placement (MatchGameLayerLookup.cpp) ---------------------------------------------------------
    /// Puts an existing piece on the middle layer at the cell's centre, `onEnterBoard(board)`, refreshes it;
    /// sets no row or column and registers it nowhere.
    void addChildCandy(int row, int col, CandySprite* piece, Board* board) override;
    /// A middle piece of the kind from the pools, on the middle layer and in the board's grid (without a
    /// board: in the off-board list), by `BoardBuilder::placeNewPiece`. A position outside the board's
    /// region takes nothing from the pools and answers none, as does a kind the pools cannot make.
    CandySprite* addNewCandy(int row, int col, const CandyKind& kind, Board* board) override;
    /// The same for the bottom layer; blob kinds placed on a board grow in over 0.5 s.
    CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) override;
    /// Puts an existing top piece back on the top layer at the centre of its own cell and refreshes it.
    void addTopCandy(CandySprite* piece) override;
    /// The same for the top layer: pushed onto the board's stack of the cell, or into the off-board list.
    CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) override;

    // --- geometry -------------------------------------------------------------------------------------
    engine::Size getCellSize() const override { return _cellSize; }
    float getCandyScale() const override { return _candyScale; }
    /// Centre of level cell (row, col) in the board root (y grows upward, rows downward).
    engine::Vec2 getCellPosition(int row, int col) const override;

    // --- effects and score labels (MatchGameLayerEffects.cpp) -----------------------------------------
    void showScoreLabel(int score, engine::Vec2 position, CandyColor color) override;
    void showEffect(const std::string& file, const NodeCallback& onCreated, const std::string& animation,
                    engine::Vec2 position, float rotation, float scale, const NodeCallback& done,
                    int zOrder) override;
    void showEffect(engine::Node* node, engine::Vec2 position, float rotation, float scale,
                    engine::FiniteTimeAction* action, int zOrder) override;
    /// The layout-file form without an on-created callback, not rotated.
    void showEffect(const std::string& file, const std::string& animation, engine::Vec2 position, float scale,
                    const NodeCallback& done, int zOrder);
    /// The layout-file form without an on-created callback.
    void showEffect(const std::string& file, const std::string& animation, engine::Vec2 position,
                    float rotation, float scale, const NodeCallback& done, int zOrder);
    void showBelowEffect(engine::Node* node, engine::Vec2 position, float rotation, float scale,
                         engine::FiniteTimeAction* action, int zOrder) override;

    // --- counters and the level screen ----------------------------------------------------------------
    int getTravelCount() const override { return _travelCount; }
    void addTravelCount(int delta) override { _travelCount += delta; }
    engine::Node* getFlyLayer() override;
    engine::Vec2 getTargetWorldPosition(int goalIndex) override;

    // --- the turn, as the board's explosions and tutorial checks see it ---------------------------------
    int getTurn() const override { return _turn; }
    int getCombo() const override { return _combo; }
    void setCombo(int combo) override { _combo = combo; }
    void addTurnScore(int score) override { _turnScore += score; }
    bool isBoosterApplied() const override { return _boosterApplied; }

    // --- input (MatchGameLayerInput.cpp) ----------------------------------------------------------------
    /// Registers the touch listener and starts the frame loop once the layer has entered its scene.
    void onEnterTransitionDidFinish() override;
    /// The level cell (row, column) under a point of the board root's space: the nearest cell centre, so a
    /// point half a cell or more above row 0 (or left of column 0) lies in row -1 (column -1).
    pro::IntVec2 cellAtRootPoint(engine::Vec2 point) const;
    /// Touches are taken: not paused, not ended, playing, a board in play and not busy.
    bool isTouchUsable() const;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // --- frame loop, turns and the end of the level (MatchGameLayerLoop.cpp) -------------------------------
    void update(float dt) override;
    /// Decides the end of the level once the board is settled; true when the loop must stop for this frame.
    bool checkGameEnd();
    void onNewTurnStart();
    void showHighScoreEffect(int turnScore);
    /// The start items are on the board: the first tutorial step shows and play begins.
    void onStartItemsApplied();
    /// Shows the level's tutorial step of the current turn, when it has one.
    void showTutorial();
    void onFirstTurnStart() { showTutorial(); }
    void hideTutorial();
    /// How long (game seconds) the loop may wait on one counter before it is taken as stuck.
    static constexpr float kStallSeconds = 15;

    // --- bonus time (MatchGameLayerBonus.cpp) -----------------------------------------------------------
    void onEndGoalsClosed();
    void startBonusTime();
    void stepBonusTime(float dt);
    void endBonusTime();
    /// One move flies as a streak from the moves counter to the level cell and turns its piece into a
    /// special there.
    void flyBonusStreak(pro::IntVec2 cell);
    void convertBonusCandy(pro::IntVec2 cell);
    static constexpr int kMaxBonusStreaks = 50;
    static constexpr int kBonusSpecialsPerStep = 5;

    /// Plays a layout file once on the fixed layer (screen coordinates), then `done`.
    void showStaticEffect(const std::string& file, const std::string& animation, Callback done) override;

    // --- boosters, start items and continues (MatchGameLayerBoosters.cpp) -------------------------------
    bool canUseBooster(BoosterType type) const;
    /// Hands a booster to the board while it is usable and a target is being picked; true when the board
    /// took it. `_boosterApplied` holds until the board's work is over, then `done` runs.
    bool useBooster(BoosterType type, CandySprite* first, CandySprite* second, Callback done);
    /// One start item granted by a paid continue, placed on the board in play.
    void applyStartItem(BoosterType type);
    void onFailedContinue();

    /// What the layer asks of the level screen beyond IMatchScreen. The level screen binds them when it
    /// builds the layer; a layer on another screen (tests) leaves them empty or sets its own.
    struct ScreenHooks {
        Callback gameFailed;                                 // the level is lost
        std::function<void(const std::string&)> builtinEffect;  // a turn-score effect by name
        Callback fiveLeft;                                    // five moves are left
        std::function<void(CandySprite*)> selectBoosterCandy;  // a piece picked for a booster
    };
    ScreenHooks _screenHooks;

    // --- fields -----------------------------------------------------------------------------------------
    Level* _level = nullptr;  // borrowed from the level list service
    IMatchScreen* _scene = nullptr;
    SpawnManager* _spawnManager = nullptr;
    engine::Node* _boardRoot = nullptr;          // the pans move it; parent of the nine board layers
    engine::Layer* _cellLayer = nullptr;         // 0: cell borders, portal holes
    engine::Layer* _conveyerLayer = nullptr;     // 1: belts
    engine::Layer* _bottomLayer = nullptr;       // 2: grass, oil, marble
    engine::Layer* _belowEffectLayer = nullptr;  // 3: effects under the pieces
    engine::Layer* _candyLayer = nullptr;        // 4: middle pieces
    engine::Layer* _topLayer = nullptr;          // 5: top pieces, shutter boxes
    engine::Layer* _decorLayer = nullptr;        // 6: walls, exit arrows, portal swirls, generators
    engine::Layer* _effectLayer = nullptr;       // 7: effects over the pieces
    engine::Layer* _scoreLayer = nullptr;        // 8: score labels
    engine::Layer* _fixedLayer = nullptr;        // 9, on this layer at the world origin: the pans leave it
    float _candyScale = 1;
    engine::Size _cellSize;
    engine::Vec2 _origin;  // centre of level cell (0, 0) in the board root
    pro::List<Cell*> _offBoardCells;
    pro::List<CandySprite*> _offBoardCandies;
    pro::List<CandySprite*> _offBoardBottomCandies;
    pro::List<CandySprite*> _offBoardTopCandies;
    std::vector<std::unique_ptr<Board>> _boards;  // in the order of the level file
    Board* _curBoard = nullptr;
    int _curBoardIndex = 0;
    std::vector<std::unique_ptr<CandySource>> _candySources;  // one per entry cell of the enabled board

    // Running state: the frame loop, input and bonus time read and write these.
    MatchPhase _phase = MatchPhase::Built;
    bool _startItemsApplied = false;
    float _hintElapsed = 0;        // seconds toward the next hint
    bool _idleLastFrame = false;   // the last play frame ended with the board idle, waiting for a move
    float _gravityMapElapsed = 0;  // seconds toward the next show of the gravity arrows
    int _turn = 0;                 // indexes the level's tutorial steps
    bool _turnPending = false;
    bool _beforeTurnDone = false;
    int _turnScore = 0;
    int _combo = 0;
    int _travelCount = 0;  // planes, drop-baker throws and shutter rolls still on their way
    bool _boosterApplied = false;
    bool _boosterPicking = false;
    engine::Vec2 _touchStart;  // board root space
    pro::IntVec2 _touchCell;
    CandySprite* _touchedCandy = nullptr;
    CandySprite* _tappedCandy = nullptr;
    pro::IntVec2 _swapTarget;
    int _bonusStartMoves = 0;
    /// The level was the player's top level when this layer was built; its pass, recorded as soon as the
    /// goals are met, moves the top level on before bonus time.
    bool _playsTopLevel = false;

protected:
    MatchGameLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    /// The running state back to its start: timers 0, flags false, counters 0, no touched or tapped piece.
    void clearRunningState();
    engine::Layer* addBoardLayer(int zOrder);

    // building (MatchGameLayerBuild.cpp; the board model through BoardBuilder)
    void buildCells();
    void buildCellDecor(Cell* cell);
    void buildConveyer(Cell* cell);
    void buildShutterChains();
    /// Places a decoration node at the cell's centre on `layer` and lists it among the cell's nodes.
    void addDecor(Cell* cell, engine::Node* node, engine::Node* layer, float scale, float rotation,
                  int zOrder = 0, const char* name = nullptr);

    // board switching (MatchGameLayerBoards.cpp)
    void onIntroPanned();
    void onStartGoalsClosed();
    void moveCellsOnBoard(Board* board);
    void enterBoardPieces(Board* board);
    void moveCellsOffBoard(Board* board);

    // placement (MatchGameLayerLookup.cpp)
    /// A piece of the kind from the pools, at the cell's centre (a 2x2 master at its block's centre) with
    /// the piece scale, on `layer`, with the cell's row and column; none when the pools cannot make it.
    CandySprite* spawnAt(int row, int col, const CandyKind& kind, engine::Node* layer);

    std::vector<std::unique_ptr<Cell>> _builtCells;  // every cell made by initLevel, on a board or off
    engine::RefPtr<pro::Popup> _startBanner;         // its close callback reaches back into this layer
    Callback _startedCallback;

    // input and the frame loop
    void handleSwipe(engine::Vec2 delta);
    void handleTap();
    void onAfterUserAction();
    void stepPlay(float dt);
    /// The before-turn hook in the first idle frame after a user action, the turn start in the next.
    void stepPendingTurn();
    void stepHints(float dt, bool idleLastFrame);
    /// Counts game time the loop spends waiting on `what` (0: on nothing); past kStallSeconds it logs and
    /// lets go of what it waits on.
    void watchStall(int what, float dt);
    void letGoOfStall(int what);
    void clampCounters();
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    engine::RefPtr<pro::Popup> _endBanner;
    int _stallWhat = 0;        // the wait being timed (Stall in MatchGameLayerLoop.cpp), 0 none
    float _stallSeconds = 0;   // game time spent in it
    unsigned _bonusSoundId = 0;
};
