// engine/ui/CheckBox.h: a two-state widget: a background and a cross shown while selected.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A click toggles the selected state, then reports it to the event listener, then fires the click
/// listener. setSelected in code reports nothing. Disabled, it ignores touches and shows greyed. Its
/// content size is the background picture's.
class CheckBox : public Widget {
public:
    enum class EventType { Selected, Unselected };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    /// Autoreleased; touch enabled, not selected.
    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureSource source = TextureSource::File);

    void loadTextures(const std::string& background, const std::string& cross,
                      TextureSource source = TextureSource::File);
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    const char* kindName() const override { return "CheckBox"; }

protected:
    CheckBox() = default;
    bool init() override;
    void onClicked() override;
    void onBrightChanged() override;
    template <typename T, typename... Args>
    friend T* createWithInit(T* object, Args&&... args);

private:
    Sprite* _background = nullptr;  // children
    Sprite* _cross = nullptr;
    bool _selected = false;
    EventCallback _eventCallback;
};

}  // namespace engine
