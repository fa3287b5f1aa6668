// A board built from rows of text on a headless fake board layer, with real pieces from the pools, in a
// running scene stepped frame by frame. Every process-wide piece of state is reset around each test.
//
// Cells: '#' absent, any other character a present cell. Middle pieces: R Y G B P C plain pieces of colours
// 1 to 6, A apple, X blocker, K paper box, U bubble, H horizontal and V vertical line pieces, O bomb,
// D drop, S sculpture (1 layer); '.' an empty cell.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeBoardServices.h"
#include "ProcessState.h"
#include "engine/action/ActionManager.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "match/Board.h"
#include "match/BoardBuilder.h"
#include "match/CandyList.h"
#include "match/Cell.h"
#include "match/GameState.h"
#include "match/Level.h"
#include "pieces/LayerCandySprites.h"
#include "pieces/ObstacleCandySprites.h"
#include "pieces/SpawnManager.h"
#include "tests/support/EngineFixture.h"

class BoardFixture : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("images/img_game_board.plist");
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("images/img_game_candy.plist");
        resetProcessState();
        engine::Random::seed(7);
        enterScene();
        level = std::make_unique<Level>();
        level->colorCount = 6;
        for (int i = 0; i < 6; ++i) level->colors[i] = static_cast<CandyColor>(i + 1);
        services = std::make_unique<FakeBoardServices>(_scene.get(), level.get());
    }

    void TearDown() override {
        board.reset();  // returns the pieces in its grids to the pools
        cells.clear();
        exitScene();
        services.reset();
        test_support::resetEngine();
        SpawnManager::destroyInstance();
        engine::ReleasePool::drain();
        resetProcessState();
    }

    static void resetProcessState() { resetBoardProcessState(); }

    /// Builds the board from text rows (at level start row/col), enabled, with its pieces. The level gets
    /// the one region and its cells, and the board and cells are built from it as the board layer builds
    /// them.
    Board& build(const std::vector<std::string>& rows, int startRow = 0, int startCol = 0) {
        BoardInfo region;
        region.index = 0;
        region.startRow = startRow;
        region.startCol = startCol;
        region.rows = int(rows.size());
        region.cols = int(rows.empty() ? 0 : rows[0].size());
        level->boards.clear();
        level->boards.add(region);
        for (int r = 0; r < region.rows; ++r) {
            for (int c = 0; c < region.cols; ++c) {
                level->cells[startRow + r][startCol + c].init(startRow + r, startCol + c,
                                                              rows[r][c] == '#' ? 0u : 1u);
            }
        }
        BoardBuilder::Boards boards = BoardBuilder::buildBoards(*level, level.get(), services.get());
        cells = BoardBuilder::buildCells(*level, boards, services.get());
        board = std::move(boards.front());
        for (auto& made : cells) putOnBoard(*made);
        enableCells();
        for (int r = 0; r < region.rows; ++r) {
            for (int c = 0; c < region.cols; ++c) {
                CandyKind kind = kindOf(rows[r][c]);
                if (kind.type != CandyType::None)
                    services->addNewCandy(startRow + r, startCol + c, kind, board.get());
            }
        }
        return *board;
    }

    /// Puts every cell on the board (which decides the entry cells) after the test changed their
    /// descriptions.
    void enableCells() {
        for (auto& cell : cells) cell->onEnterBoard(board.get());
    }

    CandySprite* piece(int row, int col) const { return board->getCandyGlobal(row, col); }
    Cell* cell(int row, int col) const { return board->getCellGlobal(row, col); }

    CandySprite* addTop(int row, int col, CandyType type, int layers) {
        return services->addNewTopCandy(row, col, CandyKind{type, CandyColor::None, layers}, board.get());
    }
    CandySprite* addBottom(int row, int col, CandyType type, int layers = 0) {
        return services->addNewBottomCandy(row, col, CandyKind{type, CandyColor::None, layers}, board.get());
    }

    void setGoal(int index, TargetType code, int count) {
        level->LevelInfo::targets[index] = LevelTarget{code, count, count};
        level->targetCount = std::max(level->targetCount, index + 1);
        level->reset();
    }

    static CandyKind kindOf(char code) {
        switch (code) {
            case 'R':
                return {CandyType::Color, CandyColor::Red, 0};
            case 'Y':
                return {CandyType::Color, CandyColor::Yellow, 0};
            case 'G':
                return {CandyType::Color, CandyColor::Green, 0};
            case 'B':
                return {CandyType::Color, CandyColor::Blue, 0};
            case 'P':
                return {CandyType::Color, CandyColor::Purple, 0};
            case 'C':
                return {CandyType::Color, CandyColor::Cyan, 0};
            case 'A':
                return {CandyType::Apple, CandyColor::None, 0};
            case 'X':
                return {CandyType::Blocker, CandyColor::None, 1};
            case 'K':
                return {CandyType::Paperbox, CandyColor::None, 1};
            case 'U':
                return {CandyType::Bubble, CandyColor::None, 0};
            case 'H':
                return {CandyType::Horizontal, CandyColor::None, 0};
            case 'V':
                return {CandyType::Vertical, CandyColor::None, 0};
            case 'O':
                return {CandyType::Bomb, CandyColor::None, 0};
            case 'D':
                return {CandyType::Drop, CandyColor::None, 0};
            case 'S':
                return {CandyType::Sculpture, CandyColor::None, 1};
            default:
                return {};
        }
    }

    /// Frames of 1/60 s until `seconds` of game time have passed.
    static void run(float seconds) { test_support::stepSeconds(seconds); }

    engine::Node* sceneRoot() const { return _scene.get(); }

    std::unique_ptr<Level> level;
    std::unique_ptr<FakeBoardServices> services;
    std::unique_ptr<Board> board;
    std::vector<std::unique_ptr<Cell>> cells;

private:
    void putOnBoard(Cell& made) {
        // The first decoration node stands for the cell border, on which delayed cell hits run.
        engine::Node* border = engine::Node::create();
        _scene->addChild(border);
        made.addNode(border);
        board->_cells[made.row - board->info.startRow][made.col - board->info.startCol] = &made;
    }
};
