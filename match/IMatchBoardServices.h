// match/IMatchBoardServices.h: what boards and pieces ask of the board layer (geometry, off-board lookups,
// piece placement, effects, score labels, the travel counter and the goal icons), so the board model can be
// played against a small fake; the level screen's board layer implements it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "framework/List.h"
#include "match/CandyKind.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

class Board;
class CandySprite;
class Cell;

class IMatchBoardServices {
public:
    using NodeCallback = std::function<void(engine::Node*)>;

    virtual ~IMatchBoardServices() = default;

    // --- geometry (board root space, y up) -----------------------------------------------------------
    virtual engine::Size getCellSize() const = 0;
    /// Scale given to every piece and effect node (1 in this game).
    virtual float getCandyScale() const = 0;
    /// Centre of level cell (row, col) in the board root's space.
    virtual engine::Vec2 getCellPosition(int row, int col) const = 0;

    // --- off-board lookups (cells and pieces of the boards that are not enabled) ----------------------
    virtual Cell* getCell(int row, int col) = 0;
    virtual CandySprite* getCandy(int row, int col) = 0;
    virtual CandySprite* getBottomCandy(int row, int col) = 0;
    /// Appends every off-board top piece at the position; returns how many were appended.
    virtual int getTopCandies(int row, int col, pro::List<CandySprite*>& out) = 0;
    virtual CandySprite* getTopCandy(int row, int col, CandyType type) = 0;

    // --- placement -----------------------------------------------------------------------------------
    /// Puts an existing piece on the middle layer at the cell's centre, tells it `onEnterBoard(board)` and
    /// refreshes it; registers it in no grid.
    virtual void addChildCandy(int row, int col, CandySprite* piece, Board* board) = 0;
    /// Takes a middle piece of the kind from the pools and puts it on the layer and in the board's grid, or
    /// without a board in the off-board list (`BoardBuilder::placeNewPiece`: none outside the board's region).
    virtual CandySprite* addNewCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    virtual CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    /// The same for the top layer: onto the board's stack of the cell, or off board without a board.
    virtual CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    /// Puts an existing top piece back on the top layer at the centre of its own cell and refreshes it.
    virtual void addTopCandy(CandySprite* piece) = 0;

    // --- effects and score labels --------------------------------------------------------------------
    /// Credits the score to the level and shows a rising label at the position; scores below 1 show nothing.
    virtual void showScoreLabel(int score, engine::Vec2 position, CandyColor color) = 0;
    /// Plays a layout file once on the effect layer (the named animation when the file has it, else the
    /// whole timeline); `done` sees the node before it is removed.
    virtual void showEffect(const std::string& file, const NodeCallback& onCreated,
                            const std::string& animation, engine::Vec2 position, float rotation, float scale,
                            const NodeCallback& done, int zOrder) = 0;
    /// Places a ready node on the effect layer (running `action` when given); the caller removes it.
    virtual void showEffect(engine::Node* node, engine::Vec2 position, float rotation, float scale,
                            engine::FiniteTimeAction* action, int zOrder) = 0;
    /// The same below the middle-layer pieces.
    virtual void showBelowEffect(engine::Node* node, engine::Vec2 position, float rotation, float scale,
                                 engine::FiniteTimeAction* action, int zOrder) = 0;
    /// Plays a layout file once in screen coordinates (banners over the whole board), the named animation
    /// when the file has it; then `done`. A layer without a screen-fixed layer only runs `done`, at once.
    virtual void showStaticEffect(const std::string& file, const std::string& animation,
                                  std::function<void()> done) {
        if (done) done();
    }

    // --- counters ------------------------------------------------------------------------------------
    /// Pieces and effects travelling over the board (`_travelCount`); the frame loop waits while above 0.
    virtual int getTravelCount() const = 0;
    virtual void addTravelCount(int delta) = 0;

    // --- the turn (the layer's `_turn`, `_combo`, `_turnScore` and `_boosterApplied`) -------------------
    // The board's explosions and tutorial checks use these. The defaults stand for a layer without turns
    // (turn 0, no combo kept, no booster); the board layer overrides all five.
    /// Number of the current turn; it indexes the level's tutorial steps.
    virtual int getTurn() const { return 0; }
    /// Combo counter of the current turn.
    virtual int getCombo() const { return 0; }
    virtual void setCombo(int combo) {}
    /// Adds the score of an exploded piece to the current turn's score.
    virtual void addTurnScore(int score) {}
    /// A booster is being applied: exploded groups add nothing to the turn score.
    virtual bool isBoosterApplied() const { return false; }

    // --- goals ---------------------------------------------------------------------------------------
    /// The layer that receives pieces flying to the goals (the level screen's `_flyLayer`); none without one.
    virtual engine::Node* getFlyLayer() = 0;
    /// World position of goal `goalIndex`'s icon on the target bar.
    virtual engine::Vec2 getTargetWorldPosition(int goalIndex) = 0;
};
