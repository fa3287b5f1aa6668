// A clean game world per test for screens and dialogs: a headless window of 800 x 400 pixels over the 1280 x
// 720 design, the real resources and start-up sprite sheets, a fresh settings store in a temporary folder,
// silent audio that records its calls under the game's sound tables, and a Java side that records the calls
// it gets. Frames are stepped at a fixed 1/60 s; touches and keys go through the engine's dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../framework/services/ServiceTestFolder.h"
#include "app/services/BoosterManager.h"
#include "app/services/GameData.h"
#include "engine/action/ActionManager.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/java/Java.h"
#include "engine/java/JavaRegistry.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "engine/store/Settings.h"
#include "framework/Localization.h"
#include "framework/ScaledLayer.h"
#include "framework/SoundManager.h"
#include "framework/SoundTable.h"
#include "tests/support/EngineFixture.h"

namespace game_ui_test {

inline constexpr float kFrame = 1.0f / 60;

class GameUiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
        folder = std::make_unique<ServiceTestFolder>();
        for (const char* sheet : {"images/img_game_board.plist", "images/img_game_candy.plist",
                                  "images/img_ui_level.plist", "images/img_mapnav.plist"}) {
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        }
        auto audio = std::make_unique<engine::SilentAudio>();
        _audio = audio.get();
        engine::Audio::setBackend(std::move(audio));
        pro::SoundManager::init(kMusicFileCount, gszMusicFilenames, kSoundFileCount, gszSoundFilenames);
        installJava();
        useWindow(engine::Size(800, 400));
        GameData::destroyInstance();
        BoosterManager::destroyInstance();
    }

    void TearDown() override {
        resetEngine();
        GameData::destroyInstance();
        BoosterManager::destroyInstance();
        pro::Localization::destroyInstance();
        engine::Java::setBackend(nullptr);
        engine::Audio::setBackend(nullptr);
        engine::LayoutReader::clearCache();
        folder.reset();  // last: the store lives in it
    }

    static void resetEngine() {
        test_support::resetEngine();
        pro::ScaledLayer::_rateYX = 0;
    }
    /// A window of `frameSize` pixels showing the design stretched to fit exactly.
    static void useWindow(engine::Size frameSize) {
        pro::ScaledLayer::_rateYX = 0;
        engine::WindowView* view = engine::WindowView::createHeadless(frameSize);
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ExactFit);
        director().setWindowView(view);
    }
    static engine::Director& director() { return engine::Director::instance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) director().mainLoop(kFrame);
    }
    static void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }
    /// Runs `scene` as the first scene and steps one frame so that it has entered.
    static void runScene(engine::Scene* scene) {
        director().runWithScene(scene);
        frames(1);
    }
    static engine::Scene* runningScene() { return director().getRunningScene(); }

    /// A tap (down and up) at the centre of `node`, dispatched over the running scene.
    static void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        auto& dispatcher = engine::EventDispatcher::instance();
        dispatcher.dispatchTouch(runningScene(), engine::TouchPhase::Began, 0, at);
        dispatcher.dispatchTouch(runningScene(), engine::TouchPhase::Ended, 0, at);
    }
    static void key(engine::KeyCode code) {
        auto& dispatcher = engine::EventDispatcher::instance();
        dispatcher.dispatchKey(runningScene(), code, true);
        dispatcher.dispatchKey(runningScene(), code, false);
    }

    /// Plays of effect sound `n` recorded by the silent audio.
    int effectPlays(int n) const {
        const std::string prefix = std::string("playEffect ") + gszSoundFilenames[n] + " ";
        int count = 0;
        for (const std::string& call : _audio->calls()) count += call.rfind(prefix, 0) == 0;
        return count;
    }
    int audioCalls(const std::string& prefix) const {
        int count = 0;
        for (const std::string& call : _audio->calls()) count += call.rfind(prefix, 0) == 0;
        return count;
    }
    const std::vector<std::string>& audioLog() const { return _audio->calls(); }
    static int stored(const char* key, int fallback = -1) {
        return engine::Settings::instance().getInteger(key, fallback);
    }

    std::unique_ptr<ServiceTestFolder> folder;
    /// Calls into the Java side: "sendLevelLog 3 1", "showBanner", "rateApp".
    std::vector<std::string> javaCalls;

private:
    void installJava() {
        auto registry = std::make_unique<engine::JavaRegistry>();
        registry->add("org/lumenforge/cpp/AppActivity", "sendLevelLog", "(II)V",
                      [this](const std::vector<engine::JavaValue>& args) {
                          javaCalls.push_back("sendLevelLog " + std::to_string(std::get<int>(args[0])) + " " +
                                              std::to_string(std::get<int>(args[1])));
                          return engine::JavaValue(0);
                      });
        record(*registry, "org/lumenforge/cpp/AdsController", "showBanner");
        record(*registry, "org/lumenforge/cpp/CPController", "rateApp");
        engine::Java::setBackend(std::move(registry));
    }
    void record(engine::JavaRegistry& registry, const char* className, const char* method) {
        registry.add(className, method, "()V", [this, method](const std::vector<engine::JavaValue>&) {
            javaCalls.push_back(method);
            return engine::JavaValue(0);
        });
    }

    engine::SilentAudio* _audio = nullptr;
};

}  // namespace game_ui_test
