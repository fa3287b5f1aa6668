// dialogs/MapDialog.h: MapDialog, the level map's chapter navigator: one entry per 15 levels with its
// landmark, its last level and the stars won in it; a reached chapter scrolls the map there.
#pragma once

#include "framework/Popup.h"

namespace engine {
class Node;
}

/// Slides in from the right over the level map (z-order 3) and closes on the back key, a touch outside its
/// list and "btn_close". A chapter still ahead of the player cannot be tapped and shows 0 stars; a partial
/// last chapter has its entry too.
class MapDialog : public pro::Popup {
public:
    static constexpr const char* kLayoutFile = "scene/MapDlgNew.csb";
    static constexpr const char* kEntryFile = "scene/MapNavNode.csb";
    static constexpr const char* kFontFile = "fonts/fnt_common.fnt";
    static constexpr int kLevelsPerChapter = 15;
    static constexpr float kEntryHeight = 220;
    static constexpr float kListWidth = 450;
    static constexpr float kListHeight = 720;
    static constexpr float kSlideSeconds = 0.15f;

    /// Autoreleased and built; nullptr when set-up fails.
    static MapDialog* create();
    /// Chapters of `levelCount` levels, a partial last one counted.
    static int chapterCount(int levelCount);
    /// Where the list opens for the player's top level: 100 - ((top / 15 - 1) / (chapters + 1)) x 100,
    /// held to 0..100 (100 shows the bottom, the first chapters).
    static float scrollPercent(int topLevel, int chapters);
    const char* kindName() const override { return "MapDialog"; }

protected:
    MapDialog() = default;
    bool init() override;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);

    void onBeforeShow() override;
    engine::FiniteTimeAction* getDefaultShowAction() override;
    engine::FiniteTimeAction* getDefaultCloseAction() override;

private:
    void addBackground(engine::Node* list, int chapters);
    void addChapter(engine::Node* list, int chapter, int levelCount);
    void openChapter(int firstLevel);
};
