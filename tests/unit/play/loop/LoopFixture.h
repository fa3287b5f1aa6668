// A board layer played on a plain scene: the board-layer fixture with the level started the way the level
// screen starts it (paused through the intro, play from the start banner's close), touches through the
// engine's dispatcher, the level screen's hooks recorded, and silent audio recording the sounds played.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../boardlayer/BoardLayerFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/input/EventDispatcher.h"
#include "dialogs/LevelEndGoalsDialog.h"
#include "framework/SoundManager.h"
#include "framework/SoundTable.h"

class LoopFixture : public BoardLayerFixture {
protected:
    void SetUp() override {
        BoardLayerFixture::SetUp();
        auto silent = std::make_unique<engine::SilentAudio>();
        audio = silent.get();
        engine::Audio::setBackend(std::move(silent));
        pro::SoundManager::init(kMusicFileCount, gszMusicFilenames, kSoundFileCount, gszSoundFilenames);
    }
    void TearDown() override {
        BoardLayerFixture::TearDown();
        engine::Audio::setBackend(nullptr);
    }

    /// Colour of cell (row, col) of the 5 x 5 test board. Rows 0 to 2 are fixed, with no three alike in a row
    /// or a column except that (0, 1) is red like (0, 0) and (1, 2), so the swap of (1, 2) up with (0, 2)
    /// lines up three reds in row 0, and the swap of (1, 0) with (1, 1) matches nothing. Rows 3 and 4 are
    /// random (0), so the board keeps having moves.
    static int swapBoardColor(int row, int col) {
        if (row > 2) return 0;
        return row == 0 && col == 1 ? 1 : (row + 2 * col) % 5 + 1;
    }
    /// The 5 x 5 test board; `specials` puts a horizontal line piece on each cell given.
    static LevelText swapBoard(const std::vector<pro::IntVec2>& specials = {}) {
        LevelText text;
        text.colorMask = 0x7;  // new pieces in three colours: a small board keeps having moves
        text.board(0, 0, 5, 5);
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                const bool special = std::find(specials.begin(), specials.end(), pro::IntVec2{r, c}) != specials.end();
                text.piece(r, c, special ? 2u : plainPiece(swapBoardColor(r, c)));
            }
        }
        return text;
    }

    /// Builds the layer and starts the level as the level screen does; returns once play has begun.
    MatchGameLayer& play(const LevelText& text, const std::function<void(Level&)>& prepare = {}) {
        MatchGameLayer& built = build(text);
        if (prepare) prepare(*level);
        built._screenHooks.gameFailed = [this] {
            ++gameFailed;
            GameState::_isPaused = true;  // the level screen pauses while it fails the level
        };
        built._screenHooks.builtinEffect = [this](const std::string& name) { effects.push_back(name); };
        built._screenHooks.fiveLeft = [this] { ++fiveLeft; };
        built.startLevel([] { GameState::_isPaused = false; });  // the level screen's startGame
        EXPECT_TRUE(runUntil([&] { return built._phase == MatchPhase::Playing; }, 6)) << "play did not begin";
        audio->clearCalls();
        return built;
    }

    /// Frames until `done` holds, at most `seconds` of game time; false when it never did.
    template <typename Done>
    static bool runUntil(Done done, float seconds) {
        for (int i = 0, n = int(seconds * 60); i < n; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    /// The board has nothing left to do and the loop is counting hint time.
    bool idle() const {
        Board* b = layer->_curBoard;
        return b->_busyCount == 0 && b->checkQuiet() && b->_matchLists.empty() && !layer->_turnPending &&
               layer->_hintElapsed > 0;
    }

    void touch(engine::TouchPhase phase, engine::Vec2 world) {
        engine::EventDispatcher::instance().dispatchTouch(sceneRoot(), phase, 0, world);
    }
    engine::Vec2 cellPos(int row, int col) const { return layer->getCellWorldPos({row, col}); }
    /// A touch down on the cell, one move by `offset` (world points) and, when asked, the release there.
    void drag(int row, int col, engine::Vec2 offset, bool release = true) {
        touch(engine::TouchPhase::Began, cellPos(row, col));
        touch(engine::TouchPhase::Moved, cellPos(row, col) + offset);
        if (release) touch(engine::TouchPhase::Ended, cellPos(row, col) + offset);
    }
    void tap(int row, int col) {
        touch(engine::TouchPhase::Began, cellPos(row, col));
        touch(engine::TouchPhase::Ended, cellPos(row, col));
    }
    float cellWidth() const { return layer->_cellSize.width; }

    /// The effect sounds played, by number, in order.
    std::vector<int> soundsPlayed() const {
        std::vector<int> played;
        for (const std::string& line : audio->calls()) {
            for (int n = 0; n < kSoundFileCount; ++n) {
                const std::string call = std::string("playEffect ") + gszSoundFilenames[n] + " ";
                if (line.rfind(call, 0) == 0) {
                    played.push_back(n);
                    break;
                }
            }
        }
        return played;
    }
    int soundCount(int n) const {
        const std::vector<int> played = soundsPlayed();
        return int(std::count(played.begin(), played.end(), n));
    }
    /// Alive middle pieces of the board whose type is a special.
    int specialCount() const {
        pro::List<CandySprite*> found;
        return layer->_curBoard->getAliveCandies(
            [](Cell*, CandySprite* piece) {
                const CandyType t = piece->kind.type;
                return t == CandyType::Vertical || t == CandyType::Horizontal || t == CandyType::Bomb ||
                       t == CandyType::Plane || t == CandyType::Rainbow;
            },
            found, false);
    }

    engine::SilentAudio* audio = nullptr;
    int gameFailed = 0;
    int fiveLeft = 0;
    std::vector<std::string> effects;
};
