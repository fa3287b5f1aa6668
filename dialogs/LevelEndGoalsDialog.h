// dialogs/LevelEndGoalsDialog.h: the banner announcing that the level's goals are met, shown before bonus
// time.
#pragma once

#include <cstdint>

#include "framework/Localization.h"
#include "framework/Popup.h"

class Level;

/// Shows its layout's text on the band of the level's mode and closes itself 1 s after its show animation
/// ended. A language listener for as long as it lives; the text is the layout's own, so a language change
/// leaves it as it is.
class LevelEndGoalsDialog : public pro::Popup, public pro::ILocalized {
public:
    static constexpr const char* kLayoutFile = "scene/EndGoalsDlg.csb";
    static constexpr uint8_t kMaskAlpha = 60;

    /// Autoreleased and registered with pro::Localization, not yet built; nullptr when set-up fails.
    static LevelEndGoalsDialog* create();

    /// Builds the banner for the level (mask, automatic close, layout, animations, band of its mode).
    virtual void initWithLevel(Level* level);
    void onLanguageChanged() override;

    ~LevelEndGoalsDialog() override;

protected:
    LevelEndGoalsDialog() = default;
    template <typename T, typename... Args>
    friend T* engine::createWithInit(T* object, Args&&... args);
};
