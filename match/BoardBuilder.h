// match/BoardBuilder.h: BoardBuilder, which builds a level's board model from its description (boards,
// cells, initial pieces, links, candy sources) and holds the rule by which a new piece joins a board.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/List.h"
#include "match/CandyKind.h"

class Board;
class CandySource;
class CandySprite;
class Cell;
class IMatchBoardServices;
class Level;
class LevelInfo;

/// The three layers a piece lies in: middle (types 1 to 20), bottom (21 to 23) and top (24 to 27).
enum class PieceLayer { Middle, Bottom, Top };

/// The board layer builds a level through these steps in the order of `initLevel`: boards, cells, portal
/// links, border masks, (its decorations,) initial pieces, piece links, shutter chains; it makes candy
/// sources when it enables a board and places every new piece by `placeNewPiece`. The test fakes build
/// their boards and cells, make their candy sources and place pieces through the same functions. What is
/// built is owned by the caller; the builder keeps nothing.
class BoardBuilder {
public:
    using Boards = std::vector<std::unique_ptr<Board>>;
    using Cells = std::vector<std::unique_ptr<Cell>>;
    /// Takes a piece of the kind from the pools and puts it on the host's node layer at the cell's centre,
    /// with its row and column; none when the pools cannot make it.
    using SpawnPiece = std::function<CandySprite*()>;

    /// One board per region of the level, in file order, bound to the running level and the layer;
    /// consecutive boards whose regions intersect are linked both ways, the others stay apart.
    static Boards buildBoards(const LevelInfo& info, Level* level, IMatchBoardServices* layer);
    /// One cell per position of the boards' regions, boards in order, rows first: a position shared by
    /// overlapping regions gets one cell, a position outside the level's grid none. Each cell is bound to
    /// the layer and stands on no board.
    static Cells buildCells(const LevelInfo& info, const Boards& boards, IMatchBoardServices* layer);
    /// Pairs portal entries and exits by id: the first present cell carrying the partner id, in list order.
    /// An id that no present cell answers is cleared.
    static void linkPortalCells(const pro::List<Cell*>& cells);
    /// Each cell's border mask, its neighbours looked up across all boards (the cells stand on none).
    static void calcBorders(const pro::List<Cell*>& cells);

    /// The initial pieces of a present cell, placed off board through the layer: the middle piece the
    /// level chooses against the off-board pieces above and to the left, the bottom piece of its code and
    /// its covers (frozen, sticky, tied, shutter, in this order), each cover raising the cell's locks.
    static void buildInitialPieces(Cell& cell, Level& level, IMatchBoardServices& layer);
    /// Raises a cell's lock counters for a top piece of `count` layers: frozen the swap lock; sticky the
    /// match, drop and swap locks; tied the drop and swap locks; a shutter all four by one.
    static void raiseCoverLocks(Cell& cell, CandyType type, int count);
    /// Binds the parts of every 2x2 piece to its master and lets ribbons find their linked fellows.
    static void linkPieces(const pro::List<CandySprite*>& pieces, IMatchBoardServices& layer);
    /// Links the shutters of each of the level's shutter chains to the chain's last shutter (a chain stops
    /// at its first cell without one); returns the first cell of every chain that got a shutter.
    static pro::List<Cell*> linkShutterChains(const LevelInfo& info, IMatchBoardServices& layer);

    /// The candy source of an entry cell of the board being enabled.
    static std::unique_ptr<CandySource> buildCandySource(Cell* cell, Board* board, Level* level);

    /// Places a new piece at a level position: a piece meant for a board must lie inside its region, else
    /// nothing is taken from the pools and none is answered. The piece from `spawn` goes into the board's
    /// grid of its layer (the cell's top stack for a top piece), or, without a board, is appended to
    /// `offBoard`; then it is told it entered the board.
    static CandySprite* placeNewPiece(PieceLayer pieceLayer, int row, int col, Board* board,
                                      pro::List<CandySprite*>& offBoard, const SpawnPiece& spawn);
};
