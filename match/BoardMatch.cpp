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

}  // namespace

int Board::canBeBroken(int localRow, int localCol) {
    const Cell* cell = localCell({localRow, localCol});
    if (!cell || !cell->present || cell->_matchLocks > 0) return 0;
    return canBeBroken({localRow, localCol}, nullptr, false, nullptr);
}

int Board::canBeBroken(pro::IntVec2 m, CandyList* group, bool reserve, HintRecord* hint) {
    CandySprite* centre = localCandy(m);
    if (!centre || centre->reserved || !centre->isExplodable() || centre->kind.color == CandyColor::None ||
        (centre->boardState != CandySprite::kStateConverted &&
         centre->boardState != CandySprite::kStateSettled)) {
        return 0;
    }
    const bool carpet = centre->kind.type == CandyType::Carpetroll;
    // A run goes on through matchable pieces of the centre's colour (only carpet rolls for a carpet roll).
    auto joins = [&](int r, int c) {
        const CandySprite* piece = localCandy({r, c});
        const Cell* cell = localCell({r, c});
        return piece && cell && piece->kind.color == centre->kind.color && !piece->reserved &&
               (piece->boardState == CandySprite::kStateConverted ||
                piece->boardState == CandySprite::kStateSettled) &&
               cell->_matchLocks == 0 && (!carpet || piece->kind.type == CandyType::Carpetroll);
    };
    auto run = [&](int dRow, int dCol) {
        int count = 0;
        while (joins(m.x + dRow * (count + 1), m.y + dCol * (count + 1))) ++count;
        return count;
    };
    const Runs runs{run(-1, 0), run(0, -1), run(1, 0), run(0, 1)};

    Shape shape;
    if (carpet) {
        if (runs.vertical() < 2 && runs.horizontal() < 2) return 0;
        shape = {ConvertType::None, 2, 0, runs.horizontal() < runs.vertical()};
    } else {
        shape = shapeOf(runs);
        if (shape.size == 0 && runs.horizontal() >= 1 && runs.vertical() >= 1) {
            for (int k = 0; k < 4; ++k) {
                const Corner& corner = kCorners[k];
                if (runToward(runs, corner.dRow, 0) >= 1 && runToward(runs, 0, corner.dCol) >= 1 &&
                    joins(m.x + corner.dRow, m.y + corner.dCol)) {
                    shape = {ConvertType::Plane, 3, k + 1, shape.vertical};
                    break;
                }
            }
        }
        if (shape.size == 0) {
            if (runs.horizontal() != 2 && runs.vertical() != 2) return 0;
            shape = {ConvertType::None, 2, 0, runs.horizontal() < runs.vertical()};
        }
    }

    if (hint) {
        const Runs kept = keptRuns(shape, runs);
        (*hint)[kHintRow] = m.x;
        (*hint)[kHintCol] = m.y;
        (*hint)[kHintUp] = kept.up;
        (*hint)[kHintLeft] = kept.left;
        (*hint)[kHintDown] = kept.down;
        (*hint)[kHintRight] = kept.right;
        (*hint)[kHintCorner] = shape.corner;
    }
    if (!group) return shape.size + 1;

    // The members: the centre first, then the runs of the shape, each in reading order.
    group->convertType = shape.convert;
    group->candies.add(centre);
    auto addRows = [&](int from, int to) {
        for (int r = from; r <= to; ++r) {
            if (r != m.x) group->candies.add(localCandy({r, m.y}));
        }
    };
    auto addCols = [&](int from, int to) {
        for (int c = from; c <= to; ++c) {
            if (c != m.y) group->candies.add(localCandy({m.x, c}));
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
            group->candies.add(localCandy({m.x + corner.dRow, m.y + corner.dCol}));
            break;
        }
        default:
            break;
    }
    if (reserve) {
        for (CandySprite* member : group->candies) member->reserved = true;
    }
    return group->candies.count();
}
