// home/DesignPaperLayer.cpp: loading the room's blueprint, its 3 s showing and the way back to the room.
#include "home/DesignPaperLayer.h"

#include <cstdio>
#include <new>
#include <string>

#include "app/services/AppGlobals.h"
#include "app/services/GameData.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "home/DwellcraftData.h"
#include "home/NarrativeLayer.h"
#include "home/RoomLayer.h"

// Builds a scene that shows one room's blueprint for a fixed time and then pops itself. init lays
// out the sprites and calls setRoomIndex, which loads the picture and starts the timer;
// onBlueprintTimeout ends the view. init clears the resume flag, so setResumeStory has to come
// after create, as it does here. show and OnTick form a separate, scroll-driven path that ends by
// hiding the layer instead of popping the scene.
engine::Scene* DesignPaperLayer::scene(bool resumeStory) {
    engine::Scene* scene = engine::Scene::create();
    if (DesignPaperLayer* layer = create()) {
        layer->setResumeStory(resumeStory);
        scene->addChild(layer);
    }
    return scene;
}

DesignPaperLayer* DesignPaperLayer::create() {
    return engine::createWithInit(new (std::nothrow) DesignPaperLayer());
}

bool DesignPaperLayer::init() {
    if (!engine::Layer::init()) return false;
    setName("DesignPaperLayer");
    const float midY = SCREEN_HEIGHT_1 / 2.0f;
    _blueprint = engine::Sprite::create();
    _blueprint->setAnchorPoint(engine::Vec2(0, 0.5f));
    _blueprint->setPosition(engine::Vec2(0, midY));
    addChild(_blueprint.get());
    const std::string scroll = std::string(kScrollPicture) + IMG_EXT1;
    _scroll = engine::Sprite::create(scroll);
    // Starts left of the screen, at the x below which OnTick counts the scroll as closed.
    _scroll->setPosition(engine::Vec2(-500, midY));
    _scroll->setScale(1.15f);
    addChild(_scroll.get());
    _touchBlocker = engine::Button::create(scroll);
    // Scaled up a hundredfold and fully transparent, the button covers the screen without being
    // seen.
    _touchBlocker->setScale(100);
    _touchBlocker->setOpacity(0);
    _touchBlocker->setPosition(engine::Vec2(SCREEN_WIDTH_1 / 2.0f, midY));
    addChild(_touchBlocker.get());
    _resumeStory = false;
    RoomLayer* room = RoomLayer::getInstance();
    // Has to follow the creation of _blueprint, whose texture it sets.
    setRoomIndex(room ? room->getRoomIndex() : g_nCurrentRoomIndex);
    return true;
}

void DesignPaperLayer::setRoomIndex(int roomIndex) {
    const ROOMINFO info = AfxGetRoomInfo(AfxGetVirtualId(roomIndex));
    char path[512];
    std::snprintf(path, sizeof path, kBlueprintFormat, info.folder.c_str(), kBlueprintExt);
    _blueprint->setTexture(path);
    _pictureRect = _blueprint->getTextureRect();
    // A picture that did not load has no width: it keeps its scale rather than dividing by zero.
    if (_pictureRect.size.width > 0) _blueprint->setScale(SCREEN_WIDTH_1 / _pictureRect.size.width);
    // A pending timer is dropped first, so a second call restarts the full wait.
    unschedule("blueprintTimeout");
    scheduleOnce([this](float) { onBlueprintTimeout(); }, kShowSeconds, "blueprintTimeout");
}

void DesignPaperLayer::resumeStoryIfAsked() {
    if (!_resumeStory) return;
    if (NarrativeLayer* story = NarrativeLayer::getInstance()) {
        story->showBlack();
        story->OnNext();
    }
}

void DesignPaperLayer::onBlueprintTimeout() {
    resumeStoryIfAsked();
    // Leaving the parent may release the last reference to this layer while its own method is
    // still running; this one holds it until the return.
    engine::RefPtr<DesignPaperLayer> keep(this);
    removeFromParent();
    engine::Director::instance().popScene();
}

void DesignPaperLayer::show(bool resumeStory) {
    setVisible(true);
    _isOpening = true;
    _resumeStory = resumeStory;
    schedule([this](float dt) { OnTick(dt); }, 0, "scrollTick");
}

void DesignPaperLayer::OnTick(float dt) {
    const float x = _scroll->getPositionX() + dt * (_isOpening ? kScrollSpeed : -kScrollSpeed);
    _scroll->setPositionX(x);
    const float scale = _blueprint->getScaleX();
    // x is in screen points and the texture rectangle is unscaled: at scale 2, x = 300 uncovers
    // 150 points of the picture.
    float shown = x < 0 ? 0 : (x > VIRT_WIDTH ? float(VIRT_WIDTH) : (scale > 0 ? x / scale : 0));
    _blueprint->setTextureRect(engine::Rect(0, 0, shown, _pictureRect.size.height));
    // The scroll runs 1000 points past the edge and back, about 2.9 s at 700 points per second,
    // while the uncovered width stays the same.
    if (_isOpening && x > VIRT_WIDTH + 1000) _isOpening = false;
    if (!_isOpening && x < -500) {
        unscheduleAllCallbacks();
        setVisible(false);
        resumeStoryIfAsked();
    }
}
