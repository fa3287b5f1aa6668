// framework/CsbButton.cpp: building the downloaded animated tile and its click.
#include "framework/CsbButton.h"

#include <algorithm>
#include <new>

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/ClippingNode.h"
#include "engine/ui/Button.h"
#include "framework/ScaledLayer.h"

namespace {
constexpr const char* kTag = "csb-button";

/// Adds the writable folder to the search paths once (downloaded layouts name their pictures relative to it).
void addWritableSearchPath(const std::string& writable) {
    engine::FileSystem& files = engine::FileSystem::instance();
    // Compared without trailing slashes, so "/data/app/" is looked up as "/data/app"; a lone "/"
    // is kept. The path is added in its given form.
    std::string bare = writable;
    while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
    const auto& paths = files.searchPaths();
    if (std::find(paths.begin(), paths.end(), bare) == paths.end()) files.addSearchPath(writable);
}

/// Height-fitted on screens at most as tall as the design proportions, width-fitted on taller ones.
float tileScale(engine::Size content, engine::Size size) {
    // Must run before _rateYX is read. For content of 200 by 100 and a size of 100 by 100, a rate
    // of 1 gives 100 / 100 = 1, and a rate of 1.2 gives 100 / 200 = 0.5. A rate of zero or less
    // counts as 1, and a zero content side gives scale 1.
    pro::ScaledLayer::initValues();
    float rate = pro::ScaledLayer::_rateYX > 0 ? pro::ScaledLayer::_rateYX : 1;
    if (rate <= 1) return content.height != 0 ? size.height / content.height : 1;
    return content.width != 0 ? size.width / content.width : 1;
}
}  // namespace

CsbButton* CsbButton::create() {
    return engine::createWithInit(new (std::nothrow) CsbButton());
}

CsbButton* CsbButton::createWithCsb(const std::string& folder, engine::Size size) {
    auto* button = new (std::nothrow) CsbButton();
    // The && keeps a failed allocation from being used. The tile is built while the arguments are
    // evaluated, so createWithInit receives only the outcome.
    return engine::createWithInit(button, button && button->initWithCsb(folder, size));
}

bool CsbButton::isSafeFolderName(const std::string& folder) {
    // The empty test comes first because front() needs a character. "tile_01" passes; "a/b", "/a"
    // and ".." do not, and neither does "a..b", as two dots are refused anywhere in the name.
    return !folder.empty() && folder.front() != '/' && folder.find('/') == std::string::npos &&
           folder.find('\\') == std::string::npos && folder.find("..") == std::string::npos;
}

bool CsbButton::initWithCsb(const std::string& folder, engine::Size size) {
    // Checked before the name becomes part of a path, so a refused name causes no file access.
    if (!isSafeFolderName(folder)) {
        engine::Log::error(kTag,
                           "refused the folder name \"%s\": only a plain folder inside the writable folder",
                           folder.c_str());
        return false;
    }
    if (!init()) return false;
    const std::string writable = engine::FileSystem::instance().writablePath();
    addWritableSearchPath(writable);

    const std::string path = writable + folder + "/index.csb";
    engine::Node* layout = engine::LayoutReader::createNode(path);
    if (!layout) return false;  // the reader logged the file
    // The timeline is optional: without one the tile is still built and simply does not move. When
    // there is one, it starts at frame 0 and loops.
    if (engine::Timeline* timeline = engine::LayoutReader::createTimeline(path)) {
        timeline->gotoFrameAndPlay(0, true);
        layout->runAction(timeline);
    }
    engine::Node* root = layout->getChildByName("rootNode");
    if (!root) {
        engine::Log::error(kTag, "%s has no node \"rootNode\"", path.c_str());
        return false;
    }
    // One factor serves both axes, which keeps the proportions, and the button below gets the same
    // factor so that the mask scales along with the art.
    float scale = tileScale(root->getContentSize(), size);
    root->setScale(scale);
    root->setPosition(0, 0);
    layout->setName("GifNode");

    engine::Button* button =
        engine::Button::create(kButtonFrame, kButtonFrame, kButtonFrame, engine::TextureSource::Frame);
    if (!button) return false;
    button->setScale(scale);
    button->setPosition(0, 0);
    button->setName("Button");
    // The callback is looked up at click time, so it can be set or replaced after the tile is
    // built. The lambda holds a plain pointer to the tile, whose child the button is.
    button->addClickEventListener([this](engine::Ref*) {
        if (_callback) _callback(_customProperty);
    });
    addChild(button);

    // The button has two roles: as a child of the tile it takes the clicks, and as the stencil it
    // bounds where the layout shows.
    engine::ClippingNode* clip = engine::ClippingNode::create(button);
    if (!clip) return false;
    // Not inverted, so the layout shows inside the button's shape rather than around it.
    clip->setInverted(false);
    clip->setPosition(0, 0);
    clip->addChild(layout);
    addChild(clip);
    return true;
}
