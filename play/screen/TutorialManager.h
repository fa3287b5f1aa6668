// play/screen/TutorialManager.h: TutorialManager, the holder of the tutorial step on screen.
#pragma once

#include "engine/scene/WatchedNodePtr.h"

class TutorialDialog;

/// The tutorial step on screen: its show callback stores it, its close callback clears it. The pointer also
/// reads none once the step is destroyed without closing (its level screen replaced under it), and a new
/// level screen clears it when it is built.
class TutorialManager {
public:
    static engine::WatchedNodePtr<TutorialDialog> _curDlg;
};
