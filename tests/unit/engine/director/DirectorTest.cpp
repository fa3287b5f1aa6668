// The director: scene changes between frames with their hooks, push and pop, the pictures of dropped
// scenes, pause, frame order, end.
#include "DirectorFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/action/Action.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/Image.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace director_test;

namespace {

// Drives the director frame by frame and compares the log of scene hooks, the running scene and
// the scene count with what each request should bring about. Requests made between frames wait for
// the next mainLoop(), so the tests look both before and after it. Later tests follow scenes and
// textures until they are freed, check the clock across a pause, and fix the order of work inside
// one frame.
TEST_F(DirectorTest, SceneChangesApplyAtTheNextFrameWithTheirHooks) {
    auto* a = RecordingScene::create("A", &_log);
    director().runWithScene(a);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(_log, (Log{"A:onEnter", "A:onEnterTransitionDidFinish"}));

    _log.clear();
    auto* b = RecordingScene::create("B", &_log);
    director().replaceScene(b);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_TRUE(_log.empty());
    frames(1);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(_log, (Log{"A:onExit", "A:cleanup", "B:onEnter", "B:onEnterTransitionDidFinish"}));
    EXPECT_EQ(director().sceneCount(), 1u);
}

// A covered scene exits without cleanup and stays on the stack, which is why the count is 2.
// Popping cleans up only B, then enters A a second time.
TEST_F(DirectorTest, PushKeepsTheCoveredSceneAndPopReturnsToIt) {
    auto* a = RecordingScene::create("A", &_log);
    director().runWithScene(a);
    frames(1);
    _log.clear();
    director().pushScene(RecordingScene::create("B", &_log));
    frames(1);
    EXPECT_EQ(_log, (Log{"A:onExit", "B:onEnter", "B:onEnterTransitionDidFinish"}));
    EXPECT_EQ(director().sceneCount(), 2u);

    _log.clear();
    director().popScene();
    frames(1);
    EXPECT_EQ(_log, (Log{"B:onExit", "B:cleanup", "A:onEnter", "A:onEnterTransitionDidFinish"}));
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(director().sceneCount(), 1u);
}

// The second request does not cancel the first: A enters, finishes entering, exits and is cleaned
// up, all in one frame, before B enters.
TEST_F(DirectorTest, RequestsOfOneFrameApplyInOrder) {
    director().runWithScene(RecordingScene::create("A", &_log));
    director().replaceScene(RecordingScene::create("B", &_log));
    frames(1);
    EXPECT_EQ(_log, (Log{"A:onEnter", "A:onEnterTransitionDidFinish", "A:onExit", "A:cleanup", "B:onEnter",
                         "B:onEnterTransitionDidFinish"}));
    EXPECT_EQ(director().getRunningScene()->getName(), "B");
}

TEST_F(DirectorTest, PoppingTheLastSceneEnds) {
    director().runWithScene(RecordingScene::create("A", &_log));
    frames(1);
    // With no scene underneath to return to, the pop ends the director.
    director().popScene();
    frames(1);
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(_log.back(), "A:cleanup");
}

TEST_F(DirectorTest, EndDuringAFrameTearsDownAtItsEnd) {
    auto* a = RecordingScene::create("A", &_log);
    director().runWithScene(a);
    frames(1);
    bool runningAfterEnd = false;
    // The delay of 0 makes the callback run within the next frame, so end() is called while that
    // frame is still in progress.
    a->scheduleOnce([&](float) {
        director().end();
        runningAfterEnd = director().getRunningScene() == a;  // still there for the rest of the frame
    }, 0, "quit");
    frames(1);
    EXPECT_TRUE(runningAfterEnd);
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(_log, (Log{"A:onEnter", "A:onEnterTransitionDidFinish", "A:onExit", "A:cleanup"}));
}

TEST_F(DirectorTest, ReplacedScenesAreFreed) {
    // Counted before any scene exists, so the same number at the end means that scenes, children
    // and pooled objects are all gone.
    long before = Ref::liveCount();
    director().runWithScene(RecordingScene::create("A", &_log));
    frames(1);
    for (int i = 0; i < 3; ++i) {
        Scene* next = RecordingScene::create("B", &_log);
        // The child makes a scene that is freed without its nodes show up in the count.
        next->addChild(Node::create());
        director().replaceScene(next);
        frames(2);
    }
    // Called outside a frame, end() frees the last scene at once: the count is compared without
    // running another frame.
    director().end();
    EXPECT_EQ(Ref::liveCount(), before);
}

// The pictures that only a replaced scene drew leave the texture cache at the end of the frame that
// drops the scene; a picture loaded for a later use, not drawn yet, stays.
TEST_F(DirectorTest, AReplacedScenesDrawnPicturesLeaveTheTextureCache) {
    // mkdtemp() overwrites the X's in place, so it needs a writable string; `root` keeps a copy of
    // the finished path.
    std::string pattern = (std::filesystem::temp_directory_path() / "roomvista-director-XXXXXX").string();
    const std::string root = mkdtemp(pattern.data());
    // Kept so that the shared file system can be pointed back at the end of the test.
    const std::string previousRoot = FileSystem::instance().resourceRoot();
    FileSystem::instance().setResourceRoot(root);
    for (const char* name : {"shown.png", "ahead.png"}) ASSERT_TRUE(Image(2, 2).savePng(root + "/" + name));
    TextureCache& cache = TextureCache::instance();

    Scene* first = RecordingScene::create("A", &_log);
    Sprite* sprite = Sprite::create("shown.png");
    ASSERT_NE(sprite, nullptr);
    // The handle marks this texture as drawn. "ahead.png" gets none, and that is how the two
    // differ when the scene is dropped.
    sprite->getTexture()->setRendererHandle(3);  // as a renderer does when it draws it
    first->addChild(sprite);
    director().runWithScene(first);
    frames(1);
    ASSERT_NE(cache.addImage("ahead.png"), nullptr);
    frames(1);
    EXPECT_EQ(cache.textureCount(), 2u);  // a running scene keeps its pictures

    director().replaceScene(RecordingScene::create("B", &_log));
    frames(1);
    EXPECT_EQ(cache.getTextureForKey("shown.png"), nullptr);
    EXPECT_NE(cache.getTextureForKey("ahead.png"), nullptr);

    director().end();
    // Empties the shared cache, so "ahead.png" cannot turn up in a later test.
    TextureCache::destroyInstance();
    FileSystem::instance().setResourceRoot(previousRoot);
    std::filesystem::remove_all(root);
}

TEST_F(DirectorTest, PauseSkipsTimeAndResumeCarriesNone) {
    auto* a = RecordingScene::create("A", &_log);
    director().runWithScene(a);
    frames(1);
    std::vector<float> steps;
    // An interval of 0 fires on each frame that is not paused, so `steps` holds the time the
    // director really passed on.
    a->schedule([&](float dt) { steps.push_back(dt); }, 0, "tick");
    frames(1);
    director().pause();
    for (int i = 0; i < 100; ++i) director().mainLoop(1.0f / 60);
    // Only the frame before the pause has ticked; the 100 paused ones add nothing.
    EXPECT_EQ(steps.size(), 1u);
    double pausedAt = director().totalTime();
    director().resume();
    director().mainLoop(5.0f);  // a backend measuring wall time would hand over the whole pause
    director().mainLoop(0.02f);
    ASSERT_EQ(steps.size(), 3u);
    // The 5 s handed over after resuming is replaced by one ordinary 1/60 s step; from the next
    // frame on the given time counts again, here 0.02 s.
    EXPECT_FLOAT_EQ(steps[1], 1.0f / 60);
    EXPECT_FLOAT_EQ(steps[2], 0.02f);
    // The total clock follows the same rule: it gains about 0.0367 s, not 5.02 s.
    EXPECT_NEAR(director().totalTime() - pausedAt, 1.0 / 60 + 0.02, 1e-6);
}

// An action that writes to the frame log each step.
class LoggingAction : public ActionInterval {
public:
    static LoggingAction* create(Log* log) {
        auto* action = new LoggingAction();
        action->_log = log;
        // Ten seconds far outlasts the single 1/60 s frame under test, so the action cannot finish
        // in it.
        action->initWithDuration(10);
        action->autorelease();
        return action;
    }
    void update(float) override { _log->push_back("action"); }
    // Copies and reversed actions write to the same log as the original.
    LoggingAction* clone() const override { return create(_log); }
    LoggingAction* reverse() const override { return create(_log); }

private:
    Log* _log = nullptr;
};

// A node that logs each draw, and an object that logs its release.
class DrawingNode : public Node {
public:
    static DrawingNode* create(Log* log) {
        auto* node = new DrawingNode();
        node->_log = log;
        node->init();
        node->autorelease();
        return node;
    }
    void draw(Renderer&, const AffineTransform&) override { _log->push_back("draw"); }
    // Reached only after scheduleUpdate(), so the frame that brings the scene up logs no update.
    void update(float) override { _log->push_back("update"); }

private:
    Log* _log = nullptr;
};

// Its destructor writes the entry, so "release" marks the moment when the pool lets go of the
// object.
class Tracked : public Ref {
public:
    explicit Tracked(Log* log) : _log(log) {}
    ~Tracked() override { _log->push_back("release"); }

private:
    Log* _log;
};

TEST_F(DirectorTest, FrameRunsQueueUpdatesTimersActionsDrawThenRelease) {
    CountingRenderer renderer;
    director().setRenderer(&renderer);
    Scene* scene = Scene::create();
    DrawingNode* node = DrawingNode::create(&_log);
    scene->addChild(node);
    director().runWithScene(scene);
    // Brings the scene up first; the draw it logs is cleared so that only the next frame is
    // compared.
    frames(1);
    _log.clear();

    // The work is registered in a different order from the one expected. The queue job comes after
    // the update, timer and action yet must run first, so the log shows the frame's own order.
    node->scheduleUpdate();
    node->schedule([this](float) { _log.push_back("timer"); }, 0, "timer");
    node->runAction(LoggingAction::create(&_log));
    Scheduler::instance().performInMainThread([this] { _log.push_back("queue"); });
    (new Tracked(&_log))->autorelease();
    frames(1);
    EXPECT_EQ(_log, (Log{"queue", "update", "timer", "action", "draw", "release"}));
}

}  // namespace
