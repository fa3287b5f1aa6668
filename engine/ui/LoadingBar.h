// engine/ui/LoadingBar.h: a progress bar that shows a part of its picture by percent.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

/// Shows the left part (direction Left) or the right part (direction Right) of its picture: percent / 100
/// of its width, clipped, not squeezed. Percent is kept within 0..100. Its content size follows the
/// picture until setContentSize gives it one (the picture is then stretched to it).
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    /// Autoreleased; empty, at 100 percent.
    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, TextureSource source = TextureSource::File,
                              float percent = 100);

    void loadTexture(const std::string& name, TextureSource source = TextureSource::File);
    /// Clamped to 0..100; a value that is not a number counts as 0.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    /// The sprite drawing the shown part.
    Sprite* getRenderer() const { return _bar; }

    void setContentSize(Size size) override;
    const char* kindName() const override { return "LoadingBar"; }

protected:
    LoadingBar() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* createWithInit(T* object, Args&&... args);

private:
    void updateBar();

    Sprite* _bar = nullptr;      // a child
    RefPtr<SpriteFrame> _frame;  // the whole picture
    float _percent = 100;
    Direction _direction = Direction::Left;
    bool _ownSize = false;
};

}  // namespace engine
