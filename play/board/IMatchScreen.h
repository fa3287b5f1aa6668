// play/board/IMatchScreen.h: what the board layer asks of the level screen it stands on (showing dialogs, the
// fly layer, the goal icons), so the layer can be built and played on a plain scene in tests.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace pro {
class Popup;
}

class MatchGameLayer;
struct TutorialInfo;

class IMatchScreen {
public:
    virtual ~IMatchScreen() = default;

    /// Shows a dialog over the level (z-order 5 of the level screen) with its own show animation; a null
    /// dialog is ignored.
    virtual void showPopup(pro::Popup* popup) = 0;
    /// The plain layer above the board and the bars on which pieces fly to the goals; none without one.
    virtual engine::Node* getFlyLayer() = 0;
    /// World position of goal `goalIndex`'s icon on the target bar.
    virtual engine::Vec2 getTargetWorldPosition(int goalIndex) = 0;
    /// Shows tutorial step `step` of `layer` over the board; a screen without a tutorial overlay shows none.
    virtual void showTutorialStep(const TutorialInfo* step, MatchGameLayer* layer) {}
    /// Closes the tutorial step on screen, if any.
    virtual void hideTutorialStep() {}
};
