// engine/ui/Text.cpp: text widgets: the label they hold and their size.
#include "engine/ui/Text.h"

#include "engine/assets/FontCache.h"

namespace engine {

namespace {
// An empty path maps to one string kept for the program's life, so the returned reference stays
// valid there; otherwise the reference is the caller's own argument and lives only as long as
// that.
const std::string& fontOrDefault(const std::string& fontPath) {
    static const std::string kDefault = FontCache::kDefaultFontPath;
    return fontPath.empty() ? kDefault : fontPath;
}
}  // namespace

Text* Text::create() {
    return createWithInit(new (std::nothrow) Text());
}

Text* Text::create(const std::string& text, const std::string& fontPath, float fontSizePoints) {
    Text* widget = create();
    if (!widget) return nullptr;
    // Each setter refits the widget, so the size is right after the last one, whatever their
    // order.
    widget->setFontName(fontPath);
    widget->setFontSize(fontSizePoints);
    widget->setString(text);
    return widget;
}

Text* Text::createWithBMFont(const std::string& text, const std::string& fntPath) {
    Text* widget = create();
    if (!widget) return nullptr;
    widget->setBMFontFilePath(fntPath);
    widget->setString(text);
    return widget;
}

bool Text::init() {
    if (!Widget::init()) return false;
    // Every setter and getter uses the label without a null check, so init fails when it cannot be
    // made.
    _label = Label::createWithTTF("", FontCache::kDefaultFontPath, kDefaultFontSize);
    if (!_label) return false;
    Widget::addChild(_label);
    fitLabel();
    return true;
}

// Called after each change that can alter the label's size. The widget copies that size first,
// because the centre is computed from it: a 100 by 40 label makes the widget 100 by 40 and sits at
// (50, 20).
void Text::fitLabel() {
    Widget::setContentSize(_label->getContentSize());
    _label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _label->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    fitLabel();
}

void Text::setFontName(const std::string& fontPath) {
    _label->setFontPath(fontOrDefault(fontPath));
    fitLabel();
}

void Text::setFontSize(float sizePoints) {
    // Zero and negative sizes fall back to the default, 24.
    _label->setFontSize(sizePoints > 0 ? sizePoints : kDefaultFontSize);
    fitLabel();
}

void Text::setBMFontFilePath(const std::string& fntPath) {
    _label->setBMFontFilePath(fntPath);
    fitLabel();
}

void Text::setTextAreaSize(Size size) {
    _label->setDimensions(size.width, size.height);
    fitLabel();
}

// The two alignment setters do not refit the widget, unlike the setters that change text, font,
// area or outline.
void Text::setTextHorizontalAlignment(TextAlign align) {
    _label->setHorizontalAlignment(align);
}
void Text::setTextVerticalAlignment(TextVAlign align) {
    _label->setVerticalAlignment(align);
}

void Text::enableOutline(Color4B color, float widthPoints) {
    _label->enableOutline(color, widthPoints);
    fitLabel();
}

void Text::disableOutline() {
    _label->disableOutline();
    fitLabel();
}

}  // namespace engine
