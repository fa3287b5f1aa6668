// dialogs/LevelStartGoalsDialog.cpp: building the start banner, and the steps both goal banners share.
#include "dialogs/LevelStartGoalsDialog.h"

#include <algorithm>
#include <new>
#include <string>

#include "dialogs/DialogRoot.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "match/Level.h"
#include "match/TargetIcons.h"

namespace goal_banner {

namespace {

void setVisible(engine::Node* root, const std::string& name, bool visible) {
    if (engine::Node* node = root->findByName(name)) node->setVisible(visible);
}

}  // namespace

engine::Node* build(pro::Popup* banner, const Level* level, const char* layoutFile, uint8_t maskAlpha) {
    banner->initWithMask(true, engine::Color4B(0, 0, 0, maskAlpha));
    banner->_autoClose = true;
    banner->_autoCloseTime = kAutoCloseSeconds;

    engine::Node* root = engine::LayoutReader::createNode(layoutFile);
    if (!root) return nullptr;
    addRootChild(banner, root);
    banner->_showCallback = [root, file = std::string(layoutFile)] { playLayoutLooped(root, file); };
    restartOwnTimeline(root->findByName("anim_win"));
    if (level) {
        setVisible(root, "bg_normal", level->mode == 0);
        setVisible(root, "bg_hard", level->mode == 1);
    }
    return root;
}

}  // namespace goal_banner

LevelStartGoalsDialog* LevelStartGoalsDialog::create() {
    return engine::createWithInit(new (std::nothrow) LevelStartGoalsDialog());
}

void LevelStartGoalsDialog::initWithLevel(Level* level) {
    engine::Node* root = goal_banner::build(this, level, kLayoutFile, kMaskAlpha);
    if (!root || !level) return;
    // The counts are the level file's, not the running level's.
    const LevelInfo& info = *level;
    const int goals = std::clamp(info.targetCount, 0, LevelInfo::kMaxTargets);
    for (int i = 0; i < goals; ++i) {
        engine::Node* node = root->findByName("target" + std::to_string(goals == 2 ? i + 1 : i));
        if (!node) continue;
        node->setVisible(true);
        if (auto* icon = dynamic_cast<engine::Sprite*>(node)) {
            // The icon takes the place and size the layout gave the node.
            const engine::Size noted = pro::Util::getRealSize(icon);
            const std::string frame = getTargetSpriteFrameName(info.targets[i].code);
            if (!frame.empty()) icon->setSpriteFrame(frame);
            const engine::Size size = icon->getContentSize();
            // An icon that could not be shown (size 0) keeps its scale rather than dividing by zero.
            if (size.width > 0 && size.height > 0)
                icon->setScale(noted.width / size.width, noted.height / size.height);
        }
        if (auto* count = node->findByName<engine::Text>("count")) {
            count->setString(pro::Util::getString(info.targets[i].remaining));
        }
    }
}
