// engine/ui/Panel.h: a widget container with an optional background colour and optional clipping.
#pragma once

#include <optional>

#include "engine/ui/Widget.h"

namespace engine {

/// A plain container widget (the layout files' "Panel"), anchored at its bottom-left corner by default.
/// It is not touch enabled by default; with
/// setTouchEnabled(true) it claims touches on its box and fires clicks like any widget. With clipping on,
/// its children are drawn only inside its content box (a stencil) and cannot be touched outside it.
class Panel : public Widget {
public:
    /// Autoreleased.
    static Panel* create();

    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }
    bool isClippingChildren() const override { return _clipping; }

    /// A solid colour filling the content box behind the children; none by default.
    void setBackgroundColor(Color4B color) { _backgroundColor = color; }
    void removeBackgroundColor() { _backgroundColor.reset(); }
    const std::optional<Color4B>& getBackgroundColor() const { return _backgroundColor; }

    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* kindName() const override { return "Panel"; }

protected:
    Panel() = default;
    template <typename T, typename... Args>
    friend T* createWithInit(T* object, Args&&... args);
    bool init() override;

private:
    bool _clipping = false;
    std::optional<Color4B> _backgroundColor;
};

}  // namespace engine
