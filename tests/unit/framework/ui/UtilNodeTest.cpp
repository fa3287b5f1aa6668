// pro::Util node helpers: world and local positions, sizes and scales, moving a node to another parent, the
// shared button click animation and loading layout files with their timelines.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "UiFixture.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Widget.h"
#include "framework/Util.h"

using engine::Size;
using engine::Vec2;
using pro::Util;

namespace {

// Adds a temporary folder for layout files to the scene fixture. GoogleTest builds a new fixture
// object for each test, so _folder starts empty and the folder is made only by tests that write a
// layout.
class UtilNodeTest : public ui_test::SceneFixture {
protected:
    // The reader's cache is cleared along with the files, because tests in one process share the
    // same folder path and a cached layout must not outlive its file. The base TearDown, which
    // resets the engine, comes last.
    void TearDown() override {
        engine::LayoutReader::clearCache();
        if (!_folder.empty()) std::filesystem::remove_all(_folder);
        SceneFixture::TearDown();
    }
    /// Writes a layout file into a fresh folder and returns its absolute path.
    std::string writeLayout(const std::string& name, const std::string& json) {
        // Only the first call in a test creates the folder; later calls put their files beside the
        // first. The process id in the name keeps test processes running at the same time apart.
        if (_folder.empty()) {
            _folder =
                std::filesystem::temp_directory_path() / ("roomvista_util_" + std::to_string(::getpid()));
            std::filesystem::create_directories(_folder);
        }
        std::string path = (_folder / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is ready to be read once the path is returned.
        std::ofstream(path) << json;
        return path;
    }

    // Empty until writeLayout first runs, which is also how TearDown knows whether there is
    // anything to delete.
    std::filesystem::path _folder;
};

/// A root with one child "dot" and a timeline of 60 frames with two animations that move it.
const char* const kAnimatedLayout = R"({
  "format": "roomvista-layout", "version": 1,
  "root": { "kind": "Node", "name": "root", "children": [ { "kind": "Node", "name": "dot" } ] },
  "timeline": { "fps": 60, "duration": 60,
    "animations": [ { "name": "left", "start": 0, "end": 30 }, { "name": "right", "start": 30, "end": 60 } ],
    "tracks": [ { "target": "dot", "property": "position",
                  "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 30, "value": [-100, 0] },
                            { "frame": 60, "value": [100, 0] } ] } ] }
})";

}  // namespace

// The parent's scale applies before its position: 100 + 10 * 2 = 120 and 50 + 10 * 2 = 70. An
// offset in the child's space is scaled too, so 5 to the right becomes 10 in the world. The local
// position is the inverse: (120 - 100) / 2 = 10.
TEST_F(UtilNodeTest, WorldAndLocalPositionsGoThroughTheParent) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    layer->addChild(parent);
    engine::Node* child = engine::Node::create();
    child->setPosition(10, 10);
    parent->addChild(child);

    EXPECT_EQ(Util::getWorldPosition(child), Vec2(120, 70));
    EXPECT_EQ(Util::getWorldPosition(child, Vec2(5, 0)), Vec2(130, 70));  // a point of the child's space
    EXPECT_EQ(Util::getLocalPosition(parent, Vec2(120, 70)), Vec2(10, 10));
    engine::Node* loose = engine::Node::create();
    loose->setPosition(7, 8);
    EXPECT_EQ(Util::getWorldPosition(loose), Vec2(7, 8));  // no parent: the position itself
}

TEST_F(UtilNodeTest, SizesAndScales) {
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    a->setPosition(1, 2);
    b->setPosition(3, 4);
    Util::swapPosition(a, b);
    EXPECT_EQ(a->getPosition(), Vec2(3, 4));
    EXPECT_EQ(b->getPosition(), Vec2(1, 2));

    struct Case {
        Size content;
        Size wanted;
        Vec2 scale;  // from a node at scale (3, 3)
    };
    // The new scale is wanted size over content size and replaces the old one: 200 / 100 gives 2,
    // not 3 * 2. An axis with no content size keeps its scale of 3.
    const Case cases[] = {
        {{100, 50}, {200, 25}, {2, 0.5f}},
        {{0, 50}, {200, 100}, {3, 2}},  // no width to scale: the x scale stays
        {{100, 0}, {50, 100}, {0.5f, 3}},
        {{0, 0}, {50, 100}, {3, 3}},
    };
    for (const Case& c : cases) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(c.content);
        node->setScale(3);
        Util::setScaleForSize(node, c.wanted);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scale.x);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scale.y);
        // Dividing by a zero width would give an infinite scale, and the real width, content times
        // scale, would then be 0 * infinity, which is NaN.
        EXPECT_FALSE(std::isnan(Util::getRealSize(node).width));
    }
    engine::Node* sized = engine::Node::create();
    sized->setContentSize(Size(40, 10));
    sized->setScale(1.5f, 2);
    EXPECT_EQ(Util::getRealSize(sized), Size(60, 20));
}

TEST_F(UtilNodeTest, ChangeParentKeepsTheNodeAliveAndMoving) {
    engine::Node* from = engine::Node::create();
    engine::Node* to = engine::Node::create();
    layer->addChild(from);
    layer->addChild(to);
    // Taking the node from its parent drops the only lasting reference, so changeParent has to
    // hold it until the new parent does.
    engine::Node* node = engine::Node::create();  // held by its parent alone
    from->addChild(node);
    node->runAction(engine::MoveBy::create(1, Vec2(60, 0)));
    // One start step and 30 frames of movement bring the node about halfway, to x 30. The 36
    // frames after the change cover the other half, so a move stopped by the removal would leave
    // the node short of 60.
    frames(31);
    Util::changeParent(node, to);
    EXPECT_EQ(node->getParent(), to);
    EXPECT_EQ(from->getChildrenCount(), 0u);
    seconds(0.6f);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);  // the move went on in the new parent
}

TEST_F(UtilNodeTest, ButtonClickActionPopsTheCurrentScaleAndCallsBackAtTheEnd) {
    engine::Node* node = engine::Node::create();
    // Different x and y scales show that the animation multiplies the current scale on each axis
    // rather than setting one value for both.
    node->setScale(2, 0.5f);
    layer->addChild(node);
    int calls = 0;
    node->runAction(Util::getButtonClickAction(node, [&calls] { ++calls; }));
    // After 3 of 3.6 frames the scale is about five sixths of the way to its target, which is why
    // the checks below allow a tolerance. The callback must not have run yet.
    frames(1 + 3);  // the start step, then 3 of the 3.6 frames of the first half
    EXPECT_NEAR(node->getScaleX(), 2 * Util::BUTTON_CLICKSCALETO, 0.03);
    EXPECT_NEAR(node->getScaleY(), 0.5f * Util::BUTTON_CLICKSCALETO, 0.01);
    EXPECT_EQ(calls, 0);
    seconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // This second run starts from the scale the first one restored, so ending at 2 again shows
    // that repeated clicks do not make the scale drift.
    node->runAction(Util::getButtonClickAction(node, nullptr));  // no callback: just the animation
    seconds(0.2f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
}

TEST_F(UtilNodeTest, DoButtonClickRefusesASecondTapUntilTheAnimationEnds) {
    engine::Widget* button = engine::Widget::create();
    button->setTouchEnabled(true);
    button->setContentSize(Size(100, 100));
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->setPosition(300, 300);
    layer->addChild(button);
    // taps counts how often the click listener runs, actions how often the callback given to
    // doButtonClick runs. Telling them apart shows that the second tap is stopped at the disabled
    // button and never reaches the listener.
    int taps = 0;
    int actions = 0;
    button->addClickEventListener([&](engine::Ref*) {
        ++taps;
        Util::doButtonClick(button, [&actions] { ++actions; });
    });
    touch(Vec2(300, 300));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->isBright());  // no greyed flash during its own animation
    // No frame has run since the first touch, so the animation is still at its beginning and the
    // button still disabled.
    touch(Vec2(300, 300));
    seconds(0.2f);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(button->isEnabled());
    touch(Vec2(300, 300));
    seconds(0.2f);
    EXPECT_EQ(actions, 2);
    // Without a button there is no animation to wait for, and the callback is not run either.
    Util::doButtonClick(nullptr, [&actions] { ++actions; });
    EXPECT_EQ(actions, 2);
}

TEST_F(UtilNodeTest, LoadCsbHandsTheTreeToItsCallback) {
    std::string path = writeLayout("plain.csb", kAnimatedLayout);
    engine::Node* seen = nullptr;
    engine::Node* node = Util::loadCsb(path, [&seen](engine::Node* n) { seen = n; });
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(seen, node);
    EXPECT_NE(node->getChildByName("dot"), nullptr);
    // The layout does contain a timeline, so a count of 0 shows that this overload leaves it
    // unstarted.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);  // this form runs no timeline

    engine::LogCapture capture;
    bool called = false;
    // A file that cannot be found gives a null result and a log message naming it, and the
    // callback is skipped, so callbacks need not handle a null node.
    EXPECT_EQ(Util::loadCsb(path + ".missing", [&called](engine::Node*) { called = true; }), nullptr);
    EXPECT_FALSE(called);
    EXPECT_TRUE(capture.contains(".missing"));
}

TEST_F(UtilNodeTest, LoadCsbPlaysTheNamedAnimationOrTheWholeTimeline) {
    std::string path = writeLayout("animated.csb", kAnimatedLayout);
    struct Case {
        const char* animation;
        bool loop;
        const char* playing;  // name of the animation that plays
        int startFrame;
    };
    // "right" begins at its own start frame, 30. An empty name plays the whole timeline from frame
    // 0, and so does a name the layout lacks, which then reports an empty animation name.
    const Case cases[] = {{"right", true, "right", 30}, {"", false, "", 0}, {"nothing", true, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        engine::Timeline* seen = nullptr;
        engine::Node* node = Util::loadCsb(path, c.animation, c.loop,
                                           [&seen](engine::Node*, engine::Timeline* t) { seen = t; });
        ASSERT_NE(node, nullptr);
        ASSERT_NE(seen, nullptr);
        EXPECT_TRUE(seen->isPlaying());
        EXPECT_EQ(seen->getPlayingAnimationName(), c.playing);
        EXPECT_EQ(seen->getStartFrame(), c.startFrame);
        // The timeline runs as an action on the loaded root, so it is the one action counted here.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    }
    // A layout without a timeline still loads; its callback gets no timeline.
    std::string still = writeLayout("still.csb", R"({"root": {"kind": "Node", "name": "root"}})");
    // A non-null marker that is never dereferenced. Finding nullptr in it afterwards proves that
    // the callback ran and was handed no timeline, which a variable starting at nullptr could not
    // show.
    engine::Timeline* seen = reinterpret_cast<engine::Timeline*>(1);
    EXPECT_NE(Util::loadCsb(still, "left", true, [&seen](engine::Node*, engine::Timeline* t) { seen = t; }),
              nullptr);
    EXPECT_EQ(seen, nullptr);
}
