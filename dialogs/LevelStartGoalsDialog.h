// dialogs/LevelStartGoalsDialog.h: the banner with the level's goals, shown when the intro pan is over; the
// steps both goal banners share.
#pragma once

#include <cstdint>

#include "framework/Popup.h"

namespace engine {
class Node;
}

class Level;

/// Shows the goals of the level file (icons and counts) on the normal or hard band, then closes itself 1 s
/// after its show animation ended. Its only result is the close callback its caller sets.
class LevelStartGoalsDialog : public pro::Popup {
public:
    static constexpr const char* kLayoutFile = "scene/StartGoalsDlg.csb";
    static constexpr uint8_t kMaskAlpha = 190;

    /// Autoreleased, not yet built (initWithLevel builds it); nullptr when set-up fails.
    static LevelStartGoalsDialog* create();

    /// Builds the banner for the level: mask, automatic close, the layout, its looping animations, the band
    /// of the level's mode and one icon with its count per goal ("target0" for one goal, "target1" and
    /// "target2" for two). A null level leaves out the band and the goals; layout nodes that are missing
    /// are skipped.
    virtual void initWithLevel(Level* level);

protected:
    LevelStartGoalsDialog() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);
};

namespace goal_banner {

constexpr float kAutoCloseSeconds = 1.0f;

/// The steps both banners share: the mask (black at `maskAlpha`), the automatic close 1 s after the show
/// animation, the layout's root placed for the screen's proportions, its timeline looping from frame 0 once
/// the banner is shown, "anim_win"'s own timeline restarted in a loop, and the band of the level's mode
/// ("bg_normal" for mode 0, "bg_hard" for mode 1). Returns the layout root, nullptr when the file does not
/// load (the banner then shows only its mask, and still closes by itself).
engine::Node* build(pro::Popup* banner, const Level* level, const char* layoutFile, uint8_t maskAlpha);

}  // namespace goal_banner
