// The level screen built by GamePlayScene::createScene for a small level written into the test's folder, run
// as the director's scene, with the loading scene replaced by a plain scene that records where it leads, and
// a recording double for the board's booster operations where a test asks for one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../dialogs/settings/GameUiFixture.h"
#include "dialogs/SettingsDialog.h"
#include "engine/director/Transition.h"
#include "framework/LevelManager.h"
#include "match/Board.h"
#include "match/GameState.h"
#include "match/Level.h"
#include "match/LevelFactory.h"
#include "pieces/CandySprite.h"
#include "pieces/SpawnManager.h"
#include "play/screen/GamePlayScene.h"
#include "play/board/MatchGameLayer.h"
#include "play/screen/TutorialManager.h"

namespace screen_test {

/// The board's side of booster use: says whether a booster may be used and takes or refuses it. Like the
/// board layer, it marks the board busy with a booster (`_boosterApplied`) before asking the board.
class FakeBoosterBoard : public IBoosterBoard {
public:
    bool canUseBooster(BoosterType) override { return usable; }
    bool useBooster(BoosterType type, CandySprite* first, CandySprite* second, Callback finished) override {
        used.push_back(type);
        firstPiece = first;
        if (layer) layer->_boosterApplied = true;
        if (accepts) done = std::move(finished);
        return accepts;
    }
    /// The board ends the booster's work.
    void finish() {
        if (layer) layer->_boosterApplied = false;
        if (done) std::exchange(done, nullptr)();
    }

    bool usable = true;
    bool accepts = true;
    MatchGameLayer* layer = nullptr;
    std::vector<BoosterType> used;
    CandySprite* firstPiece = nullptr;
    Callback done;
};

class ScreenFixture : public game_ui_test::GameUiFixture {
protected:
    static constexpr int kLevel = 3;
    static constexpr int kMoves = 20;

    void SetUp() override {
        GameUiFixture::SetUp();
        GameState::reset();
        TutorialManager::_curDlg = nullptr;
        folder->writeAsset("level/levels.txt", R"({"levels": [{}, {}, {}, {}, {}, {}, {}, {}]})");
        for (int n : {kLevel, 7}) folder->writeAsset(Level::getFileName(n), levelText());
        engine::Settings::instance().setInteger("toplevel", kLevel);
        pro::LevelManager::getInstance()->init(std::make_unique<LevelFactory>(), "level/levels.txt");
        GamePlayScene::_loadingSceneMaker = [this](LAYER_ID destination) {
            destinations.push_back(destination);
            engine::Scene* loading = engine::Scene::create();
            loading->setName("loading");
            return loading;
        };
    }

    void TearDown() override {
        resetEngine();  // the screens go first: their pieces go back to the pools
        SpawnManager::destroyInstance();
        engine::ReleasePool::drain();
        pro::LevelManager::destroyInstance();
        GamePlayScene::_loadingSceneMaker = nullptr;
        GamePlayScene::_devKeysEnabled = false;
        GameState::reset();
        TutorialManager::_curDlg = nullptr;
        GameUiFixture::TearDown();
    }

    /// One 4 x 4 board of plain pieces with no three alike in a line and one move (swap (0, 2) and (1, 2));
    /// goals: 5 apples, 30 red pieces; stars at 100, 200 and 300.
    static std::string levelText() {
        const int colors[4][4] = {{1, 1, 2, 3}, {3, 2, 1, 4}, {4, 3, 2, 1}, {2, 4, 3, 2}};
        std::string map, layout;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                const std::string cell = std::to_string(r) + "," + std::to_string(c) + ",";
                map += (map.empty() ? "" : ",") + cell + "1";
                layout += (layout.empty() ? "" : ",") + cell + std::to_string(1 | colors[r][c] << 8);
            }
        }
        return R"({"movecount": )" + std::to_string(kMoves) +
               R"(, "targets": [{"target": 12, "count": 5}, {"target": 1, "count": 30}],)"
               R"( "scores": [100, 200, 300], "color": 63,)"
               R"( "boards": [{"startRow": 0, "startCol": 0, "rows": 4, "cols": 4}],)"
               R"( "map": [)" +
               map + R"(], "layout": [)" + layout + R"(], "generators": []})";
    }

    /// Drops the running screen and its window, for a test that builds another one.
    void restart() {
        resetEngine();
        useWindow(engine::Size(800, 400));
        GameState::reset();
        destinations.clear();
        javaCalls.clear();
    }

    /// Builds the level screen for level `n` and runs it; the intro pan starts.
    GamePlayScene* build(int n = kLevel) {
        EXPECT_TRUE(pro::LevelManager::getInstance()->setCurrentLevel(n));
        engine::Scene* scene = GamePlayScene::createScene();
        runScene(scene);
        screen = dynamic_cast<GamePlayScene*>(scene->getChildren().front());
        EXPECT_NE(screen, nullptr);
        level = screen ? screen->getLevel() : nullptr;
        layer = screen ? screen->getBoardLayer() : nullptr;
        booster.layer = layer;
        return screen;
    }

    /// Frames until the start-goals banner has closed and the board layer's frame loop has placed the start
    /// items and entered its Playing phase.
    void startPlay() {
        for (int i = 0; i < 600 && (GameState::_isPaused || layer->_phase != MatchPhase::Playing); ++i)
            frames(1);
        ASSERT_FALSE(GameState::_isPaused) << "the level never started";
        ASSERT_EQ(layer->_phase, MatchPhase::Playing);
    }

    /// Builds, starts play and puts the recording booster double in place of the board.
    void buildPlaying() {
        build();
        startPlay();
        screen->setBoosterBoard(&booster);
    }

    engine::Node* itemButton(int number) const {
        return screen->findByName("item" + std::to_string(number))->getChildByName("button");
    }
    CandySprite* piece(int row, int col) const { return layer->_curBoard->getCandyGlobal(row, col); }
    /// The pause menu standing on the level screen, or none.
    SettingsDialog* pauseMenu() const {
        for (engine::Node* child : screen->getChildren()) {
            if (auto* menu = dynamic_cast<SettingsDialog*>(child)) return menu;
        }
        return nullptr;
    }
    int levelLogs(int kind) const {
        int count = 0;
        const std::string call = "sendLevelLog " + std::to_string(level->index) + " " + std::to_string(kind);
        for (const std::string& made : javaCalls) count += made == call;
        return count;
    }

    GamePlayScene* screen = nullptr;
    Level* level = nullptr;
    MatchGameLayer* layer = nullptr;
    FakeBoosterBoard booster;
    std::vector<LAYER_ID> destinations;
};

}  // namespace screen_test
