// Tutorial steps over a real board layer: which touches and keys reach the board under a message step and a
// move step, the holes at the step's cells, the text panel's place and sign, and TutorialManager::_curDlg
// through show, close and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../boardlayer/BoardLayerFixture.h"
#include "engine/core/Log.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ClippingNode.h"
#include "engine/ui/Text.h"
#include "framework/Localization.h"
#include "match/TutorialInfo.h"
#include "play/screen/TutorialDialog.h"
#include "play/screen/TutorialManager.h"

namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

/// Stands where the board's own input stands (under the dialogs) and records what reaches it. It claims every
/// touch it hears, so it also hears the rest of a swipe.
struct InputProbe {
    // The listeners follow the scene graph, so a dialog above this node hears input first and can
    // keep it from the probe. The callbacks capture this, so the probe must stay at one address
    // while its node can hear input; the fixture holds it on the heap for that.
    explicit InputProbe(engine::Node* scene) {
        node = engine::Node::create();
        scene->addChild(node, 1);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            heard.push_back("began");
            // Claiming the touch is what brings the later moved and ended calls; a listener that
            // returns false here hears no more of that touch.
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch*, engine::Event*) { heard.push_back("moved"); };
        touches->onTouchEnded = [this](engine::Touch*, engine::Event*) { heard.push_back("ended"); };
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode, engine::Event*) { heard.push_back("key"); };
        engine::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touches, node);
        engine::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, node);
    }
    engine::Node* node = nullptr;
    std::vector<std::string> heard;
};

// Builds a step without a level file. Type 0 is a message to read, type 1 a move to make; cells
// are (row, column) pairs. The text has a carriage return and line feed so that tests can check it
// is shown unchanged.
TutorialInfo step(int type, std::vector<pro::IntVec2> cells,
                  std::string text = "Swipe the red piece up\r\nnow!", int panelPos = 1) {
    TutorialInfo info;
    info.type = type;
    info.panelPos = panelPos;
    for (const pro::IntVec2& cell : cells) info.cells.add(cell);
    info.text = std::move(text);
    return info;
}

class TutorialDialogTest : public BoardLayerFixture {
protected:
    // The current step is static and outlives a test, so it is cleared both before and after. The
    // probe is added once the board's scene has been built.
    void SetUp() override {
        BoardLayerFixture::SetUp();
        TutorialManager::_curDlg = nullptr;
        build(LevelText().board(0, 0, 7, 7));
        probe = std::make_unique<InputProbe>(sceneRoot());
    }
    void TearDown() override {
        probe.reset();
        TutorialManager::_curDlg = nullptr;
        BoardLayerFixture::TearDown();
    }

    /// Made as the board layer makes a step, shown through the level screen, one frame run.
    TutorialDialog* show(const TutorialInfo& info, MatchGameLayer* over = nullptr, bool* built = nullptr) {
        // Order matters: the step is filled in first, then handed to the level screen, and the
        // frame lets the show finish, which is when it becomes the current step. The raw pointer
        // is not an owner, so a test that looks at the dialog after its close holds a reference.
        TutorialDialog* dialog = TutorialDialog::create();
        EXPECT_NE(dialog, nullptr);
        const bool ok = dialog->initWithInfo(&info, over ? over : layer.get());
        if (built) *built = ok;
        screen->showPopup(dialog);
        frame();
        return dialog;
    }
    // Every phase uses touch id 1, so consecutive calls form one gesture.
    void touch(TouchPhase phase, Vec2 at) {
        engine::EventDispatcher::instance().dispatchTouch(sceneRoot(), phase, 1, at);
    }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    // Sends one move straight to the end point and lifts the finger there, so the start and end of
    // the swipe are exact.
    void swipe(Vec2 from, Vec2 by) {
        touch(TouchPhase::Began, from);
        touch(TouchPhase::Moved, from + by);
        touch(TouchPhase::Ended, from + by);
    }
    void key(KeyCode code) { engine::EventDispatcher::instance().dispatchKey(sceneRoot(), code, false); }
    // Asks the board layer for the position, so the tests follow its real placement and scale
    // rather than fixed numbers.
    Vec2 cellCentre(int row, int col) const { return layer->getCellWorldPos(pro::IntVec2(row, col)); }
    static bool isOnScreen(TutorialDialog* dialog) { return dialog->getParent() != nullptr; }

    std::unique_ptr<InputProbe> probe;
};

TEST_F(TutorialDialogTest, AMessageStepClosesOnATapAnywhereAndTheTapStopsThere) {
    struct Case {
        const char* where;
        Vec2 at;
    };
    const Case cases[] = {
        {"on a board cell", {640, 360}}, {"on the text panel", {640, 636}}, {"in a corner", {5, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        probe->heard.clear();
        // The step names a cell, yet as a message it lets no touch through to the board.
        const TutorialInfo info = step(0, {{3, 3}});
        // The reference keeps the dialog alive after its close, so its parent can still be asked
        // for.
        engine::RefPtr<TutorialDialog> dialog = show(info);
        EXPECT_EQ(TutorialManager::_curDlg.get(), dialog.get());

        tap(c.at);
        // Neither half of the tap may arrive: if the dialog let go of the touch after the first
        // half, the probe would hear from it.
        EXPECT_TRUE(probe->heard.empty());
        // Closing takes effect by the next frame, so the state is checked after it.
        frame();
        EXPECT_FALSE(isOnScreen(dialog.get()));
        EXPECT_EQ(TutorialManager::_curDlg.get(), nullptr);

        tap(c.at);  // with the step gone, the board hears touches again
        EXPECT_EQ(probe->heard, (std::vector<std::string>{"began", "ended"}));
    }
}

// What counts is where the touch begins, not where it goes. Once a touch starts in a hole, the
// whole swipe passes; once it starts outside, all of it is stopped.
TEST_F(TutorialDialogTest, AMoveStepLetsASwipeThroughEitherHoleAndStopsEveryOtherTouch) {
    const TutorialInfo info = step(1, {{4, 3}, {3, 3}});
    engine::RefPtr<TutorialDialog> dialog = show(info);
    ASSERT_EQ(dialog->getHoles().count(), 2);
    const engine::Size cell = gMatchDefCellSize;
    for (int i = 0; i < 2; ++i) {
        const Vec2 centre = cellCentre(info.cells[i].x, info.cells[i].y);
        // A hole is the cell's rectangle in world points, centred on the cell, so two neighbouring
        // cells give two holes that touch.
        EXPECT_EQ(dialog->getHoles()[i], engine::Rect(centre.x - cell.width / 2, centre.y - cell.height / 2,
                                                      cell.width, cell.height));
    }

    struct Case {
        const char* where;
        Vec2 from;
        bool reaches;
    };
    // A cell is 75 points wide and high, so its edge is 37.5 from the centre: an offset of 36 is
    // just inside and 39 just outside.
    const Case cases[] = {
        {"the lower hole's centre", cellCentre(4, 3), true},
        {"the upper hole's centre", cellCentre(3, 3), true},
        {"just inside the upper hole's corner", cellCentre(3, 3) + Vec2(-36, 36), true},
        {"the cell beside a hole", cellCentre(3, 4), false},
        {"just outside the lower hole", cellCentre(4, 3) + Vec2(0, -39), false},
        {"the text panel", {640, 636}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        probe->heard.clear();
        // The swipe goes 60 up. From the upper hole's centre it ends outside that hole and is
        // still heard in full. From 39 below the lower hole's centre it ends 21 above the centre,
        // inside the hole, and is still stopped.
        swipe(c.from, Vec2(0, 60));
        const std::vector<std::string> whole{"began", "moved", "ended"};
        EXPECT_EQ(probe->heard, c.reaches ? whole : std::vector<std::string>{});
        // The move step stays after any swipe, as it can't tell whether the move was made; closing
        // it is left to the board layer.
        EXPECT_TRUE(isOnScreen(dialog.get()));
    }
    frame();
    EXPECT_EQ(TutorialManager::_curDlg.get(), dialog.get());
    // The board layer closes the step after the scripted move.
    TutorialManager::_curDlg->close();
    frame();
    EXPECT_FALSE(isOnScreen(dialog.get()));
    EXPECT_EQ(TutorialManager::_curDlg.get(), nullptr);
}

TEST_F(TutorialDialogTest, OnAWiderScreenTheHolesKeepToTheCellsThatTheBoardLayerShows) {
    // The level screen undoes the stretch of a wider screen on the board layer's container: cells are then
    // narrower in world points than they are tall, and so are the holes and what they let through.
    layer->getParent()->setScaleX(0.8f);
    const TutorialInfo info = step(1, {{3, 3}, {3, 4}});
    engine::RefPtr<TutorialDialog> dialog = show(info);
    ASSERT_EQ(dialog->getHoles().count(), 2);
    const Vec2 left = cellCentre(3, 3), right = cellCentre(3, 4);
    EXPECT_FLOAT_EQ(right.x - left.x, 60);
    EXPECT_EQ(dialog->getHoles()[0], engine::Rect(left.x - 30, left.y - 37.5f, 60, 75));
    EXPECT_EQ(dialog->getHoles()[1], engine::Rect(right.x - 30, right.y - 37.5f, 60, 75));
    // The holes meet 30 to the right of the left centre, so 31 is 1 point into the second hole.
    // With the unscaled half width of 37.5 the edge would be elsewhere.
    swipe(left + Vec2(31, 0), Vec2(60, 0));  // just inside the right-hand hole
    EXPECT_EQ(probe->heard.size(), 3u);
    probe->heard.clear();
    // 31 from the right centre is 1 point past the last hole. The cleared list makes sure that
    // nothing is left over from the first swipe.
    swipe(right + Vec2(31, 0), Vec2(60, 0));  // the cell beyond it
    EXPECT_TRUE(probe->heard.empty());
}

// An open step keeps keys from the board even when it does nothing with them: Space closes neither
// kind of step and still isn't heard by the probe.
TEST_F(TutorialDialogTest, TheBackKeyClosesAMessageStepButNotAMoveStepAndReachesNothingUnderIt) {
    struct Case {
        int type;
        KeyCode key;
        bool closes;
    };
    const Case cases[] = {{0, KeyCode::Escape, true},
                          {0, KeyCode::Backspace, true},
                          {0, KeyCode::Space, false},
                          {1, KeyCode::Escape, false},
                          {1, KeyCode::Backspace, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " key " << int(c.key));
        probe->heard.clear();
        // Two cells give the move step real holes. A move step without holes closes like a
        // message, which would spoil the cases of type 1.
        const TutorialInfo info = step(c.type, {{3, 3}, {3, 4}});
        engine::RefPtr<TutorialDialog> dialog = show(info);
        key(c.key);
        frame();
        EXPECT_TRUE(probe->heard.empty());
        EXPECT_EQ(isOnScreen(dialog.get()), !c.closes);
        EXPECT_EQ(TutorialManager::_curDlg.get(), c.closes ? nullptr : dialog.get());
        // Clears the screen for the next case. In the first two cases the step is already closed,
        // so this also calls close a second time.
        dialog->close();
        frame();
    }
}

TEST_F(TutorialDialogTest, ThePanelShowsTheTextAtItsPlaceAndTheSignOnlyForAMessage) {
    struct Case {
        int type;
        int panelPos;
        bool atBottom;
    };
    // Panel position 1 keeps the layout's place; 2 and 0 both move the panel to the bottom anchor.
    // The step's type has no effect on the place, only on the sign.
    const Case cases[] = {{0, 1, false}, {1, 1, false}, {0, 2, true}, {1, 2, true}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " panelPos " << c.panelPos);
        const TutorialInfo info = step(c.type, {{3, 3}}, "Well done!\r\nMatch red pieces.", c.panelPos);
        engine::RefPtr<TutorialDialog> dialog = show(info);
        engine::Node* panel = dialog->findByName("label_bg");
        engine::Node* anchor = dialog->findByName("anchor_bottom");
        ASSERT_TRUE(panel && anchor);
        EXPECT_TRUE(panel->isVisible());
        // Both points are taken at the nodes' anchors in world space, so they can be compared even
        // if the nodes have different parents.
        const Vec2 placed = panel->convertToWorldSpaceAR(Vec2());
        const Vec2 bottom = anchor->convertToWorldSpaceAR(Vec2());
        if (c.atBottom) {
            EXPECT_EQ(placed, bottom);
        } else {
            EXPECT_GT(placed.y, bottom.y + 300);  // the layout's own place, above the board's middle rows
        }
        ASSERT_NE(dialog->getLabel(), nullptr);
        EXPECT_EQ(dialog->getLabel()->getString(), info.text);
        // The sign invites a tap to go on, so it must be hidden where a tap doesn't close the
        // step.
        EXPECT_EQ(panel->findByName("img_continue")->isVisible(), c.type == 0);
        pro::Localization::getInstance()
            ->onLanguageChanged();  // texts come from the level, in every language
        EXPECT_EQ(dialog->getLabel()->getString(), info.text);
        dialog->close();
        frame();
    }
}

TEST_F(TutorialDialogTest, AStepWithoutTextShowsOnlyTheDarkScreenWithItsHoles) {
    const TutorialInfo info = step(1, {{3, 3}, {3, 4}}, "");
    engine::RefPtr<TutorialDialog> dialog = show(info);
    EXPECT_FALSE(dialog->findByName("label_bg")->isVisible());
    // No label is made for an empty text, so callers of getLabel have to allow for null.
    EXPECT_EQ(dialog->getLabel(), nullptr);
    engine::ClippingNode* clip = nullptr;
    // The clipping node is looked up by its type among the dialog's direct children.
    for (engine::Node* child : dialog->getChildren()) {
        if (auto* found = dynamic_cast<engine::ClippingNode*>(child)) clip = found;
    }
    ASSERT_NE(clip, nullptr);
    // Inverted clipping draws the dark layer where the stencil is not, so the two stencil
    // children, one for each cell, become the openings.
    EXPECT_TRUE(clip->isInverted());
    EXPECT_EQ(clip->getLocalZOrder(), TutorialDialog::kDarkZOrder);
    ASSERT_NE(clip->getStencil(), nullptr);
    EXPECT_EQ(clip->getStencil()->getChildren().size(), 2u);
}

// A move step without a hole would stop every touch and wait for a move that can't be made. It
// therefore behaves like a message: the sign shows and a tap closes it.
TEST_F(TutorialDialogTest, AMoveStepWithNoHoleToOfferClosesOnATapSoTheBoardIsNeverLocked) {
    struct Case {
        const char* what;
        std::vector<pro::IntVec2> cells;
        bool withLayer;
    };
    const Case cases[] = {{"no cells", {}, true}, {"no board layer", {{3, 3}}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TutorialInfo info = step(1, c.cells);
        TutorialDialog* dialog = TutorialDialog::create();
        engine::RefPtr<TutorialDialog> held = dialog;
        // Capturing starts before the step is filled in, as that is when the missing board layer
        // is logged.
        engine::LogCapture log;
        // Called directly and not through the show helper, which would put the fixture's layer in
        // place of a null one.
        dialog->initWithInfo(&info, c.withLayer ? layer.get() : nullptr);
        // The log line depends on the missing layer alone; a step without cells is accepted
        // silently.
        EXPECT_EQ(log.contains("board layer"), !c.withLayer);
        screen->showPopup(dialog);
        frame();
        EXPECT_TRUE(dialog->getHoles().empty());
        EXPECT_TRUE(dialog->findByName("img_continue")->isVisible());
        tap({640, 360});
        frame();
        EXPECT_FALSE(isOnScreen(dialog));
    }
}

TEST_F(TutorialDialogTest, WithoutAStepTheDialogSaysSoAndStillClosesOnATap) {
    engine::LogCapture log;
    engine::RefPtr<TutorialDialog> dialog = TutorialDialog::create();
    // The result is false, but the dialog can still be shown and closed, so a caller that ignores
    // the result doesn't lock the screen.
    EXPECT_FALSE(dialog->initWithInfo(nullptr, layer.get()));
    EXPECT_TRUE(log.contains("no tutorial step", engine::LogLevel::Warning));
    screen->showPopup(dialog.get());
    frame();
    EXPECT_FALSE(dialog->findByName("label_bg")->isVisible());
    tap({640, 360});
    frame();
    EXPECT_FALSE(isOnScreen(dialog.get()));
    // Even an empty dialog keeps the tap that closes it from the board.
    EXPECT_TRUE(probe->heard.empty());
}

TEST_F(TutorialDialogTest, CurDlgIsClearedWhenTheStepIsDestroyedWithoutItsClose) {
    const TutorialInfo info = step(1, {{3, 3}, {3, 4}});
    // Held by a plain pointer on purpose: a counted reference here would keep the dialog alive and
    // its destruction would never be tested.
    TutorialDialog* dialog = show(info);
    ASSERT_EQ(TutorialManager::_curDlg.get(), dialog);
    // The level screen is replaced under the step: it leaves with its parent, never closed.
    dialog->removeFromParent();
    // The list of popups also refers to the dialog; after it is cleared and the pool is drained,
    // nothing holds the dialog. The current step then has to read as null and not as a dangling
    // pointer.
    screen->popups.clear();
    engine::ReleasePool::drain();
    // The pointer is compared with null alone, since the dialog it named no longer exists.
    EXPECT_EQ(TutorialManager::_curDlg.get(), nullptr);
}

// A closing step may clear the current step only if it is that step itself. Otherwise the older
// one, closing late, would make the newer one unknown to the board layer, which closes a move step
// through this pointer.
TEST_F(TutorialDialogTest, ClosingAnOlderStepLeavesTheStepOnScreenInPlace) {
    const TutorialInfo first = step(0, {}), second = step(1, {{3, 3}, {3, 4}});
    engine::RefPtr<TutorialDialog> older = show(first);
    engine::RefPtr<TutorialDialog> newer = show(second);
    ASSERT_EQ(TutorialManager::_curDlg.get(), newer.get());
    // By now the second step has taken over as the current one, while the first is still on screen
    // beneath it.
    older->close();
    frame();
    EXPECT_EQ(TutorialManager::_curDlg.get(), newer.get());

    // A step closed before its show has ended never becomes the step on screen.
    TutorialDialog* quick = TutorialDialog::create();
    quick->initWithInfo(&first, layer.get());
    screen->showPopup(quick);
    // Closed in the same frame in which it was shown, with no frame run in between, so its show
    // never completes.
    quick->close();
    frame();
    EXPECT_EQ(TutorialManager::_curDlg.get(), newer.get());
}

}  // namespace
