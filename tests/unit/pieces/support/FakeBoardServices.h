// A headless fake of the board layer: the services boards and pieces call, with node layers in a
// running scene and a record of effects, score labels and travel. New pieces are placed by the board
// layer's own rule (BoardBuilder::placeNewPiece), so a piece meant for a board lands only in its region.
#pragma once

#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"
#include "match/Board.h"
#include "match/BoardBuilder.h"
#include "match/Cell.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/CandySprite.h"
#include "pieces/SpawnManager.h"

// Creation and lookup meet in the off-board lists. The three addNew methods hand placeNewPiece a
// board, the list for that layer and a callback that takes a piece from the pools and puts it on
// its node layer. The lookups search those lists alone, so a cell or piece standing in a board's
// grid has to be asked for through the board. Scores, effect file names and the travel count pile
// up in public fields for a test to read, and positive scores also go on to the level.
class FakeBoardServices : public IMatchBoardServices {
public:
    struct Score {
        int score;
        engine::Vec2 position;
        CandyColor color;
    };

    /// `root` is a running node; the layers are made under it.
    FakeBoardServices(engine::Node* root, Level* level) : _level(level) {
        // The array order is the order of adding to the root: bottom pieces first, then effects
        // below pieces, middle pieces, top pieces, effects and flying nodes. Looping over
        // addresses of the members fills each pointer in the same pass.
        for (engine::Node** layer :
             {&bottomLayer, &belowEffectLayer, &candyLayer, &topLayer, &effectLayer, &flyLayer}) {
            *layer = engine::Node::create();
            root->addChild(*layer);
        }
    }

    engine::Size getCellSize() const override { return {75, 75}; }
    float getCandyScale() const override { return 1; }
    // Rows grow downward, so y is negative: row 2, column 3 stands at (225, -150).
    engine::Vec2 getCellPosition(int row, int col) const override { return {col * 75.f, -row * 75.f}; }

    Cell* getCell(int row, int col) override {
        for (Cell* cell : offBoardCells) {
            if (cell->row == row && cell->col == col) return cell;
        }
        return nullptr;
    }
    CandySprite* getCandy(int row, int col) override { return find(offBoardCandies, row, col); }
    CandySprite* getBottomCandy(int row, int col) override { return find(offBoardBottomCandies, row, col); }
    // Appends to `out` without clearing it and returns just the number added by this call, so a
    // caller reusing a list must not take its total count for the result.
    int getTopCandies(int row, int col, pro::List<CandySprite*>& out) override {
        int added = 0;
        for (CandySprite* piece : offBoardTopCandies) {
            if (piece->row == row && piece->col == col) out.add(piece), ++added;
        }
        return added;
    }
    CandySprite* getTopCandy(int row, int col, CandyType type) override {
        for (CandySprite* piece : offBoardTopCandies) {
            if (piece->row == row && piece->col == col && piece->kind.type == type) return piece;
        }
        return nullptr;
    }

    // Takes a piece that already exists. It is placed by the given row and column, but its own row
    // and col fields are not written here, and it must be on the layer before it enters the board
    // and refreshes.
    void addChildCandy(int row, int col, CandySprite* piece, Board* board) override {
        piece->setPosition(getCellPosition(row, col));
        candyLayer->addChild(piece);
        piece->onEnterBoard(board);
        piece->refresh(true);
    }
    // The refresh waits until placeNewPiece has returned, when the piece has its cell and layer.
    // Null comes back when no piece was placed.
    CandySprite* addNewCandy(int row, int col, const CandyKind& kind, Board* board) override {
        CandySprite* piece = BoardBuilder::placeNewPiece(PieceLayer::Middle, row, col, board, offBoardCandies,
                                                         [&] { return place(row, col, kind, candyLayer); });
        if (piece) piece->refresh(true);
        return piece;
    }
    CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) override {
        CandySprite* piece =
            BoardBuilder::placeNewPiece(PieceLayer::Bottom, row, col, board, offBoardBottomCandies,
                                        [&] { return place(row, col, kind, bottomLayer); });
        // Unlike the other two layers, a bottom piece made without a board is returned
        // unrefreshed.
        if (piece && board) piece->refresh(true);
        return piece;
    }
    /// A top piece pushed onto the board's stack of its cell (what level building does).
    CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) override {
        CandySprite* piece = BoardBuilder::placeNewPiece(PieceLayer::Top, row, col, board, offBoardTopCandies,
                                                         [&] { return place(row, col, kind, topLayer); });
        if (piece) piece->refresh(true);
        return piece;
    }
    // Reads the position from the piece's own row and col, so these must be set before the call.
    // The piece joins neither an off-board list nor a board's stack here.
    void addTopCandy(CandySprite* piece) override {
        piece->setPosition(getCellPosition(piece->row, piece->col));
        topLayer->addChild(piece);
        piece->refresh(true);
    }

    void showScoreLabel(int score, engine::Vec2 position, CandyColor color) override {
        // Zero and negative scores leave no record and do not reach the level.
        if (score < 1) return;
        scores.push_back({score, position, color});
        if (_level) _level->addScore(score);
    }
    // Keeps the file name and nothing else: no node is made and neither callback is called, so
    // code under test cannot count on them running.
    void showEffect(const std::string& file, const NodeCallback& onCreated, const std::string&, engine::Vec2,
                    float, float, const NodeCallback&, int) override {
        effectFiles.push_back(file);
    }
    void showEffect(engine::Node* node, engine::Vec2 position, float rotation, float scale,
                    engine::FiniteTimeAction* action, int z) override {
        placeNode(effectLayer, node, position, rotation, scale, action, z);
    }
    void showBelowEffect(engine::Node* node, engine::Vec2 position, float rotation, float scale,
                         engine::FiniteTimeAction* action, int z) override {
        placeNode(belowEffectLayer, node, position, rotation, scale, action, z);
    }

    int getTravelCount() const override { return travelCount; }
    void addTravelCount(int delta) override { travelCount += delta; }
    engine::Node* getFlyLayer() override { return flyLayer; }
    // Goals stand 100 apart in a row: goal 0 at (600, 650), goal 2 at (800, 650).
    engine::Vec2 getTargetWorldPosition(int goalIndex) override { return {600.f + 100 * goalIndex, 650}; }

    engine::Node* bottomLayer = nullptr;
    engine::Node* belowEffectLayer = nullptr;
    engine::Node* candyLayer = nullptr;
    engine::Node* topLayer = nullptr;
    engine::Node* effectLayer = nullptr;
    engine::Node* flyLayer = nullptr;
    pro::List<Cell*> offBoardCells;
    pro::List<CandySprite*> offBoardCandies, offBoardBottomCandies, offBoardTopCandies;
    std::vector<Score> scores;
    std::vector<std::string> effectFiles;
    int travelCount = 0;

private:
    static CandySprite* find(const pro::List<CandySprite*>& list, int row, int col) {
        for (CandySprite* piece : list) {
            if (piece->row == row && piece->col == col) return piece;
        }
        return nullptr;
    }
    // Runs as the callback of the addNew methods. An empty result from the pools is passed on as
    // null before anything touches the layer; otherwise the piece leaves with position, parent,
    // row and col set.
    CandySprite* place(int row, int col, const CandyKind& kind, engine::Node* layer) {
        CandySprite* piece = SpawnManager::getInstance()->spawnCandySprite(kind, nullptr);
        if (!piece) return nullptr;
        piece->setPosition(getCellPosition(row, col));
        layer->addChild(piece);
        piece->row = row;
        piece->col = col;
        return piece;
    }
    static void placeNode(engine::Node* layer, engine::Node* node, engine::Vec2 position, float rotation,
                          float scale, engine::FiniteTimeAction* action, int z) {
        node->setPosition(position);
        node->setRotation(rotation);
        node->setScale(scale);
        // A null action is allowed and leaves the node still.
        if (action) node->runAction(action);
        layer->addChild(node, z);
    }

    Level* _level;
};
