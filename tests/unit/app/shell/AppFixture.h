// A launched game for one test: the real resources, a fresh settings store in a temporary folder, a Java
// side that records the calls it gets, silent audio that records its calls, and a headless runner.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../framework/services/ServiceTestFolder.h"
#include "app/AppDelegate.h"
#include "app/services/AppGlobals.h"
#include "app/services/GameData.h"
#include "engine/action/ActionManager.h"
#include "engine/assets/FileSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/java/Java.h"
#include "engine/java/JavaRegistry.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "framework/LevelManager.h"
#include "framework/ScaledLayer.h"
#include "framework/SoundManager.h"
#include "tests/support/EngineFixture.h"

namespace app_test {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
        folder.writeAsset("level/levels.txt", R"({"levels": [{}, {}, {}]})");
        auto audio = std::make_unique<engine::SilentAudio>();
        _audio = audio.get();
        engine::Audio::setBackend(std::move(audio));
        auto registry = std::make_unique<engine::JavaRegistry>();
        for (const char* method : {"hideBanner", "showBanner"})
            expose("org/lumenforge/cpp/AdsController", method, registry.get());
        expose("org/lumenforge/cpp/CPController", "exitAlert", registry.get());
        registry->add("org/lumenforge/cpp/AppActivity", "isUseIab", "()Z",
                      [this](const std::vector<engine::JavaValue>&) {
                          javaCalls.push_back("isUseIab");
                          return engine::JavaValue(true);
                      });
        engine::Java::setBackend(std::move(registry));
        g_nCurrentRoomIndex = 1;
        g_nAvailableRoomIndex = 1;
        g_CurrentLanguage = 0;
        pro::SoundManager::_bgMusicOn = true;
    }
    void TearDown() override {
        app.reset();  // exit first: it still needs the store
        runner.reset();
        resetAll();
        engine::Java::setBackend(nullptr);
        engine::Audio::setBackend(nullptr);
        engine::LayoutReader::clearCache();
    }
    static void resetAll() {
        test_support::resetEngine();
        pro::ScaledLayer::_rateYX = 0;
    }

    /// Makes the runner (window views of `frameSize` pixels) and launches a new application on it.
    bool launch(engine::Size frameSize = engine::Size(800, 400)) {
        runner = std::make_unique<engine::HeadlessRunner>(frameSize);
        app = std::make_unique<AppDelegate>();
        return runner->launch(*app);
    }
    void frames(int count) { runner->step(count); }
    void seconds(float s) { runner->step(static_cast<int>(s * 60 + 0.5f)); }

    static engine::Scene* runningScene() { return engine::Director::instance().getRunningScene(); }
    /// The scene being shown: the incoming one while a transition runs.
    static engine::Scene* shownScene() {
        engine::Scene* scene = runningScene();
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return transition->getInScene();
        return scene;
    }
    /// The name of the shown scene's screen layer (its first child).
    static std::string screenName() {
        engine::Scene* scene = shownScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front()->getName() : "";
    }
    static bool isTransitionRunning() {
        return dynamic_cast<engine::TransitionScene*>(runningScene()) != nullptr;
    }
    /// A tap at the centre of the named node of the shown scene.
    void tapNode(const std::string& name) {
        engine::Node* node = shownScene()->findByName(name);
        ASSERT_NE(node, nullptr) << name;
        engine::Size size = node->getContentSize();
        engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        runner->touchBegan(at);
        runner->touchEnded(at);
    }
    void pressBack() {
        runner->keyPressed(engine::KeyCode::Escape);
        runner->keyReleased(engine::KeyCode::Escape);
    }
    /// Writes a small level file (one 3 x 3 board) as level `n` and makes it the level manager's current level,
    /// so that the loading scene can build the level screen for it.
    bool makeLevelCurrent(int n) {
        folder.writeAsset("level/" + std::to_string(n) + ".txt",
                          R"({"movecount": 20, "targets": [{"target": 1, "count": 30}], "scores": [100, 200, 300],)"
                          R"( "color": 63, "boards": [{"startRow": 0, "startCol": 0, "rows": 3, "cols": 3}],)"
                          R"( "map": [0,0,1, 0,1,1, 0,2,1, 1,0,1, 1,1,1, 1,2,1, 2,0,1, 2,1,1, 2,2,1],)"
                          R"( "layout": [], "generators": []})");
        return pro::LevelManager::getInstance()->setCurrentLevel(n);
    }
    int audioCalls(const std::string& prefix) const {
        int count = 0;
        for (const std::string& call : _audio->calls()) count += call.rfind(prefix, 0) == 0;
        return count;
    }

    ServiceTestFolder folder;  // first in, last out: the store outlives the app
    std::unique_ptr<engine::HeadlessRunner> runner;
    std::unique_ptr<AppDelegate> app;
    std::vector<std::string> javaCalls;
    engine::SilentAudio* _audio = nullptr;

private:
    void expose(const char* className, const char* method, engine::JavaRegistry* registry) {
        registry->add(className, method, "()V", [this, method](const std::vector<engine::JavaValue>&) {
            javaCalls.push_back(method);
            return engine::JavaValue(0);
        });
    }
};

}  // namespace app_test
