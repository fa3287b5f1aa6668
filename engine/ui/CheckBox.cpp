// engine/ui/CheckBox.cpp: toggling and drawing check boxes.
#include "engine/ui/CheckBox.h"

#include "engine/ui/detail/Picture.h"

namespace engine {

// Draws a background sprite with a cross above it and flips the cross's visibility on each click.
// The create overload with names loads both pictures, and the background's size becomes the
// widget's size. Clicks enter through onClicked, which goes through setSelected so that the flag
// and the cross stay in step.
CheckBox* CheckBox::create() {
    return createWithInit(new (std::nothrow) CheckBox());
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureSource source) {
    CheckBox* box = create();
    if (box) box->loadTextures(background, cross, source);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    _background = Sprite::create();
    _cross = Sprite::create();
    if (!_background || !_cross) return false;
    Widget::addChild(_background, -1);
    Widget::addChild(_cross, -1);
    _cross->setVisible(false);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross, TextureSource source) {
    detail::showPicture(_background, background, source);
    detail::showPicture(_cross, cross, source);
    setContentSize(_background->getContentSize());
    // Both fits read _contentSize, so they must follow the resize.
    detail::fitToBox(_background, _contentSize);
    detail::fitToBox(_cross, _contentSize);
}

void CheckBox::setSelected(bool selected) {
    _selected = selected;
    _cross->setVisible(selected);
}

void CheckBox::onClicked() {
    // A listener may drop the last other reference to this box, yet _selected and fireClick are
    // still used afterwards.
    RefPtr<CheckBox> keepAlive(this);
    setSelected(!_selected);
    EventCallback callback = _eventCallback;  // a copy: the callback may replace itself
    if (callback) callback(this, _selected ? EventType::Selected : EventType::Unselected);
    fireClick();
}

void CheckBox::onBrightChanged() {
    Color3B look = isBright() ? Color3B::WHITE : Color3B::GRAY;
    _background->setColor(look);
    _cross->setColor(look);
}

}  // namespace engine
