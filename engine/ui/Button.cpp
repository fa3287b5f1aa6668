// engine/ui/Button.cpp: the looks, sizing and title of buttons.
#include "engine/ui/Button.h"

#include "engine/assets/FontCache.h"
#include "engine/ui/detail/Picture.h"

namespace engine {

// Builds a button from three stacked sprites and a title label made on first need. Loading a
// picture or setting a size ends in layoutParts, which refits the sprites to _contentSize and
// recentres the title. Press and brightness changes go to updateLook, which picks the sprite to
// show through visibility flags alone, so getShownRenderer can read the answer back from them. The
// size follows the normal picture until setContentSize sets _ownSize, after which loading a
// picture no longer resizes the button.
Button* Button::create() {
    return createWithInit(new (std::nothrow) Button());
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureSource source) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled, source);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    _normal = Sprite::create();
    _pressed = Sprite::create();
    _disabled = Sprite::create();
    if (!_normal || !_pressed || !_disabled) return false;
    // Order -1 puts the pictures behind the title, which is added at 1, and behind children added
    // at 0.
    for (Sprite* picture : {_normal, _pressed, _disabled}) Widget::addChild(picture, -1);
    updateLook();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureSource source) {
    loadTextureNormal(normal, source);
    loadTexturePressed(pressed, source);
    loadTextureDisabled(disabled, source);
}

void Button::loadTextureNormal(const std::string& name, TextureSource source) {
    detail::showPicture(_normal, name, source);
    // The qualified call skips this class's override, which would set _ownSize and stop later
    // normal pictures from resizing the button.
    if (!_ownSize) Widget::setContentSize(_normal->getContentSize());
    layoutParts();
}

void Button::loadTexturePressed(const std::string& name, TextureSource source) {
    _hasPressed = detail::showPicture(_pressed, name, source);
    layoutParts();
}

void Button::loadTextureDisabled(const std::string& name, TextureSource source) {
    _hasDisabled = detail::showPicture(_disabled, name, source);
    layoutParts();
}

void Button::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (!_normal) return;  // during init
    _ownSize = true;
    layoutParts();
}

// The label is built from the stored font, size and colour, so the title setters store their value
// first and then call this. Returns null when the label cannot be created; callers check for that.
Label* Button::ensureTitle() {
    if (!_title) {
        _title = Label::createWithTTF("", _titleFont.empty() ? FontCache::kDefaultFontPath : _titleFont,
                                      _titleFontSize, Size::ZERO, TextAlign::Center, TextVAlign::Center);
        if (!_title) return nullptr;
        _title->setColor(_titleColor);
        Widget::addChild(_title, 1);
        layoutParts();
    }
    return _title;
}

void Button::setTitleText(const std::string& text) {
    if (Label* title = ensureTitle()) title->setString(text);
}

std::string Button::getTitleText() const {
    return _title ? _title->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontPath) {
    _titleFont = fontPath;
    if (Label* title = ensureTitle())
        title->setFontPath(fontPath.empty() ? FontCache::kDefaultFontPath : fontPath);
}

void Button::setTitleFontSize(float sizePoints) {
    // Zero, negative and NaN sizes fail the comparison and fall back to 24.
    _titleFontSize = sizePoints > 0 ? sizePoints : kDefaultTitleFontSize;
    if (Label* title = ensureTitle()) title->setFontSize(_titleFontSize);
}

void Button::setTitleColor(Color3B color) {
    _titleColor = color;
    if (Label* title = ensureTitle()) title->setColor(color);
}

void Button::layoutParts() {
    for (Sprite* picture : {_normal, _pressed, _disabled}) detail::fitToBox(picture, _contentSize);
    if (_title) _title->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

Sprite* Button::getShownRenderer() const {
    if (_pressed->isVisible()) return _pressed;
    if (_disabled->isVisible()) return _disabled;
    return _normal;
}

void Button::updateLook() {
    bool disabledLook = !isBright();
    // The disabled look wins over a press, so at most one of the two extra sprites is chosen.
    bool pressedLook = !disabledLook && isHighlighted();
    _disabled->setVisible(disabledLook && _hasDisabled);
    _pressed->setVisible(pressedLook && _hasPressed);
    // The normal sprite fills in whenever neither other one shows. For example, pressed with
    // _hasPressed false leaves _pressed hidden and _normal visible in white.
    _normal->setVisible(!_disabled->isVisible() && !_pressed->isVisible());
    // Greyed when disabled without a picture of its own.
    _normal->setColor(disabledLook && !_hasDisabled ? Color3B::GRAY : Color3B::WHITE);
}

}  // namespace engine
