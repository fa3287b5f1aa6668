// match/BoardMatch.cpp: match detection at one cell: the runs of one colour around it, the shape they
// form, the special that shape makes and the members of its group.
#include "match/Board.h"

#include "match/CandyList.h"
#include "match/Cell.h"
#include "pieces/CandySprite.h"

namespace {

// Pieces of the centre's colour counted outwards from it, one direction at a time.
struct Runs {
    int up = 0, left = 0, down = 0, right = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return up + down; }
};

struct Shape {
    ConvertType convert = ConvertType::None;
    int size = 0;
    int corner = 0;         // a square's fourth corner, 1 up-left .. 4 down-right
    bool vertical = false;  // the longer direction is the column
};

// The four corners of a square in the order they are tried, with the runs that lead toward each.
struct Corner {
    int dRow, dCol;
};
constexpr Corner kCorners[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

int runToward(const Runs& runs, int dRow, int dCol) {
    return dRow < 0 ? runs.up : dRow > 0 ? runs.down : dCol < 0 ? runs.left : runs.right;
}

// A run of two or more pieces counts; a single piece does not.
int atLeastTwo(int run) {
    return run >= 2 ? run : 0;
}

Shape shapeOf(const Runs& runs) {
    const int h = runs.horizontal(), v = runs.vertical();
    Shape shape;
    shape.vertical = h < v;
    const int longer = shape.vertical ? v : h;
    const int other = shape.vertical ? h : v;
    if (longer >= 6) {
        shape = {ConvertType::Rainbow, longer, 0, shape.vertical};
    } else if (longer >= 4) {
        int across = shape.vertical ? atLeastTwo(runs.left) + atLeastTwo(runs.right)
                                    : atLeastTwo(runs.up) + atLeastTwo(runs.down);
        shape = {ConvertType::Rainbow, longer + across, 0, shape.vertical};
    } else if (longer == 3) {
        if (other >= 2) {
            shape = {ConvertType::Bomb, h + v, 0, shape.vertical};
        } else {
            // A vertical run makes a piece that clears a row, a horizontal run one that clears a column.
            shape = {shape.vertical ? ConvertType::Horizontal : ConvertType::Vertical, 3, 0, shape.vertical};
        }
    } else if (h == 2 && v == 2) {
        shape = {ConvertType::Bomb, 4, 0, shape.vertical};
    }
    return shape;
}

// The runs the hint record keeps for a shape: above, left, below, right.
Runs keptRuns(const Shape& shape, const Runs& runs) {
    switch (shape.convert) {
        case ConvertType::None:
            return shape.vertical ? Runs{runs.up, 0, runs.down, 0} : Runs{0, runs.left, 0, runs.right};
        case ConvertType::Horizontal:
            return {runs.up, 0, runs.down, 0};
        case ConvertType::Vertical:
            return {0, runs.left, 0, runs.right};
        case ConvertType::Rainbow:
            return shape.vertical ? Runs{runs.up, atLeastTwo(runs.left), runs.down, atLeastTwo(runs.right)}
                                  : Runs{atLeastTwo(runs.up), runs.left, atLeastTwo(runs.down), runs.right};
        default:  // bomb, plane
            return runs;
    }
}

CandySprite* pieceAt(const Board& board, int row, int col) {
    return board.isInRegion(row, col) ? board._candies[row][col] : nullptr;
}

bool isSettledOrConverted(const CandySprite* piece) {
    return piece->boardState == CandySprite::kStateConverted ||
           piece->boardState == CandySprite::kStateSettled;
}

// A run goes on through matchable pieces of the centre's colour (only carpet rolls for a carpet roll).
bool joinsRun(const Board& board, const CandySprite* centre, int row, int col) {
    const CandySprite* piece = pieceAt(board, row, col);
    const Cell* cell = piece ? board._cells[row][col] : nullptr;
    return cell && piece->kind.color == centre->kind.color && !piece->reserved &&
           isSettledOrConverted(piece) && cell->_matchLocks == 0 &&
           (centre->kind.type != CandyType::Carpetroll || piece->kind.type == CandyType::Carpetroll);
}

Runs countRuns(const Board& board, const CandySprite* centre, pro::IntVec2 m) {
    auto run = [&](int dRow, int dCol) {
        int count = 0;
        while (joinsRun(board, centre, m.x + dRow * (count + 1), m.y + dCol * (count + 1))) ++count;
        return count;
    };
    return {run(-1, 0), run(0, -1), run(1, 0), run(0, 1)};
}

// The shape of the runs at a centre; size 0 when they match nothing.
Shape shapeAt(const Board& board, const CandySprite* centre, pro::IntVec2 m, const Runs& runs) {
    const int h = runs.horizontal(), v = runs.vertical();
    if (centre->kind.type == CandyType::Carpetroll) {
        // Carpet rolls only ever make a plain group, whatever the length.
        return v < 2 && h < 2 ? Shape{} : Shape{ConvertType::None, 2, 0, h < v};
    }
    Shape shape = shapeOf(runs);
    if (shape.size == 0 && h >= 1 && v >= 1) {
        // A square: the first corner whose two runs lead to a matching diagonal piece.
        for (int k = 0; k < 4; ++k) {
            const Corner& corner = kCorners[k];
            if (runToward(runs, corner.dRow, 0) >= 1 && runToward(runs, 0, corner.dCol) >= 1 &&
                joinsRun(board, centre, m.x + corner.dRow, m.y + corner.dCol)) {
                return {ConvertType::Plane, 3, k + 1, shape.vertical};
            }
        }
    }
    if (shape.size == 0 && (h == 2 || v == 2)) shape = {ConvertType::None, 2, 0, h < v};
    return shape;
}

void writeHint(HintRecord& hint, pro::IntVec2 m, const Shape& shape, const Runs& runs) {
    const Runs kept = keptRuns(shape, runs);
    hint[kHintRow] = m.x;
    hint[kHintCol] = m.y;
    hint[kHintUp] = kept.up;
    hint[kHintLeft] = kept.left;
    hint[kHintDown] = kept.down;
    hint[kHintRight] = kept.right;
    hint[kHintCorner] = shape.corner;
}

// The members after the centre: the runs of the shape, each in reading order.
void addMembers(const Board& board, CandyList& group, pro::IntVec2 m, const Shape& shape, const Runs& runs) {
    auto addRows = [&](int from, int to) {
        for (int r = from; r <= to; ++r) {
            if (r != m.x) group.candies.add(pieceAt(board, r, m.y));
        }
    };
    auto addCols = [&](int from, int to) {
        for (int c = from; c <= to; ++c) {
            if (c != m.y) group.candies.add(pieceAt(board, m.x, c));
        }
    };
    auto addColumnRun = [&] { addRows(m.x - runs.up, m.x + runs.down); };
    auto addRowRun = [&] { addCols(m.y - runs.left, m.y + runs.right); };
    switch (shape.convert) {
        case ConvertType::None:
            shape.vertical ? addColumnRun() : addRowRun();
            break;
        case ConvertType::Horizontal:
            addColumnRun();
            break;
        case ConvertType::Vertical:
            addRowRun();
            break;
        case ConvertType::Bomb:
            addColumnRun();
            addRowRun();
            break;
        case ConvertType::Rainbow:
            if (shape.vertical) {
                addColumnRun();
                if (runs.left >= 2) addCols(m.y - runs.left, m.y - 1);
                if (runs.right >= 2) addCols(m.y + 1, m.y + runs.right);
            } else {
                addRowRun();
                if (runs.up >= 2) addRows(m.x - runs.up, m.x - 1);
                if (runs.down >= 2) addRows(m.x + 1, m.x + runs.down);
            }
            break;
        case ConvertType::Plane: {
            addColumnRun();
            addRowRun();
            const Corner& corner = kCorners[shape.corner - 1];
            group.candies.add(pieceAt(board, m.x + corner.dRow, m.y + corner.dCol));
            break;
        }
        default:
            break;
    }
}

}  // namespace

int Board::canBeBroken(int localRow, int localCol) {
    const Cell* cell = localCell({localRow, localCol});
    if (!cell || !cell->present || cell->_matchLocks > 0) return 0;
    return canBeBroken({localRow, localCol}, nullptr, false, nullptr);
}

int Board::canBeBroken(pro::IntVec2 m, CandyList* group, bool reserve, HintRecord* hint) {
    CandySprite* centre = localCandy(m);
    if (!centre || centre->reserved || !centre->isExplodable() || centre->kind.color == CandyColor::None ||
        !isSettledOrConverted(centre)) {
        return 0;
    }
    const Runs runs = countRuns(*this, centre, m);
    const Shape shape = shapeAt(*this, centre, m, runs);
    if (shape.size == 0) return 0;
    if (hint) writeHint(*hint, m, shape, runs);
    if (!group) return shape.size + 1;
    group->convertType = shape.convert;
    group->candies.add(centre);
    addMembers(*this, *group, m, shape, runs);
    if (reserve) {
        for (CandySprite* member : group->candies) member->reserved = true;
    }
    return group->candies.count();
}
