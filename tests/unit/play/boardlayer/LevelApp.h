// A headless application in place of the level screen: the level background, the board layer at the
// screen centre and a fake screen around it, for tests that draw a built level through offscreen GL.
#pragma once

#include <memory>

#include "BoardLayerFixture.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/WindowView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

/// A small level screen: the level background, the board layer at the screen centre, a fly layer.
class LevelApp : public engine::Application {
public:
    explicit LevelApp(Level* level) : _level(level) {}
    bool applicationDidFinishLaunching() override {
        engine::WindowView* view = engine::WindowView::createWithRect("level", engine::Rect(0, 0, 1280, 720));
        engine::Director::instance().setWindowView(view);
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ExactFit);
        for (const char* sheet : {"images/img_game_board.plist", "images/img_game_candy.plist",
                                  "images/img_ui_level.plist", "images/img_mapnav.plist"}) {
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        }
        scene = engine::Scene::create();
        engine::Sprite* background = engine::Sprite::create("images/background/1.jpg");
        background->setPosition(640, 360);
        scene->addChild(background);
        screen = std::make_unique<FakeMatchScreen>(scene);
        engine::Node* container = engine::Node::create();
        container->setPosition(gMatchCenterPos);
        scene->addChild(container, 1);
        boardLayer = MatchGameLayer::create();
        container->addChild(boardLayer);
        engine::Director::instance().runWithScene(scene);
        boardLayer->initWithLevel(_level, screen.get());
        return true;
    }

    engine::Scene* scene = nullptr;
    MatchGameLayer* boardLayer = nullptr;
    std::unique_ptr<FakeMatchScreen> screen;

private:
    Level* _level;
};
