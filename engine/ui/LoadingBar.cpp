// engine/ui/LoadingBar.cpp: the shown part of a loading bar's picture.
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/detail/Picture.h"

namespace engine {

// Draws a percentage of a picture by cutting the sprite's texture rectangle instead of scaling it
// down. The setters and loadTexture store their value and then call updateBar, which rebuilds
// rectangle, scale, anchor and position from the whole frame kept in _frame. Nothing is shown
// without a frame or at 0 percent.
LoadingBar* LoadingBar::create() {
    return createWithInit(new (std::nothrow) LoadingBar());
}

LoadingBar* LoadingBar::create(const std::string& name, TextureSource source, float percent) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(name, source);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    _bar = Sprite::create();
    if (!_bar) return false;
    Widget::addChild(_bar, -1);
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureSource source) {
    detail::showPicture(_bar, name, source);
    _frame = _bar->getSpriteFrame();
    if (!_ownSize) Widget::setContentSize(_frame ? _frame->originalSize() : Size::ZERO);
    updateBar();
}

void LoadingBar::setPercent(float percent) {
    // Clamping alone would let NaN through, since its comparisons are false.
    _percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.f, 100.f);
    updateBar();
}

void LoadingBar::setDirection(Direction direction) {
    _direction = direction;
    updateBar();
}

void LoadingBar::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (!_bar) return;  // during init
    _ownSize = true;
    updateBar();
}

void LoadingBar::updateBar() {
    if (!_frame || _percent <= 0) {
        _bar->setVisible(false);
        return;
    }
    // The shown part is a narrower rectangle of the same texture, pinned to the bar's start edge.
    const Rect& whole = _frame->rect();
    float shown = whole.size.width * _percent / 100;
    // For a rectangle starting at x 10 and 200 wide, 25 percent gives shown = 50; Left starts at
    // 10, Right at 210 - 50 = 160.
    float left = _direction == Direction::Left ? whole.origin.x : whole.getMaxX() - shown;
    _bar->setSpriteFrame(_frame.get());
    _bar->setTextureRect(Rect(left, whole.origin.y, shown, whole.size.height));
    _bar->setVisible(true);
    Size picture = _frame->originalSize();
    // The scale comes from the whole picture, not the shown part: a 200-wide picture in a 400-wide
    // bar scales by 2 at any percent. A zero-sized picture keeps scale 1, avoiding a division by
    // zero.
    float scaleX = picture.width > 0 ? _contentSize.width / picture.width : 1;
    float scaleY = picture.height > 0 ? _contentSize.height / picture.height : 1;
    _bar->setScale(scaleX, scaleY);
    bool fromLeft = _direction == Direction::Left;
    // Anchoring at the start edge keeps that edge still while the width changes with the percent.
    _bar->setAnchorPoint(Vec2(fromLeft ? 0.f : 1.f, 0.5f));
    _bar->setPosition(fromLeft ? 0 : _contentSize.width, _contentSize.height / 2);
}

}  // namespace engine
