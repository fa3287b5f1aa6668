// Scripted tutorial moves (the hint they give and the refusal of every other move), the end of a user
// action, and the gravity arrows.
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "engine/core/Log.h"

namespace {

using pro::Direction;

// Runs scripted moves and the gravity map on small text boards. A test builds the board with make,
// describes the move of a turn with addStep, then reads the hinted pieces, the swap outcome or the
// queued groups. checkTutorial judges an outcome and a queue that already exist, so canSwapCandies
// or registerSingleSelection comes before it. For the arrows, a layout asset and the gravities
// have to be in place before showGravityMap, and the nodes it makes are read from the effect
// layer.
class BoardTutorial : public RulesFixture {
protected:
    /// A tutorial step for turn `turn` over level cells.
    void addStep(int turn, int type, std::vector<pro::IntVec2> at) {
        while (level->tutorials.count() <= turn) level->tutorials.add(TutorialInfo{});
        // The list is indexed by turn and padded with default entries up to it, so a step for turn
        // 1 on an empty list also creates entry 0. A second call for the same turn adds to its
        // cells.
        TutorialInfo& step = level->tutorials[turn];
        step.type = type;
        for (const pro::IntVec2& cell : at) step.cells.add(cell);
    }

    // Keeps the order of the board's hint list, so the comparisons below check order as well as
    // content.
    std::vector<CandySprite*> hintPieces() const {
        return {board->_hintCandies.begin(), board->_hintCandies.end()};
    }

    /// An arrow layout for the gravity map (the shipped resources have none yet).
    void writeArrowLayout() {
        // A bare root node is enough, because the tests look only at each arrow's position,
        // rotation, opacity and visibility.
        writeAsset(
            "effects/drop_flow.csb",
            R"({"format": "roomvista-layout", "version": 1, "root": {"kind": "Node", "name": "arrow"}})");
    }

    // Takes every child of the effect layer for an arrow, so nothing else may be put there. The
    // pointers are borrowed: once enough frames have run for the arrows to remove themselves, call
    // this again instead of using an old result.
    std::vector<engine::Node*> arrows() const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : services->effectLayer->getChildren()) found.push_back(child);
        return found;
    }
};

TEST_F(BoardTutorial, ScriptedStepOfManyCellsHintsTheMostFrequentColour) {
    make({"RRYR", "GBPC"});
    addStep(0, 1, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    EXPECT_TRUE(board->checkAndGetHints());
    // Red fills three of the four cells and yellow one, so (0, 2) is left out although the step
    // lists it.
    EXPECT_EQ(hintPieces(), (std::vector<CandySprite*>{piece(0, 0), piece(0, 1), piece(0, 3)}));
}

TEST_F(BoardTutorial, ScriptedSwapHintsItsTwoPiecesAndOtherStepsLeaveTheSearch) {
    make({"RYRR", "GBPC"});
    addStep(0, 1, {{1, 0}, {1, 1}});  // a swap that makes nothing: the script still shows it
    addStep(1, 0, {{0, 0}});          // a message
    addStep(2, 1, {{5, 5}});          // outside the board
    EXPECT_TRUE(board->checkAndGetHints());
    EXPECT_EQ(hintPieces(), (std::vector<CandySprite*>{piece(1, 0), piece(1, 1)}));
    // Turn 3 lies past the end of the three-entry list, which must count as having no step.
    for (int turn : {1, 2, 3}) {
        SCOPED_TRACE(turn);
        layer->turn = turn;
        EXPECT_FALSE(board->checkTutorialHint());
        EXPECT_TRUE(board->checkAndGetHints());
        // The ordinary search finds the red at (0, 0), which moves right to join the reds at (0,
        // 2) and (0, 3).
        EXPECT_EQ(hintPieces(), (std::vector<CandySprite*>{piece(0, 0), piece(0, 2), piece(0, 3)}));
    }
}

TEST_F(BoardTutorial, DuringAScriptedSwapOnlyThatSwapIsAccepted) {
    Board& b = make({"RYRR", "GBPC", "YGYY"});
    // The cells are listed partner first, while the swap below starts from (0, 0): the order in
    // the script does not matter.
    addStep(0, 1, {{0, 1}, {0, 0}});
    // Another swap that would match is refused and its groups are dropped.
    SwapOutcome result = b.canSwapCandies(at(2, 0), Direction::Right, nullptr, true, true);
    // The yellow from (2, 0) lands on (2, 1) beside two more yellows, so without the script this
    // move is good for 3.
    ASSERT_EQ(result, (SwapOutcome{SwapResult::Accepted, 3}));
    // The outcome is passed by reference and rewritten on refusal.
    b.checkTutorial(result, piece(2, 0), piece(2, 1));
    EXPECT_EQ(result, (SwapOutcome{SwapResult::NoMatch, 0}));
    EXPECT_TRUE(b._matchLists.empty());
    // The scripted one goes ahead.
    result = b.canSwapCandies(at(0, 0), Direction::Right, nullptr, true, true);
    b.checkTutorial(result, piece(0, 0), piece(0, 1));
    EXPECT_EQ(result, (SwapOutcome{SwapResult::Accepted, 3}));
    EXPECT_EQ(b._matchLists.count(), 1);
}

TEST_F(BoardTutorial, ScriptedTapAndScriptedMatch) {
    Board& b = make({"HRYRR", "GBPCG"});
    addStep(0, 1, {{0, 0}});
    b.registerSingleSelection(piece(0, 0), nullptr);
    const SwapOutcome tap{SwapResult::Accepted, SwapOutcome::kAloneScore};
    SwapOutcome result = tap;
    // A null partner stands for a tap.
    b.checkTutorial(result, piece(0, 0), nullptr);
    EXPECT_EQ(result, tap);
    b.registerSingleSelection(piece(0, 2), nullptr);  // (not singly explodable, but the script decides)
    result = tap;
    b.checkTutorial(result, piece(0, 1), nullptr);
    // Only (0, 0) is scripted for this turn. Refusing the tap also empties the queue, so the next
    // step starts without groups.
    EXPECT_EQ(result.result, SwapResult::NoMatch);
    EXPECT_TRUE(b._matchLists.empty());

    // Three cells: a queued group lying on them is the scripted move.
    layer->turn = 1;
    // The red from (0, 1) lands on (0, 2) and matches with (0, 3) and (0, 4). All three pieces
    // stand on cells of this step, so the move passes.
    addStep(1, 1, {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
    result = b.canSwapCandies(at(0, 1), Direction::Right, nullptr, true, true);
    ASSERT_EQ(result.value(), 3);
    b.checkTutorial(result, piece(0, 1), piece(0, 2));
    EXPECT_EQ(result.value(), 3);
    // Without queued groups nothing is decided.
    for (CandyList* group : b._matchLists) delete group;
    // The list holds plain pointers, hence the deletion of the groups before it is emptied.
    b._matchLists.clear();
    result = {SwapResult::Accepted, 3};
    // (1, 4) is not in the step, yet the outcome stays at 3 because the queue is empty.
    b.checkTutorial(result, piece(0, 4), piece(1, 4));
    EXPECT_EQ(result.value(), 3);
}

TEST_F(BoardTutorial, UserActionClearsTheReservedMarks) {
    Board& b = make({"RG", "BY"});
    piece(0, 0)->reserved = true;
    piece(1, 1)->reserved = true;
    b.onAfterUserAction();
    EXPECT_FALSE(piece(0, 0)->reserved);
    EXPECT_FALSE(piece(1, 1)->reserved);
}

TEST_F(BoardTutorial, NoArrowsWhenEverythingFallsFromAbove) {
    // With the layout present, an empty result can't be blamed on a file that failed to load.
    writeArrowLayout();
    make({"RG", "BY"});
    board->showGravityMap();
    EXPECT_TRUE(arrows().empty());
}

TEST_F(BoardTutorial, ArrowsRunAlongThePathFromTheEntryCell) {
    writeArrowLayout();
    make({"R", "G", "B"});
    // Each call decides the entry cells again, which moves the entry from the top cell to the
    // bottom one.
    for (int r = 0; r < 3; ++r) setGravity(r, 0, Direction::Down);  // pieces come up from below
    ASSERT_TRUE(cell(2, 0)->_enabled);
    board->showGravityMap();
    const std::vector<engine::Node*> shown = arrows();
    ASSERT_EQ(shown.size(), 3u);
    const engine::Vec2 centre = services->getCellPosition(2, 0);
    // The path starts at the outer edge of the entry cell, and y grows upwards, so half of a
    // 75-unit cell is subtracted.
    EXPECT_EQ(shown[0]->getPosition(), (engine::Vec2{centre.x, centre.y - 37.5f}));  // half a cell below
    EXPECT_FLOAT_EQ(shown[0]->getRotation(), -90);
    EXPECT_EQ(shown[0]->getOpacity(), 140);
    // All arrows are created at once but hidden; each appears after its own delay.
    for (engine::Node* arrow : shown) EXPECT_FALSE(arrow->isVisible());
    run(0.05f);
    EXPECT_TRUE(shown[0]->isVisible());
    EXPECT_FALSE(shown[1]->isVisible());  // one cell further: 0.1 s later
    run(1.0f);
    EXPECT_TRUE(arrows().empty());  // each removes itself
}

TEST_F(BoardTutorial, WithoutAReadableArrowLayoutOneLineIsLogged) {
    make({"R", "G", "B"});
    for (int r = 0; r < 3; ++r) setGravity(r, 0, Direction::Down);
    writeAsset("effects/drop_flow.csb", "not a layout");  // found before the shipped one
    // The capture has to exist before the map is shown, or the line would be missed.
    engine::LogCapture log;
    board->showGravityMap();
    EXPECT_TRUE(arrows().empty());
    const auto& lines = log.lines();
    // Three cells would each want an arrow, yet the failed file is reported once, not once per
    // cell.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const auto& line) { return line.message.find("drop_flow.csb") != std::string::npos; }),
              1);
}

TEST_F(BoardTutorial, ArrowsRunThroughGapsWithoutChangingTheirGravity) {
    writeArrowLayout();
    make({".", "#", "."});
    setGravity(0, 0, Direction::Down);
    setGravity(2, 0, Direction::Down);
    board->showGravityMap();
    EXPECT_EQ(arrows().size(), 2u);
    // Both neighbours use Down, so a path that wrote its direction into the absent cell on the way
    // through would show here.
    EXPECT_EQ(cell(1, 0)->gravity, Direction::Up);  // the gap keeps its own
}

TEST_F(BoardTutorial, ArrowsOfALoopEnd) {
    writeArrowLayout();
    struct Case {
        const char* name;
        std::function<void()> shape;
        size_t arrows;
    };
    const Case cases[] = {
        {"a ring fed by a generator in it",
         [this] {
             // Pieces made here go right, down, left and back up to (0, 0). No cell of the ring is
             // fed from the board's edge, so the path starts at the generator and must stop when
             // it meets its start again, after four cells.
             cell(0, 0)->genKinds[0] = CandyKind{CandyType::Color, CandyColor::Red, 0};
             setGravity(0, 1, Direction::Left);
             setGravity(1, 1, Direction::Up);
             setGravity(1, 0, Direction::Right);
             setGravity(0, 0, Direction::Down);
         },
         4},
        {"two portals feeding each other",
         [this] {
             cell(0, 0)->genKinds[0] = CandyKind{CandyType::Color, CandyColor::Red, 0};
             // What enters (0, 0) comes out at (1, 1), and what enters there comes out at (0, 0),
             // so the path closes after two cells.
             linkPortal(at(0, 0), at(1, 1), 1);
             linkPortal(at(1, 1), at(0, 0), 2);
             // Turns (0, 1) away from the top edge, so that it does not start a path of its own.
             setGravity(0, 1, Direction::Left);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make({"RG", "BY"});
        // The shape changes cells that make has just built, so it can't run earlier.
        c.shape();
        board->showGravityMap();
        EXPECT_EQ(arrows().size(), c.arrows);
        startOver();
        // startOver deletes the test folder along with the layout, so the next case needs it
        // written again.
        writeArrowLayout();
    }
}

}  // namespace
