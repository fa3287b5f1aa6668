// match/LevelInfoChains.cpp: the conveyer model (belt neighbours, links and loops) and the shutter chains.
#include "match/LevelInfo.h"

namespace {

pro::IntVec2 stepToward(pro::IntVec2 pos, pro::Direction side) {
    switch (side) {
        case pro::Direction::Up:
            return {pos.x - 1, pos.y};
        case pro::Direction::Left:
            return {pos.x, pos.y - 1};
        case pro::Direction::Down:
            return {pos.x + 1, pos.y};
        case pro::Direction::Right:
            return {pos.x, pos.y + 1};
        default:
            return pro::IntVec2::MINUS_ONE;
    }
}

constexpr int kGridCellCount = kLevelGridRows * kLevelGridCols;

}  // namespace

pro::IntVec2 LevelInfo::getNextConveyerPos(pro::IntVec2 pos, ConveyerType type) {
    return stepToward(pos, conveyerToSide(type));
}

pro::IntVec2 LevelInfo::getNextConveyerPos(const CellInfo& cell) {
    if (!cell.present) return pro::IntVec2::MINUS_ONE;
    return getNextConveyerPos(pro::IntVec2(cell.row, cell.col), cell.conveyer);
}

pro::IntVec2 LevelInfo::getPrevConveyerPos(pro::IntVec2 pos, ConveyerType type) {
    int value = static_cast<int>(type);
    if (value <= 0) return pro::IntVec2::MINUS_ONE;
    if (value > static_cast<int>(ConveyerType::DownToRight)) return pos;
    return stepToward(pos, conveyerFromSide(type));
}

pro::IntVec2 LevelInfo::getPrevConveyerPos(const CellInfo& cell) {
    return getPrevConveyerPos(pro::IntVec2(cell.row, cell.col), cell.conveyer);
}

void LevelInfo::buildConveyerLoops() {
    for (int row = 0; row < kLevelGridRows; ++row) {
        for (int col = 0; col < kLevelGridCols; ++col) {
            const CellInfo& cell = cells[row][col];
            if (cell.present && cell.conveyer != ConveyerType::None) linkConveyerCell(row, col);
        }
    }
    collectConveyerLoops();
}

void LevelInfo::linkConveyerCell(int row, int col) {
    const pro::IntVec2 pos(row, col);
    CellInfo& belt = cells[row][col];

    // The belt feeds its "to" neighbour when that neighbour is a belt taking pieces from this cell.
    pro::IntVec2 next = getNextConveyerPos(pos, belt.conveyer);
    if (isInGrid(next)) {
        CellInfo& fed = cellAt(next);
        if (fed.present && fed.conveyer != ConveyerType::None &&
            getPrevConveyerPos(next, fed.conveyer) == pos) {
            belt.conveyerNext = next;
            fed.conveyerPrev = pos;
            return;
        }
    }

    // Otherwise this cell ends a belt: walk back to its first cell. Each cell feeds at most one other, so
    // the walk cannot come round; the step bound only guards against that assumption ever breaking.
    pro::IntVec2 first = pos;
    for (int steps = 0; steps < kGridCellCount; ++steps) {
        pro::IntVec2 from = getPrevConveyerPos(first, cellAt(first).conveyer);
        if (!isInGrid(from) || !cellAt(from).present ||
            getNextConveyerPos(from, cellAt(from).conveyer) != first) {
            break;
        }
        first = from;
    }
    if (first == pos) {
        // Nothing feeds this cell and it feeds nothing (values 13 to 15 included): it keeps no belt.
        belt.conveyer = ConveyerType::None;
        return;
    }
    belt.conveyerNext = first;
    cellAt(first).conveyerPrev = pos;
}

void LevelInfo::collectConveyerLoops() {
    std::array<std::array<bool, kLevelGridCols>, kLevelGridRows> inLoop{};
    for (int row = 0; row < kLevelGridRows; ++row) {
        for (int col = 0; col < kLevelGridCols; ++col) {
            const CellInfo& start = cells[row][col];
            if (!start.present || start.conveyer == ConveyerType::None || inLoop[row][col]) continue;
            // Follow the links until the start comes round again; a link that leaves the grid or meets a cell
            // already in a loop ends the walk, so malformed links can never loop forever.
            Chain loop;
            pro::IntVec2 pos(row, col);
            do {
                loop.add(pos);
                inLoop[pos.x][pos.y] = true;
                pos = cellAt(pos).conveyerNext;
            } while (isInGrid(pos) && !inLoop[pos.x][pos.y]);
            conveyerChains.add(std::move(loop));
        }
    }
}

void LevelInfo::buildShutterChains() {
    std::array<std::array<bool, kLevelGridCols>, kLevelGridRows> remaining{};
    for (int row = 0; row < kLevelGridRows; ++row) {
        for (int col = 0; col < kLevelGridCols; ++col) {
            remaining[row][col] = cells[row][col].present && initCandies[row][col].shutter == 1;
        }
    }
    // Row-major order: the first remaining cell starts a chain, which takes the shutters straight below it.
    for (int row = 0; row < kLevelGridRows; ++row) {
        for (int col = 0; col < kLevelGridCols; ++col) {
            if (!remaining[row][col]) continue;
            Chain chain;
            for (int r = row; r < kLevelGridRows && remaining[r][col] && chain.count() < kMaxShutterChain;
                 ++r) {
                chain.add(pro::IntVec2(r, col));
                remaining[r][col] = false;
            }
            shutterChains.add(std::move(chain));
        }
    }
}
