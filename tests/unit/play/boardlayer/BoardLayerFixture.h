// A board layer built from a level file's text on a plain running scene, with a fake level screen (fly
// layer, dialogs shown on the scene), real pooled pieces and frames stepped at a fixed 1/60 s. Every
// process-wide piece of state is reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../../pieces/support/ProcessState.h"
#include "engine/action/ActionManager.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "framework/Popup.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/CandyList.h"
#include "match/Cell.h"
#include "match/GameState.h"
#include "match/Level.h"
#include "pieces/CandySprite.h"
#include "pieces/LayerCandySprites.h"
#include "pieces/ObstacleCandySprites.h"
#include "pieces/SpawnManager.h"
#include "tests/support/EngineFixture.h"
#include "play/board/IMatchScreen.h"
#include "play/board/MatchGameLayer.h"
#include "play/screen/TutorialDialog.h"
#include "play/screen/TutorialManager.h"

/// The level screen's part for the board layer: dialogs go onto the scene at z-order 5.
class FakeMatchScreen : public IMatchScreen {
public:
    explicit FakeMatchScreen(engine::Node* scene) : _scene(scene) {
        flyLayer = engine::Layer::create();
        scene->addChild(flyLayer, 3);
    }
    void showPopup(pro::Popup* popup) override {
        if (!popup) return;
        popups.push_back(popup);
        popup->show(_scene, 5);
    }
    engine::Node* getFlyLayer() override { return flyLayer; }
    engine::Vec2 getTargetWorldPosition(int goalIndex) override { return {600.f + 100 * goalIndex, 650}; }
    void showTutorialStep(const TutorialInfo* step, MatchGameLayer* layer) override {
        TutorialDialog* dialog = TutorialDialog::create();
        if (dialog && dialog->initWithInfo(step, layer)) showPopup(dialog);
    }
    void hideTutorialStep() override {
        if (TutorialDialog* shown = TutorialManager::_curDlg) shown->close();
    }

    engine::Node* flyLayer = nullptr;
    std::vector<engine::RefPtr<pro::Popup>> popups;

private:
    engine::Node* _scene;
};

/// The text of a level file, written from its parts.
struct LevelText {
    using Triple = std::tuple<int, int, uint32_t>;
    std::vector<std::array<int, 4>> boards;  // startRow, startCol, rows, cols
    std::vector<Triple> map;
    std::vector<Triple> layout;
    std::vector<int> generators;
    int colorMask = 0x3F;  // all six colours

    /// Every cell of the rectangle present with `code` (bit 0 is always set).
    LevelText& fill(int startRow, int startCol, int rows, int cols, uint32_t code = 1) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) map.emplace_back(startRow + r, startCol + c, code | 1u);
        }
        return *this;
    }
    /// A board over the rectangle, its cells present.
    LevelText& board(int startRow, int startCol, int rows, int cols) {
        boards.push_back({startRow, startCol, rows, cols});
        return fill(startRow, startCol, rows, cols);
    }
    LevelText& cell(int row, int col, uint32_t mapCode) {
        map.emplace_back(row, col, mapCode);
        return *this;
    }
    LevelText& piece(int row, int col, uint32_t layoutCode) {
        layout.emplace_back(row, col, layoutCode);
        return *this;
    }

    std::string json() const {
        std::string text =
            R"({"movecount": 20, "targets": [{"target": 1, "count": 30}], "scores": [100, 200, 300],)";
        text += R"( "color": )" + std::to_string(colorMask) + R"(, "boards": [)";
        for (size_t i = 0; i < boards.size(); ++i) {
            const auto& b = boards[i];
            text += (i ? ", " : "") + std::string(R"({"startRow": )") + std::to_string(b[0]) +
                    R"(, "startCol": )" + std::to_string(b[1]) + R"(, "rows": )" + std::to_string(b[2]) +
                    R"(, "cols": )" + std::to_string(b[3]) + "}";
        }
        text += R"(], "map": )" + triples(map) + R"(, "layout": )" + triples(layout) + R"(, "generators": [)";
        for (size_t i = 0; i < generators.size(); ++i) text += (i ? "," : "") + std::to_string(generators[i]);
        return text + "]}";
    }

private:
    static std::string triples(const std::vector<Triple>& cells) {
        std::string text = "[";
        for (const auto& [row, col, code] : cells) {
            if (text.size() > 1) text += ",";
            text += std::to_string(row) + "," + std::to_string(col) + "," + std::to_string(code);
        }
        return text + "]";
    }
};

// Layout codes of the level file (piece code in the low byte, colour in bits 8..11, covers above).
constexpr uint32_t kEmptyCell = 255;
constexpr uint32_t plainPiece(int color) {
    return 1u | uint32_t(color) << 8;
}
constexpr uint32_t withBottom(uint32_t code, int bottom) {
    return code | uint32_t(bottom) << 12;
}
constexpr uint32_t withCovers(uint32_t code, int frozen, int sticky, int shutter, int tied) {
    return code | uint32_t(frozen) << 16 | uint32_t(sticky) << 18 | uint32_t(shutter) << 21 |
           uint32_t(tied) << 22;
}
// Map codes: bit 0 present, 3 exit, 2 no exit arrow, 4..11 portal entry, 12..19 portal exit, 20..23 gravity,
// 24..27 walls, 28..31 conveyer.
constexpr uint32_t kPresent = 1;
constexpr uint32_t portalEntry(int id) {
    return kPresent | uint32_t(id) << 4;
}
constexpr uint32_t portalExit(int id) {
    return kPresent | uint32_t(id) << 12;
}
constexpr uint32_t gravityBits(int direction) {
    return uint32_t(direction) << 20;
}

class BoardLayerFixture : public test_support::RunningSceneTest {
protected:
    static constexpr float kFrame = 1 / 60.f;

    void SetUp() override {
        engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
        for (const char* sheet : {"images/img_game_board.plist", "images/img_game_candy.plist",
                                  "images/img_ui_level.plist", "images/img_mapnav.plist"}) {
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        }
        resetProcessState();
        engine::Random::seed(7);
        enterScene();
        screen = std::make_unique<FakeMatchScreen>(_scene.get());
        level = std::make_unique<Level>();
    }

    void TearDown() override {
        layer.reset();
        exitScene();
        screen.reset();
        engine::ReleasePool::drain();
        test_support::resetEngine();
        SpawnManager::destroyInstance();
        engine::ReleasePool::drain();
        resetProcessState();
    }

    static void resetProcessState() { resetBoardProcessState(); }

    /// Reads the level and builds a board layer for it where the level screen puts one: at the screen
    /// centre, in a container of its own.
    MatchGameLayer& build(const LevelText& text) {
        EXPECT_TRUE(level->initWithText(3, text.json(), "test.txt")) << text.json();
        GameState::_isPaused = true;  // as the level screen keeps it until the start banner has closed
        _container = engine::Node::create();
        _container->setPosition(gMatchCenterPos);
        _scene->addChild(_container, 1);
        layer = MatchGameLayer::create();
        _container->addChild(layer.get());
        layer->initWithLevel(level.get(), screen.get());
        return *layer;
    }

    /// Removes the layer from the scene; it is destroyed when the test lets go of it.
    void destroyLayer() {
        _container->removeFromParent();
        layer.reset();
        engine::ReleasePool::drain();
    }

    /// One frame as the director ends it: with the release pool drained.
    static void frame(float dt = kFrame) {
        test_support::stepFrame(dt);
        engine::ReleasePool::drain();
    }
    /// Frames of 1/60 s until `seconds` of game time have passed.
    static void run(float seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) frame();
    }

    Board* board(int index) const { return layer->_boards[index].get(); }
    engine::Node* sceneRoot() const { return _scene.get(); }

    std::unique_ptr<Level> level;
    std::unique_ptr<FakeMatchScreen> screen;
    engine::RefPtr<MatchGameLayer> layer;

private:
    engine::Node* _container = nullptr;
};
