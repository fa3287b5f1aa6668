// home/DesignPaperLayer.h: the blueprint view: the room's plan over the whole screen for 3 s.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Button;
class Scene;
class Sprite;
}  // namespace engine

/// A scene of its own, pushed over the room screen. It shows the blueprint of the room on the room screen,
/// takes every touch, and after 3 s pops itself; when the story asked for it, the story goes on.
class DesignPaperLayer : public engine::Layer {
public:
    static constexpr const char* kBlueprintFormat = "Dwellcraft/images/room_images/%s/blueprint%s";
    static constexpr const char* kBlueprintExt = ".jpg";
    static constexpr const char* kScrollPicture = "Dwellcraft/images/other_ui/paper_scroll";
    static constexpr float kShowSeconds = 3;
    static constexpr float kScrollSpeed = 700;  ///< points per second

    /// A new scene holding a new blueprint view; `resumeStory` makes its end move the story on.
    static engine::Scene* scene(bool resumeStory);
    static DesignPaperLayer* create();  ///< autoreleased; nullptr when set-up fails
    const char* kindName() const override { return "DesignPaperLayer"; }

    /// Loads the blueprint of room `roomIndex` and schedules the end of the view.
    void setRoomIndex(int roomIndex);
    /// The scroll animation (nothing starts it in this build).
    void show(bool resumeStory);
    void OnTick(float dt);

    void setResumeStory(bool resume) { _resumeStory = resume; }
    bool isResumeStory() const { return _resumeStory; }
    engine::Sprite* getBlueprint() const { return _blueprint.get(); }
    engine::Rect getPictureRect() const { return _pictureRect; }

protected:
    DesignPaperLayer() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

private:
    void onBlueprintTimeout();
    void resumeStoryIfAsked();

    engine::RefPtr<engine::Sprite> _blueprint;
    engine::RefPtr<engine::Sprite> _scroll;
    engine::RefPtr<engine::Button> _touchBlocker;
    engine::Rect _pictureRect;
    bool _isOpening = false;
    bool _resumeStory = false;
};
