// app/TemporaryHomeScene.cpp: TEMPORARY plain screen standing in for the room and level screens.
#include "app/TemporaryHomeScene.h"

#include "engine/core/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {
constexpr engine::Color4B kSoftBackground{250, 238, 220, 255};
constexpr engine::Color3B kTextColor{92, 58, 36};
constexpr float kFontSizePoints = 56;
}  // namespace

engine::Scene* TemporaryHomeScene::createScene(const std::string& text) {
    engine::Scene* scene = engine::Scene::create();
    // When the layer cannot be made, the caller still gets a scene, only an empty one.
    if (TemporaryHomeScene* layer = create(text)) scene->addChild(layer);
    return scene;
}

// The new object starts with one reference owned here. On failure release drops it, which deletes
// the layer; on success autorelease hands it to the pool, so a caller must add or retain the layer
// to keep it.
TemporaryHomeScene* TemporaryHomeScene::create(const std::string& text) {
    auto* layer = new TemporaryHomeScene();
    if (!layer->initWithText(text)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool TemporaryHomeScene::initWithText(const std::string& text) {
    if (!engine::Layer::init()) return false;
    setName("TemporaryHomeScene");
    _text = text;
    // Read after Layer::init, which has to set up the layer first.
    engine::Size size = getContentSize();
    if (auto* background = engine::LayerColor::create(kSoftBackground, size.width, size.height)) {
        background->setName("background");
        // The order of -1 draws the background behind the label.
        addChild(background, -1);
    }
    if (auto* label = engine::Label::createWithTTF(text, kFontFile, kFontSizePoints)) {
        label->setName("lbl_coming_soon");
        label->setColor(kTextColor);
        label->setPosition(size.width / 2, size.height / 2);
        addChild(label);
    }
    // A background or label that could not be made is left out without failing the screen.
    return true;
}
