// play/screen/TutorialDialog.cpp: building a tutorial step (dark layer with holes, text panel) and its input rules.
#include "play/screen/TutorialDialog.h"

#include <new>

#include "dialogs/DialogRoot.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "match/TutorialInfo.h"
#include "play/board/MatchGameLayer.h"
#include "play/screen/TutorialManager.h"

namespace {

constexpr const char* kLogTag = "tutorial";

/// The world size of a level cell: the distances to the centres of its right and lower neighbours, so the
/// hole matches the cell however the board layer is scaled on screen.
engine::Size cellWorldSize(const MatchGameLayer& layer, const pro::IntVec2& cell, engine::Vec2 centre) {
    const engine::Vec2 right = layer.getCellWorldPos(pro::IntVec2(cell.x, cell.y + 1));
    const engine::Vec2 below = layer.getCellWorldPos(pro::IntVec2(cell.x + 1, cell.y));
    return engine::Size(right.distance(centre), below.distance(centre));
}

}  // namespace

TutorialDialog* TutorialDialog::create() {
    TutorialDialog* dialog = engine::createWithInit(new (std::nothrow) TutorialDialog());
    if (dialog) pro::Localization::getInstance()->registerLocalized(dialog);
    return dialog;
}

TutorialDialog::~TutorialDialog() {
    // A step destroyed without its close (its screen replaced under it) must not stay "on screen".
    if (TutorialManager::_curDlg.get() == this) TutorialManager::_curDlg = nullptr;
    pro::Localization::unregisterLocalized(this);
}

bool TutorialDialog::initWithInfo(const TutorialInfo* step, MatchGameLayer* layer) {
    if (_maskLayer) {
        engine::Log::warning(kLogTag, "a tutorial step is built once only");
        return false;
    }
    initWithMask(false, kDefaultMaskColor);
    _info = step;
    _layer = layer;
    // A step closed before its show has ended never becomes the step on screen.
    _showCallback = [this] {
        if (!isClosing()) TutorialManager::_curDlg = this;
    };
    // Only this step is let go: a later step already on screen stays there.
    _closeCallback = [this] {
        if (TutorialManager::_curDlg.get() == this) TutorialManager::_curDlg = nullptr;
    };
    if (!step) engine::Log::warning(kLogTag, "no tutorial step to show: the dark screen closes on a tap");

    buildHoles();
    buildPanel();
    onLanguageChanged();
    return step != nullptr;
}

void TutorialDialog::buildHoles() {
    _holes.clear();
    engine::Node* stencil = engine::Node::create();
    if (_info && !_info->cells.empty() && !_layer) {
        engine::Log::warning(kLogTag, "a tutorial step with cells needs the board layer to place its holes");
    }
    if (_info && _layer) {
        for (const pro::IntVec2& cell : _info->cells) {
            const engine::Vec2 centre = _layer->getCellWorldPos(cell);
            const engine::Size size = cellWorldSize(*_layer, cell, centre);
            engine::Sprite* hole = engine::Sprite::createWithSpriteFrameName(kHoleFrame);
            hole->setPosition(centre);
            hole->setScale(size.width / kHoleArtSize, size.height / kHoleArtSize);
            stencil->addChild(hole);
            // The cell's own rectangle, which is the hole picture's box; it still lets the scripted move
            // through when the picture is missing.
            if (isMoveStep()) {
                _holes.add(engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width,
                                        size.height));
            }
        }
    }

    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(kStencilAlphaThreshold);
    engine::Size window = engine::Director::instance().getWinSize();
    if (window.isEmpty()) window = getContentSize();  // before the window view exists: the design size
    clip->addChild(
        engine::LayerColor::create(engine::Color4B(0, 0, 0, kDarkAlpha), window.width, window.height));
    addChild(clip, kDarkZOrder);
}

void TutorialDialog::buildPanel() {
    engine::Node* root = engine::LayoutReader::createNode(kLayoutFile);
    if (!root) return;  // logged by the reader: the step shows its dark screen and holes only
    addRootChild(this, root);
    if (engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile)) {
        timeline->gotoFrameAndPlay(0, true);
        root->runAction(timeline);
    }

    engine::Node* panel = root->findByName("label_bg");
    if (!panel) {
        engine::Log::warning(kLogTag, "%s has no \"label_bg\": the step's text is not shown", kLayoutFile);
        return;
    }
    const bool hasText = _info && !_info->text.empty();
    panel->setVisible(hasText);
    if (!hasText) return;

    if (_info->panelPos != 1) {
        if (engine::Node* anchor = root->findByName("anchor_bottom"); anchor && anchor->getParent()) {
            const engine::Vec2 world = anchor->getParent()->convertToWorldSpace(anchor->getPosition());
            panel->setPosition(panel->getParent()->convertToNodeSpace(world));
        }
    }
    _label = panel->findByName<engine::Text>("label");
    if (engine::Node* sign = panel->findByName("img_continue")) sign->setVisible(closesOnTap());
}

void TutorialDialog::onLanguageChanged() {
    if (_info && _label) _label->setString(_info->text);
}

bool TutorialDialog::isMoveStep() const {
    return _info && _info->type == 1;
}

bool TutorialDialog::closesOnTap() const {
    return !isMoveStep() || _holes.empty();
}

// --- input ---------------------------------------------------------------------------------------

void TutorialDialog::onEnterTransitionDidFinish() {
    // The layer's own hook, not the popup's: the popup's listeners would claim and swallow every touch.
    engine::Layer::onEnterTransitionDidFinish();
    if (!_keyListener) {
        _keyListener = engine::EventListenerKeyboard::create();
        _keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
            onKeyReleased(code, event);
        };
        _touchListener = engine::EventListenerTouchOneByOne::create();
        _touchListener->setSwallowTouches(false);
        _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return onTouchBegan(touch, event);
        };
    }
    engine::EventDispatcher& dispatcher = engine::EventDispatcher::instance();
    if (!_keyListener->isRegistered())
        dispatcher.addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
    if (!_touchListener->isRegistered()) {
        dispatcher.addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
    }
}

void TutorialDialog::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    event->stopPropagation();
    if (isClosing() || !engine::isBackKey(code) || !closesOnTap()) return;
    _closedByBackKey = true;
    close();
}

bool TutorialDialog::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // A closing step is gone by the next frame (it has no close animation): the board hears the touch.
    if (isClosing()) return false;
    if (closesOnTap()) {
        event->stopPropagation();
        close();
        return false;
    }
    const engine::Vec2 location = touch->getLocation();
    for (const engine::Rect& hole : _holes) {
        if (hole.containsPoint(location)) return false;
    }
    event->stopPropagation();
    return false;
}
