// app/StartScene.cpp: the title scene's layout, play button and back key.
#include "app/StartScene.h"

#include "app/services/GGBridge.h"
#include "app/GameLoadingScene.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "framework/Util.h"

engine::Scene* StartScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (StartScene* layer = create()) scene->addChild(layer);
    return scene;
}

StartScene* StartScene::create() {
    return engine::createWithInit(new StartScene());
}

bool StartScene::init() {
    if (!engine::Layer::init()) return false;
    setName("StartScene");
    // A missing layout is logged by the reader; the title then shows nothing but still hears the back key.
    engine::Node* layout = engine::LayoutReader::createNode(kLayoutFile);
    if (!layout) return true;
    addChild(layout);
    if (engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile)) {
        timeline->gotoFrameAndPlay(0, true);
        layout->runAction(timeline);
    }
    bindPlayButton(layout);
    return true;
}

void StartScene::bindPlayButton(engine::Node* layout) {
    auto* button = layout->getChildByName<engine::Widget>(kPlayButton);
    if (!button) {
        engine::Log::error("title", "%s has no button \"%s\"", kLayoutFile, kPlayButton);
        return;
    }
    button->addClickEventListener([button](engine::Ref*) {
        pro::Util::doButtonClick(button, [button] {
            // The scene change applies next frame: a tap until then must not ask for a second one.
            button->setTouchEnabled(false);
            engine::Scene* loading = GameLoadingScene::createScene(LAYER_HOME);
            engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, loading));
        });
    });
}

void StartScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    if (!_keyListener) {
        _keyListener = engine::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [](engine::KeyCode code, engine::Event* event) {
            if (!engine::isBackKey(code)) return;
            event->stopPropagation();
            GGBridge::exitCP();
        };
    }
    if (!_keyListener->isRegistered()) {
        engine::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    }
}
