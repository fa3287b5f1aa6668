// engine/ui/ImageView.cpp: loading and fitting the picture of an image view.
#include "engine/ui/ImageView.h"

#include "engine/ui/detail/Picture.h"

namespace engine {

// Shows one sprite as a widget. Until a size is set from outside, loadTexture resizes the widget
// to the picture; afterwards each new picture is fitted to the kept size.
ImageView* ImageView::create() {
    return createWithInit(new (std::nothrow) ImageView());
}

ImageView* ImageView::create(const std::string& name, TextureSource source) {
    ImageView* view = create();
    if (view) view->loadTexture(name, source);
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    _image = Sprite::create();
    if (!_image) return false;
    Widget::addChild(_image, -1);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureSource source) {
    _textureName = name;
    detail::showPicture(_image, name, source);
    // Calls the base directly, because the override would mark the size as set by the user and
    // later pictures would no longer change it.
    if (!_ownSize) Widget::setContentSize(_image->getContentSize());
    detail::fitToBox(_image, _contentSize);
}

void ImageView::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (!_image) return;  // during init
    _ownSize = true;
    detail::fitToBox(_image, size);
}

}  // namespace engine
