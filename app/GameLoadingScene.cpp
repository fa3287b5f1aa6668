// app/GameLoadingScene.cpp: the timed loading scene and the table of its destinations.
#include "app/GameLoadingScene.h"

#include "app/services/GameData.h"
#include "app/StartScene.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "home/RoomLayer.h"
#include "play/screen/GamePlayScene.h"

namespace {
// Frame times summed in float fall a hair short of 1.5 s after exactly 90 frames of 1/60 s.
constexpr float kElapsedTolerance = 1e-4f;

/// The room screen; it leaves through this loading scene for a level, and straight to the title scene.
engine::Scene* createHomeScreen() {
    RoomLayer::_loadingSceneMaker = &GameLoadingScene::createScene;
    RoomLayer::_startSceneMaker = &StartScene::createScene;
    return RoomLayer::scene();
}

/// The level screen for the level manager's current level; it leaves through this loading scene.
engine::Scene* createLevelScreen() {
    GamePlayScene::_loadingSceneMaker = &GameLoadingScene::createScene;
    return GamePlayScene::createScene();
}
}  // namespace

engine::Scene* GameLoadingScene::createScene(LAYER_ID destination) {
    engine::Scene* scene = engine::Scene::create();
    if (GameLoadingScene* layer = create()) {
        layer->_destination = destination;
        scene->addChild(layer);
    }
    return scene;
}

GameLoadingScene* GameLoadingScene::create() {
    return engine::createWithInit(new GameLoadingScene());
}

bool GameLoadingScene::init() {
    if (!engine::Layer::init()) return false;
    setName("GameLoadingScene");
    // A missing layout is logged by the reader; the scene still counts and moves on.
    _layout = engine::LayoutReader::createNode(kLayoutFile);
    if (_layout) addChild(_layout);
    scheduleUpdate();
    return true;
}

engine::Scene* GameLoadingScene::createDestinationScene(LAYER_ID destination) {
    switch (destination) {
        case LAYER_GAME:
            return createLevelScreen();
        case LAYER_HOME:
        case LAYER_HOME_AFTER_LEVEL:
            return createHomeScreen();
        case LAYER_START:
            break;
    }
    // LAYER_START, and any value that names no screen: the title scene, never a dead end.
    return StartScene::createScene();
}

engine::Scene* GameLoadingScene::onLoadFinish() const {
    return _destination == LAYER_START ? nullptr : createDestinationScene(_destination);
}

void GameLoadingScene::update(float dt) {
    if (_done) return;
    _elapsed += dt;
    if (_elapsed + kElapsedTolerance < kShowSeconds) return;
    _done = true;
    unscheduleUpdate();
    GameData::getInstance()->home_save();
    engine::Scene* next = createDestinationScene(_destination);
    engine::Director::instance().replaceScene(
        engine::TransitionFade::create(kFadeSeconds, next, engine::Color3B::BLACK));
}
