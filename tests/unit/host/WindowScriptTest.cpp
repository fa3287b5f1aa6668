// tests/unit/host/WindowScriptTest.cpp: a script played in a real X window: taps, expectations, screenshots.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "host/Host.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

constexpr const char* kChildMarker = "ROOMVISTA_WINDOW_SCRIPT_TEST_CHILD";
const Color4B kBackground(30, 60, 90, 255);
const Color4B kButton(200, 40, 40, 255);
const Color4B kClicked(40, 200, 40, 255);

/// A 320 x 180 window over a 128 x 72 design area filled with kBackground. "layer" holds the 40 x 20
/// button "btn" at (10, 10); a tap on it shows "clicked", 40 x 20 at (70, 40). The back key quits.
class TapApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& director = Director::instance();
        WindowView* view = WindowView::createWithRect("window script test", Rect(0, 0, 320, 180));
        if (!view) return false;
        director.setWindowView(view);
        view->setDesignResolutionSize(128, 72, ResolutionPolicy::ExactFit);
        Scene* scene = Scene::create();
        Node* layer = Node::create();  // plain, so its children keep their own colours
        layer->setName("layer");
        scene->addChild(layer);
        layer->addChild(LayerColor::create(kBackground));
        LayerColor* button = LayerColor::create(kButton, 40, 20);
        button->setName("btn");
        button->setPosition(10, 10);
        layer->addChild(button);
        LayerColor* clicked = LayerColor::create(kClicked, 40, 20);
        clicked->setName("clicked");
        clicked->setPosition(70, 40);
        clicked->setVisible(false);
        layer->addChild(clicked);

        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [button](Touch* touch, Event*) {
            return Rect(Vec2(), button->getContentSize())
                .containsPoint(button->convertToNodeSpace(touch->getLocation()));
        };
        touches->onTouchEnded = [clicked](Touch*, Event*) { clicked->setVisible(true); };
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touches, button);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [](KeyCode code, Event*) {
            if (code == KeyCode::Escape) Director::instance().end();
        };
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, layer);
        director.runWithScene(scene);
        return true;
    }
};

class WindowScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The other host tests run on the offscreen driver; these want a real window on an X display.
        unsetenv("SDL_VIDEODRIVER");
        if (!std::getenv("DISPLAY")) {
            if (std::getenv(kChildMarker) || std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
                GTEST_SKIP() << "no X display and no xvfb-run";
            }
            EXPECT_EQ(runUnderXvfb(), 0);
            _ranUnderXvfb = true;
            return;
        }
        _folder = std::filesystem::temp_directory_path() /
                  ("roomvista_window_script_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override {
        test_support::resetEngine();
        if (!_folder.empty()) std::filesystem::remove_all(_folder);
    }

    /// Runs this test again under a fresh Xvfb screen; its exit status is the child's verdict.
    static int runUnderXvfb() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string self = ::testing::internal::GetArgvs().front();
        const std::string command = std::string(kChildMarker) +
                                    "=1 xvfb-run -a -s \"-screen 0 1280x720x24\" \"" + self +
                                    "\" --gtest_filter=" + test->test_suite_name() + "." + test->name();
        return std::system(command.c_str());
    }

    std::string path(const std::string& name) const { return (_folder / name).string(); }

    /// Writes `script` and runs the host on it with `extra` options and a fresh TapApp.
    int runScript(const std::string& script, std::vector<std::string> extra = {}) {
        test_support::resetEngine();
        std::ofstream(path("s.script")) << script;
        std::vector<std::string> args = {"roomvista", "--script", path("s.script"), "--data-dir",
                                         path("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        TapApp app;
        return runHost(static_cast<int>(argv.size()), argv.data(), app);
    }

    static std::optional<Image> readPng(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Image::decode(bytes, file);
    }

    bool _ranUnderXvfb = false;
    std::filesystem::path _folder;
};

TEST_F(WindowScriptTest, TapsExpectationsAndAScreenshotOfTheWindowedScene) {
    if (_ranUnderXvfb) return;
    const std::string steps =
        "wait-frames 2\n"
        "expect-scene layer\n"
        "expect-no-node clicked\n"
        "tap-node btn\n"
        "expect-node clicked\n"
        "wait-frames 1\n";
    const std::string script = steps + "screenshot " + path("window.png") + "\n";
    ASSERT_EQ(runScript(script), 0);
    // 2 + 1 (the tap) + 1; the window closes once the script is done.
    EXPECT_EQ(Director::instance().frameCount(), 4u);
    EXPECT_FALSE(Director::instance().hasWindowView());

    // The picture is the design area, 128 x 72, top row first, with the tap's result in it.
    std::optional<Image> window = readPng(path("window.png"));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->width(), 128);
    ASSERT_EQ(window->height(), 72);
    EXPECT_EQ(window->pixelAt(120, 5), kBackground);
    EXPECT_EQ(window->pixelAt(30, 72 - 20), kButton);   // the button's centre, (30, 20) in design points
    EXPECT_EQ(window->pixelAt(90, 72 - 50), kClicked);  // shown by the tap

    // The same script headless draws the same picture.
    ASSERT_EQ(runScript(steps + "screenshot " + path("headless.png") + "\n", {"--headless"}), 0);
    std::optional<Image> offscreen = readPng(path("headless.png"));
    ASSERT_TRUE(offscreen);
    EXPECT_TRUE(*offscreen == *window);
}

TEST_F(WindowScriptTest, FailuresAndEarlyEndsExitWithTheirLine) {
    if (_ranUnderXvfb) return;
    struct Case {
        const char* script;
        std::vector<std::string> options;
        const char* message;
        uint64_t maxFrames;  // frames the window may have run at most
    };
    // clang-format off
    const Case cases[] = {
        {"wait-frames 1\nexpect-node nothere\nwait 5\n", {},
         "s.script:2: expected node 'nothere', there is none", 1},
        {"wait 5\n", {"--frames", "3"},
         "s.script:1: stopped: the frame limit of 3 frames was reached", 3},
        // The back key quits the game: the wait ends at once and the node is gone with the scene.
        {"wait-frames 1\nkey back\nwait 5\nexpect-node btn\n", {},
         "s.script:4: expected node 'btn', there is none", 2},
        {"tap-node ghost\n", {},
         "s.script:1: tap-node: no node 'ghost' in the running scene", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ::testing::internal::CaptureStderr();
        const int code = runScript(c.script, c.options);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_LE(Director::instance().frameCount(), c.maxFrames);
        EXPECT_FALSE(Director::instance().hasWindowView());
    }
}

}  // namespace
