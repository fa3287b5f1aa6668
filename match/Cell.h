// match/Cell.h: Cell, one cell of a board region: its description, board links, candy source, the lock
// counters kept by the top-layer pieces, its border mask and its decoration nodes.
#pragma once

#include <string>

#include "framework/Direction.h"
#include "framework/List.h"
#include "match/CellInfo.h"

namespace engine {
class Node;
}

class Board;
class CandySource;
class CandySprite;
class IMatchBoardServices;

class Cell : public CellInfo {
public:
    explicit Cell(const CellInfo& info);
    virtual ~Cell();
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    // --- pieces and neighbours, through the board when on one, else through the layer's lookups --------
    CandySprite* getCandy() const;
    CandySprite* getBottomCandy() const;
    CandySprite* getTopmostCandy() const;
    Cell* getTopCell() const;
    Cell* getLeftCell() const;
    Cell* getBottomCell() const;
    Cell* getRightCell() const;
    Cell* getTopLeftCell() const;
    Cell* getLeftBottomCell() const;
    Cell* getBottomRightCell() const;
    Cell* getRightTopCell() const;
    /// The cell at (row + dRow, col + dCol) in level coordinates, looked up like the neighbours above.
    Cell* getCellAt(int dRow, int dCol) const;

    /// The cell below exists, is present and carries a top wall.
    bool hasBottomWall() const;
    /// The cell to the right exists, is present and carries a left wall.
    bool hasRightWall() const;
    bool hasWall(pro::TDirection side) const { return pro::hasAny(walls, side); }

    /// 0 for an absent cell, else the Direction8 mask of the eight neighbours that are missing or absent.
    /// The argument is not used: neighbours are looked up as above, so a cell on no board sees all boards.
    int calcBorder(Board* unused = nullptr) const;

    void addNode(engine::Node* node);
    engine::Node* findNode(const std::string& name) const;
    void setVisible(bool visible);

    void onEnterBoard(Board* board);
    void onExitBoard();
    /// Shows or hides the decoration nodes and decides whether new pieces enter here (`_enabled`).
    void setEnabled(bool enable);

    /// After `delaySeconds`, hits the bottom layer (unless uid is -1) and breaks the given walls; runs on
    /// the border node, so a cell without nodes or with its border hidden ignores it.
    void destroyDelay(float delaySeconds, int uid, bool onGrass, pro::TDirection walls);
    void destroyBottom(int uid, bool onGrass);
    void destroyWalls(pro::TDirection sides);
    /// On a board and its bottom piece is grass.
    bool getBottomGrassFlag() const;

    IMatchBoardServices* _layer = nullptr;
    Board* _board = nullptr;
    Cell* _portalExit = nullptr;
    Cell* _portalEntry = nullptr;
    bool _enabled = false;
    CandySource* _candySource = nullptr;
    int _matchLocks = 0;
    int _dropLocks = 0;
    int _swapLocks = 0;
    int _hideLocks = 0;
    int _borderMask = 0;
    pro::List<engine::Node*> _nodes;  // borrowed: the nodes belong to the layers
    float targetWeight = 0;

private:
    bool isEntryByLookingUpstream() const;
    void breakWall(pro::TDirection side, const char* nodeName, const char* effectFile);
};
