// play/screen/TutorialManager.cpp: the tutorial step on screen.
#include "play/screen/TutorialManager.h"

engine::WatchedNodePtr<TutorialDialog> TutorialManager::_curDlg;
