// host/GameScriptCommands.cpp: start-level (the room screen's way into a level) and autoplay, which plays
// the level screen through the real touch input with the move the game's own hint search ranks best, until
// the level's outcome dialog is up.
#include "host/GameScriptCommands.h"

#include <sstream>
#include <string>

#include "app/GameLoadingScene.h"
#include "dialogs/CompleteLevelDialog.h"
#include "dialogs/LevelFailDialog.h"
#include "dialogs/OutofMovesDialog.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "framework/LevelManager.h"
#include "host/BoardScriptCommands.h"
#include "host/HomeScriptCommands.h"
#include "host/MapScriptCommands.h"
#include "host/ScriptDriver.h"
#include "match/Board.h"
#include "match/CandyList.h"
#include "match/GameState.h"
#include "match/Level.h"
#include "match/TutorialInfo.h"
#include "play/screen/GamePlayScene.h"
#include "play/board/MatchGameLayer.h"
#include "play/screen/TutorialManager.h"

namespace {

constexpr float kStartFadeSeconds = 1.0f;
constexpr float kDefaultAutoplaySeconds = 1800;  // 30 minutes of game time
constexpr long kFramesPerSecond = 60;
constexpr long kTurnWaitFrames = 60;  // how long a move may take to be accepted
constexpr int kRefusalsAllowed = 5;   // refused moves in a row before autoplay gives up
constexpr int kScriptedMove = 1;      // TutorialInfo::type of a step the player must make

using engine::Vec2;

/// The level screen of the scene the script looks at; none during the fade away from it.
GamePlayScene* levelScreen(ScriptDriver& driver) {
    engine::Scene* scene = driver.inspectedScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<GamePlayScene*>(child)) return screen;
    }
    return nullptr;
}

/// The board has settled and the frame loop is counting hint time: a player could move now.
bool readyForMove(const MatchGameLayer& layer) {
    const Board* board = layer._curBoard;
    return !GameState::_isPaused && !GameState::_isEnded && layer._phase == MatchPhase::Playing && board &&
           board->_busyCount == 0 && board->checkQuiet() && layer._travelCount == 0 && !layer._turnPending &&
           board->_matchLists.empty() && layer._hintElapsed > 0;
}

const TutorialInfo* scriptedStep(const MatchGameLayer& layer) {
    const TutorialInfo* step = layer._level ? layer._level->getTutorialInfo(layer._turn) : nullptr;
    return step && step->type == kScriptedMove && !step->cells.empty() ? step : nullptr;
}

pro::Direction directionBetween(pro::IntVec2 from, pro::IntVec2 to) {
    if (to.x == from.x - 1 && to.y == from.y) return pro::Direction::Up;
    if (to.x == from.x + 1 && to.y == from.y) return pro::Direction::Down;
    if (to.x == from.x && to.y == from.y - 1) return pro::Direction::Left;
    if (to.x == from.x && to.y == from.y + 1) return pro::Direction::Right;
    return pro::Direction::None;
}

struct Move {
    bool found = false;
    pro::IntVec2 cell;  // level cell of the piece that moves or is tapped
    pro::Direction direction = pro::Direction::None;
};

/// Whether the shape a swap would match (its hint record: the cell, the runs around it and a square's fourth
/// corner) lies wholly on the step's cells and covers all but at most one of them, as the board asks.
bool shapeOnCells(const Board& board, const HintRecord& record, const pro::List<pro::IntVec2>& cells) {
    const int row = record[kHintRow] + board.info.startRow;
    const int col = record[kHintCol] + board.info.startCol;
    const int size = 1 + record[kHintLeft] + record[kHintRight] + record[kHintUp] + record[kHintDown] +
                     (record[kHintCorner] != 0 ? 1 : 0);
    if (size < cells.count() - 1) return false;
    for (int c = col - record[kHintLeft]; c <= col + record[kHintRight]; ++c) {
        if (cells.indexOf(pro::IntVec2{row, c}) < 0) return false;
    }
    for (int r = row - record[kHintUp]; r <= row + record[kHintDown]; ++r) {
        if (cells.indexOf(pro::IntVec2{r, col}) < 0) return false;
    }
    return true;
}

/// The scripted move of a tutorial step: a tap on its one cell, the swap of its two cells, or, for a shape,
/// the swap between two of its cells whose match lies on the shape (the board refuses any other).
Move scriptedMove(Board& board, const TutorialInfo& step) {
    const pro::List<pro::IntVec2>& cells = step.cells;
    if (cells.count() == 1) return {true, cells[0], pro::Direction::None};
    if (cells.count() == 2) return {true, cells[0], directionBetween(cells[0], cells[1])};
    Move best;
    int bestValue = 0;
    for (const pro::IntVec2& a : cells) {
        for (const pro::IntVec2& b : cells) {
            const pro::Direction direction = directionBetween(a, b);
            if (direction == pro::Direction::None) continue;
            HintRecord record{};
            const pro::IntVec2 local{a.x - board.info.startRow, a.y - board.info.startCol};
            const int value = board.canSwapCandies(local, direction, nullptr, false, true, &record).value();
            if (value > bestValue && shapeOnCells(board, record, cells)) {
                best = {true, a, direction};
                bestValue = value;
            }
        }
    }
    return best;
}

Move bestMove(MatchGameLayer& layer) {
    Board& board = *layer._curBoard;
    if (const TutorialInfo* step = scriptedStep(layer)) return scriptedMove(board, *step);
    const BoardMove move = board.findBestMove();
    if (!move.found) return {};
    return {true, {move.localPos.x + board.info.startRow, move.localPos.y + board.info.startCol}, move.direction};
}

pro::IntVec2 neighbour(pro::IntVec2 cell, pro::Direction direction) {
    switch (direction) {
        case pro::Direction::Up:
            return {cell.x - 1, cell.y};
        case pro::Direction::Down:
            return {cell.x + 1, cell.y};
        case pro::Direction::Left:
            return {cell.x, cell.y - 1};
        case pro::Direction::Right:
            return {cell.x, cell.y + 1};
        default:
            return cell;
    }
}

/// Plays the move as a finger would: two taps on the piece, or a drag three quarters of the way to the
/// neighbour (the swap starts under the finger at half a cell). False when the run stopped.
bool playMove(ScriptContext& c, MatchGameLayer& layer, const Move& move) {
    ScriptRunner& runner = c.runner();
    const Vec2 from = layer.getCellWorldPos(move.cell);
    if (move.direction == pro::Direction::None) {
        for (int tap = 0; tap < 2; ++tap) {
            runner.touch(engine::TouchPhase::Began, from);
            runner.touch(engine::TouchPhase::Ended, from);
            if (!c.waitFrames(1)) return false;
        }
        return true;
    }
    const Vec2 to = layer.getCellWorldPos(neighbour(move.cell, move.direction));
    runner.touch(engine::TouchPhase::Began, from);
    if (!c.waitFrames(1)) return false;
    runner.touch(engine::TouchPhase::Moved, from + (to - from) * 0.75f);
    if (!c.waitFrames(1)) return false;
    runner.touch(engine::TouchPhase::Ended, from + (to - from) * 0.75f);
    return true;
}

/// An outcome dialog standing on the level screen, shown, not closing, and done with its drop-in; none else.
template <typename Dialog>
bool isDialogUp(GamePlayScene& screen) {
    for (engine::Node* child : screen.getChildren()) {
        auto* dialog = dynamic_cast<Dialog*>(child);
        if (dialog && dialog->isShown() && !dialog->isClosing() && dialog->getPosition().distance(Vec2(0, 0)) < 0.5f)
            return true;
    }
    return false;
}

/// What decided the level, or none while it plays on.
const char* outcome(GamePlayScene* screen) {
    if (!screen || screen->isLeaving()) return "the level screen has left";
    if (isDialogUp<CompleteLevelDialog>(*screen)) return "level won";
    if (isDialogUp<OutofMovesDialog>(*screen)) return "out of moves";
    if (isDialogUp<LevelFailDialog>(*screen)) return "level failed";
    return nullptr;
}

/// The autoplay command's run: wait for play, then move until the outcome is decided and its dialog is up
/// (or the level screen has left), and say which.
class Autoplay {
public:
    Autoplay(ScriptContext& c, float seconds)
        : _c(c), _driver(c.driver()), _lastFrame(c.runner().frameCount() + long(seconds * kFramesPerSecond)),
          _seconds(seconds) {}

    void run() {
        if (!waitForPlay()) return;
        const char* decided = playToTheEnd();
        if (decided && !endedEarly()) _c.out() << "autoplay: " << decided << "\n";
        else if (!decided && !_c.failed()) endedEarly();
    }

private:
    bool timedOut() const { return _c.runner().frameCount() >= _lastFrame; }

    /// One frame; fails the line with `what` when the time is up, and when the game has ended (its window
    /// closed) before the level's outcome was decided.
    bool step(const std::string& what) {
        if (timedOut()) {
            _c.fail("autoplay: " + what + " within " + secondsText(_seconds) + " s");
            return false;
        }
        if (!_c.waitFrames(1)) return false;
        return !endedEarly();
    }

    bool endedEarly() {
        if (!_driver.gameEnded()) return false;
        _c.fail("autoplay: the game ended before the level's outcome was decided");
        return true;
    }

    /// Seconds as written: "3.5", "900".
    static std::string secondsText(float seconds) {
        std::ostringstream text;
        text << seconds;
        return text.str();
    }

    bool waitForPlay() {
        for (;;) {
            GamePlayScene* screen = levelScreen(_driver);
            MatchGameLayer* layer = screen ? screen->getBoardLayer() : nullptr;
            if (layer && layer->_phase >= MatchPhase::Playing) return true;
            if (!step("no level reached play")) return false;
        }
    }

    /// The outcome once decided; nullptr when the run failed.
    const char* playToTheEnd() {
        int refusals = 0;
        for (;;) {
            GamePlayScene* screen = levelScreen(_driver);
            if (const char* decided = outcome(screen)) return decided;
            MatchGameLayer* layer = screen->getBoardLayer();
            if (layer && TutorialManager::_curDlg && !scriptedStep(*layer)) {
                _c.runner().touch(engine::TouchPhase::Began, Vec2(640, 360));  // a message step: tap it away
                _c.runner().touch(engine::TouchPhase::Ended, Vec2(640, 360));
            } else if (layer && readyForMove(*layer)) {
                const Move move = bestMove(*layer);
                if (move.found) {
                    if (!playMove(_c, *layer, move)) return nullptr;
                    if (!waitForTurn(refusals, move)) return nullptr;
                    continue;
                }
                if (scriptedStep(*layer)) {
                    // The step refuses every other move, so the level can go no further.
                    _c.fail("autoplay: the scripted tutorial move of turn " + std::to_string(layer->_turn) +
                            " cannot be made on this board");
                    return nullptr;
                }
            }
            if (!step("the level did not end")) return nullptr;
        }
    }

    /// Waits until the move was taken (a turn is pending) or plainly was not.
    bool waitForTurn(int& refusals, const Move& move) {
        for (long i = 0; i < kTurnWaitFrames; ++i) {
            GamePlayScene* screen = levelScreen(_driver);
            MatchGameLayer* layer = screen ? screen->getBoardLayer() : nullptr;
            if (!layer || layer->_turnPending || GameState::_isEnded) {
                refusals = 0;
                return true;
            }
            if (!step("the level did not end")) return false;
        }
        if (++refusals < kRefusalsAllowed) return true;
        _c.fail("autoplay: the board refused the move at (" + std::to_string(move.cell.x) + ", " +
                std::to_string(move.cell.y) + ") " + std::to_string(kRefusalsAllowed) + " times");
        return false;
    }

    ScriptContext& _c;
    ScriptDriver& _driver;
    uint64_t _lastFrame;
    float _seconds;
};

}  // namespace

bool startLevelFromHome(int level) {
    if (!pro::LevelManager::getInstance()->setCurrentLevel(level)) return false;
    engine::Director::instance().replaceScene(engine::TransitionFade::create(
        kStartFadeSeconds, GameLoadingScene::createScene(LAYER_GAME), engine::Color3B::BLACK));
    return true;
}

void addGameScriptCommands(ScriptDriver& driver) {
    addBoardScriptCommands(driver);
    addHomeScriptCommands(driver);
    addMapScriptCommands(driver);
    driver.addCommand("start-level", [](ScriptContext& c) {
        if (!c.expectArgs(1, 1, "start-level N")) return;
        auto level = c.intArg(0);
        if (!level) return;
        if (startLevelFromHome(int(*level))) return;
        if (*level >= 1 && *level <= pro::LevelManager::getInstance()->getLevelCount()) {
            return c.fail("start-level: level " + c.args()[0] + " is malformed");
        }
        c.fail("start-level: the level list has no level " + c.args()[0]);
    });
    driver.addCommand("autoplay", [](ScriptContext& c) {
        if (!c.expectArgs(0, 1, "autoplay [MAX_SECONDS]")) return;
        float seconds = kDefaultAutoplaySeconds;
        if (c.args().size() == 1) {
            auto given = c.floatArg(0);
            if (!given) return;
            if (*given <= 0) return c.fail("autoplay: MAX_SECONDS must be above 0");
            seconds = *given;
        }
        Autoplay(c, seconds).run();
    });
}
