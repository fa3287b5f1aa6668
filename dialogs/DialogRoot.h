// dialogs/DialogRoot.h: how every dialog adds its 1280 x 720 layout root to itself and starts the layout's
// timelines.
#pragma once

#include <string>

namespace engine {
class Node;
}

/// Adds a dialog's layout root (laid out on the 1280 x 720 design) as a child of the dialog so that it stays
/// centred and undistorted on a screen of another aspect ratio: on a taller screen its y becomes
/// (1 - 1 / rate) x 360, on a wider one its x becomes (1 - rate) x 640 (rate: pro::ScaledLayer::_rateYX), and
/// it is scaled as pro::ScaleMode::Fit asks. Nothing happens for a null dialog or root.
void addRootChild(engine::Node* dialog, engine::Node* root);

/// Runs a fresh timeline of `layoutFile` on `root`, from frame 0 and looped; nothing when the file gives none.
void playLayoutLooped(engine::Node* root, const std::string& layoutFile);

/// A nested layout's own timeline runs on its node as the action tagged with the node's tag; it is started
/// over from frame 0 and looped. Nothing for a null node or one without such a timeline.
void restartOwnTimeline(engine::Node* node);
