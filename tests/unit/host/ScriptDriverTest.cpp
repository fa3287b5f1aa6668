// The script driver against a small scene: taps on named nodes, expectations, failures with their line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <sstream>

#include "engine/action/ActionManager.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "engine/store/Settings.h"
#include "host/Host.h"
#include "host/ScriptDriver.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

/// A scene holding "layer" with a 100 x 50 button "btn" at (200, 100); a tap on it counts in the
/// setting "taps" and shows "clicked". "ghost" is a hidden node.
class ButtonApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& director = Director::instance();
        director.setWindowView(WindowView::createWithRect("Test", Rect(0, 0, 800, 400)));
        // The design area differs from the 800 x 400 window on purpose. Script positions are
        // design points: the swipe to (900, 600) in the first test lies outside the window's own
        // numbers but inside 1280 x 720.
        director.getWindowView()->setDesignResolutionSize(1280, 720, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        Node* layer = Node::create();
        layer->setName("layer");
        scene->addChild(layer);
        Node* button = Node::create();
        button->setName("btn");
        button->setContentSize(Size(100, 50));
        button->setPosition(200, 100);
        layer->addChild(button);
        Node* clicked = Node::create();
        clicked->setName("clicked");
        clicked->setVisible(false);
        layer->addChild(clicked);
        Node* ghost = Node::create();
        ghost->setName("ghost");
        ghost->setVisible(false);
        layer->addChild(ghost);

        auto* listener = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so its moves and its end come to this listener too. The
        // point is first converted to the button's own space, where the button starts at (0, 0): a
        // touch at (210, 110) becomes (10, 10) and is inside 100 x 50, while (10, 10) becomes
        // (-190, -90) and is refused.
        listener->onTouchBegan = [button](Touch* touch, Event*) {
            Size size = button->getContentSize();
            return Rect(Vec2(), size).containsPoint(button->convertToNodeSpace(touch->getLocation()));
        };
        // The end position is not tested, so a touch that began on the button counts wherever it
        // is lifted. The count is kept twice: in the settings for expect-setting, and in the
        // member for count-taps.
        listener->onTouchEnded = [this, clicked](Touch*, Event*) {
            clicked->setVisible(true);
            Settings::instance().setInteger("taps", Settings::instance().getInteger("taps") + 1);
            ++taps;
        };
        listener->onTouchMoved = [this](Touch*, Event*) { ++moves; };
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, button);
        director.runWithScene(scene);
        return true;
    }
    int taps = 0;
    int moves = 0;
};

// Gives each test a fresh engine, a settings file in a folder of its own and an app that is not
// launched yet. run does the launching, so a test that needs no scene can use the driver without
// it.
class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _folder = std::filesystem::temp_directory_path() / ("roomvista_host_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        Settings::instance().open((_folder / "settings.sqlite").string());
        _app = std::make_unique<ButtonApp>();
        _runner = std::make_unique<HeadlessRunner>();
    }
    void TearDown() override {
        // The runner goes before the app it was launched with, and the settings store is destroyed
        // before the folder that holds its file is removed.
        _runner.reset();
        _app.reset();
        resetAll();
        Settings::destroyInstance();
        std::filesystem::remove_all(_folder);
    }
    static void resetAll() {
        test_support::resetEngine();
    }
    /// Runs `script` on a launched ButtonApp; the error stream lands in _err.
    int run(const std::string& script, uint64_t frameLimit = 0) {
        _runner->launch(*_app);
        ScriptDriver driver(*_runner);
        driver.setOutput(_out, _err);
        // The default of 0 sets no limit: the first test plays 41 frames with it.
        driver.setFrameLimit(frameLimit);
        // An absent key gives nullopt instead of "0", which lets a failure say "it is not stored"
        // rather than report a value. Values are read as integers, enough for "taps".
        driver.setSettingReader([](const std::string& key) -> std::optional<std::string> {
            if (!Settings::instance().hasKey(key)) return std::nullopt;
            return std::to_string(Settings::instance().getInteger(key));
        });
        // Shows a command added from outside the driver. The lambda itself reports only a wrong
        // count; with a bad argument list, or an argument that gives no integer, it returns
        // without comparing.
        driver.addCommand("count-taps", [this](ScriptContext& c) {
            if (!c.expectArgs(1, 1, "count-taps N")) return;
            if (auto n = c.intArg(0); n && *n != _app->taps) c.fail("taps: " + std::to_string(_app->taps));
        });
        return driver.runText(script, "test.script");
    }

    std::filesystem::path _folder;
    std::unique_ptr<ButtonApp> _app;
    std::unique_ptr<HeadlessRunner> _runner;
    // Both streams gather text over several runs in one test, so a test that looks for one run's
    // message has to empty them first.
    std::ostringstream _out, _err;
};

TEST_F(ScriptDriverTest, TapOnANamedNodeAndExpectationsPass) {
    const char* script =
        "# a small flow\n"
        "wait-frames 1\n"
        "\n"
        "expect-scene layer\n"
        "expect-node btn\n"
        "expect-no-node clicked   # hidden until the tap\n"
        "expect-no-node ghost\n"
        "tap-node btn\n"
        "expect-node clicked\n"
        "expect-setting taps 1\n"
        "count-taps 1\n"
        "tap 10 10\n"
        "count-taps 1\n"
        "swipe 210 110 900 600 0.1\n"
        "wait 0.5\n"
        "key back\n"
        "dump\n";
    EXPECT_EQ(run(script), 0) << _err.str();
    // One tap comes from tap-node and one from the swipe. The tap at (10, 10) misses the button,
    // which is why count-taps still finds 1 after it.
    EXPECT_EQ(_app->taps, 2);  // the swipe began on the button and ended off it
    // 0.1 seconds at 60 frames a second are 6 frames with one move each; the swipe's seventh frame
    // brings no move. The plain tap adds none.
    EXPECT_EQ(_app->moves, 6);
    // dump lists hidden nodes as well and marks them, unlike expect-node, which fails on a hidden
    // node.
    EXPECT_NE(_out.str().find("Node \"btn\" at (200, 100)"), std::string::npos) << _out.str();
    EXPECT_NE(_out.str().find("Node \"ghost\" at (0, 0) hidden"), std::string::npos);
    // 1 + 1 (tap-node) + 1 (tap) + 7 (swipe) + 30 (wait) + 1 (key)
    EXPECT_EQ(_runner->frameCount(), 41u);
}

TEST_F(ScriptDriverTest, FailuresNameTheirLineAndStopTheScript) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait-frames 1\nexpect-node nothere\ntap-node btn\n", "test.script:2: expected node 'nothere', there is none"},
        {"wait-frames 1\nexpect-node ghost\n", "test.script:2: expected node 'ghost' to be visible, it is hidden"},
        {"wait-frames 1\ntap-node ghost\n", "test.script:2: tap-node: node 'ghost' is hidden"},
        {"wait-frames 1\nexpect-scene Title\n", "test.script:2: expected scene 'Title', the running scene is ''"},
        {"wait-frames 1\nexpect-setting taps 3\n", "test.script:2: expected setting 'taps' = '3', it is not stored"},
        {"wait-frames 1\ntap-node btn\nexpect-setting taps 3\n", "test.script:3: expected setting 'taps' = '3', it is '1'"},
        {"wait x\n", "test.script:1: not a number: 'x'"},
        {"tap 1\n", "test.script:1: usage: tap X Y"},
        {"key space\n", "test.script:1: key: unknown key 'space'"},
        {"wait 1\n", "test.script:1: stopped: the frame limit of 10 frames was reached"},
        {"wait 77777777777777777777\n", "test.script:1: stopped: the frame limit of 10 frames was reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Done by hand so that each case starts with no stored taps and a new runner. The first
        // call undoes the SetUp the framework already ran, and the framework's own TearDown later
        // matches the last SetUp, so the pairs stay balanced.
        TearDown();
        SetUp();
        _err.str("");
        // The limit of 10 is more than the other cases need, but "wait 1" asks for 60 frames and
        // runs into it.
        EXPECT_EQ(run(c.script, 10), 1);
        EXPECT_NE(_err.str().find(c.message), std::string::npos) << _err.str();
    }
}

// No scene is launched, since expect-setting needs only the store. A stored bool matches both
// "true" and "1", and a number has to match as a whole: "50" is refused for 500 although it is a
// prefix.
TEST_F(ScriptDriverTest, SettingsCompareAsText) {
    Settings& settings = Settings::instance();
    settings.setString("name", "Anna Lee");
    settings.setBool("music", true);
    settings.setFloat("volume", 0.5f);
    settings.setInteger("coins", 500);
    ScriptDriver driver(*_runner);  // the default reader: the settings store itself
    driver.setOutput(_out, _err);
    const char* passing =
        "expect-setting name \"Anna Lee\"\nexpect-setting music true\nexpect-setting music 1\n"
        "expect-setting volume 0.5\nexpect-setting coins 500\n";
    EXPECT_EQ(driver.runText(passing, "s"), 0) << _err.str();
    EXPECT_EQ(driver.runText("expect-setting music false\n", "s"), 1);
    EXPECT_EQ(driver.runText("expect-setting coins 50\n", "s"), 1);
    EXPECT_NE(_err.str().find("s:1: expected setting 'coins' = '50', it is '500'"), std::string::npos) << _err.str();
}

TEST_F(ScriptDriverTest, UnknownCommandsFailBeforeAnythingRuns) {
    EXPECT_EQ(run("wait 1\ntap-node btn\nstart-level 3\n"), 1);
    EXPECT_NE(_err.str().find("test.script:3: unknown command 'start-level'"), std::string::npos) << _err.str();
    EXPECT_EQ(_runner->frameCount(), 0u);
}

// A missing renderer is no failure: the notice goes to the output stream, the result stays 0 and
// the script goes on to its next line.
TEST_F(ScriptDriverTest, ScreenshotWithoutARendererIsReportedAndSkipped) {
    EXPECT_EQ(run("screenshot shot.png\nwait-frames 1\n"), 0) << _err.str();
    EXPECT_NE(_out.str().find("screenshot: no renderer in this run"), std::string::npos);
}

TEST(Host, RunsAScriptFileHeadlessAndReportsItsResult) {
    auto folder = std::filesystem::temp_directory_path() / ("roomvista_host_run_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto writeScript = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    };
    std::string good = writeScript("good.script", "wait-frames 2\ntap-node btn\nwait 0.1\nexpect-setting taps 1\n");
    std::string bad = writeScript("bad.script", "wait-frames 2\nexpect-node nothere\n");
    std::string shotPath = (folder / "shot.png").string();
    std::string shot = writeScript("shot.script", "wait-frames 2\nscreenshot " + shotPath + "\n");
    std::string dataDir = (folder / "data").string();
    // The good script comes first because the three runs share one data folder: its "taps 1"
    // counts on no earlier tap having been stored there.
    for (auto [script, expected] : {std::pair{good, 0}, std::pair{bad, 1}, std::pair{shot, 0}}) {
        SCOPED_TRACE(script);
        // Clears the engine state the previous run left behind before a new app is built.
        test_support::resetEngine();
        ButtonApp app;
        std::string args[] = {"roomvista", "--headless", "--script", script, "--seed", "7", "--data-dir", dataDir};
        char* argv[8];
        // The pointers lead into args, which lives in the loop body and so outlasts the runHost
        // call. argv has no closing null; its length is given by the 8 alone.
        for (int i = 0; i < 8; ++i) argv[i] = args[i].data();
        EXPECT_EQ(runHost(8, argv, app), expected);
    }
    // Where offscreen GL works (SDL_VIDEODRIVER=offscreen) the screenshot is a PNG file; elsewhere the
    // run says it has no renderer and still passes.
    if (std::filesystem::exists(shotPath)) {
        std::ifstream png(shotPath, std::ios::binary);
        char signature[4] = {};
        png.read(signature, 4);
        // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset
        // of 1.
        EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    }
    test_support::resetEngine();
    std::filesystem::remove_all(folder);
}

TEST(Host, AScriptFromAPipeIsReadOnceAndItsFailureCounts) {
    // A pipe gives its text once: a host that read it twice would run an empty script and report success.
    auto folder = std::filesystem::temp_directory_path() / ("roomvista_host_pipe_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string pipe = (folder / "script").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing waits until a reader opens it, so the write needs its own thread;
    // on this one it would block before runHost could start reading.
    std::thread writer([&] { std::ofstream(pipe) << "wait-frames 2\nexpect-node nothere\n"; });
    test_support::resetEngine();
    ButtonApp app;
    std::string dataDir = (folder / "data").string();
    std::string args[] = {"roomvista", "--headless", "--script", pipe, "--data-dir", dataDir};
    char* argv[6];
    for (int i = 0; i < 6; ++i) argv[i] = args[i].data();
    EXPECT_EQ(runHost(6, argv, app), 1);
    // Joined before the folder goes and before the captured path dies; destroying a thread that
    // was not joined would end the program.
    writer.join();
    test_support::resetEngine();
    std::filesystem::remove_all(folder);
}

}  // namespace
