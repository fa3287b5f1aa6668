// dialogs/LevelEndGoalsDialog.cpp: building the end banner; its language listener.
#include "dialogs/LevelEndGoalsDialog.h"

#include <new>

#include "dialogs/LevelStartGoalsDialog.h"

LevelEndGoalsDialog* LevelEndGoalsDialog::create() {
    LevelEndGoalsDialog* dialog = engine::createWithInit(new (std::nothrow) LevelEndGoalsDialog());
    if (dialog) pro::Localization::getInstance()->registerLocalized(dialog);
    return dialog;
}

LevelEndGoalsDialog::~LevelEndGoalsDialog() {
    pro::Localization::unregisterLocalized(this);
}

void LevelEndGoalsDialog::initWithLevel(Level* level) {
    goal_banner::build(this, level, kLayoutFile, kMaskAlpha);
    onLanguageChanged();
}

void LevelEndGoalsDialog::onLanguageChanged() {
    // "lbl_text" keeps the layout's own text in every language.
}
