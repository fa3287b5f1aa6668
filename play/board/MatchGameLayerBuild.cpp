// play/board/MatchGameLayerBuild.cpp: building a level on the board layer: the board model by BoardBuilder
// (boards, cells, portal links, initial pieces, piece links, shutter chains), the cell decorations and the
// shutter boxes.
#include "play/board/MatchGameLayer.h"

#include "dialogs/CompleteLevelDialog.h"
#include "dialogs/LevelEndGoalsDialog.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "framework/Util.h"
#include "match/Board.h"
#include "match/BoardBuilder.h"
#include "match/BoardGeometry.h"
#include "match/Cell.h"
#include "match/Level.h"
#include "pieces/BorderSprite.h"
#include "pieces/CandySprite.h"

const std::array<const char*, 13> gszConveyerBgElems{
    "",
    "elems/conveyer_l2r.csb",
    "elems/conveyer_l2r.csb",
    "elems/conveyer_l2r.csb",
    "elems/conveyer_l2r.csb",
    "elems/conveyer_ccw.csb",
    "elems/conveyer_ccw.csb",
    "elems/conveyer_ccw.csb",
    "elems/conveyer_ccw.csb",
    "elems/conveyer_cw.csb",
    "elems/conveyer_cw.csb",
    "elems/conveyer_cw.csb",
    "elems/conveyer_cw.csb",
};

namespace {

constexpr const char* kCellBorderLayout = "elems/cell_border.csb";
constexpr const char* kExitLayout = "elems/drop_out.csb";
constexpr const char* kHoleInFrame = "images/game/board/hole_in.png";
constexpr const char* kHoleInLayout = "elems/hole_in.csb";
constexpr const char* kHoleOutFrame = "images/game/board/hole_out.png";
constexpr const char* kHoleOutLayout = "elems/hole_out.csb";
constexpr const char* kWallTopLayout = "elems/wall_top.csb";
constexpr const char* kWallLeftLayout = "elems/wall_left.csb";
constexpr const char* kGeneratorLayout = "elems/generator.csb";
constexpr const char* kShutterBoxLayout = "elems/shutter_box.csb";
constexpr float kBeltArtSize = 128;  // belt pictures are drawn for 128-point cells
constexpr int kWallZ = -1;
constexpr int kGeneratorZ = 1;
constexpr int kShutterBoxZ = 1;
constexpr int kConveyerTimelineTag = 0x6265;  // the belt's own looping timeline

constexpr std::array<float, 13> kConveyerRotation{0, 0, -180, 90, -90, 0, 90, 180, 270, 0, 90, 180, 270};

/// Decorations of a cell whose pieces come from below, the left or the right are turned to match.
float rotationByGravity(pro::Direction gravity) {
    switch (gravity) {
        case pro::Direction::Left:
            return -90;
        case pro::Direction::Down:
            return 180;
        case pro::Direction::Right:
            return 90;
        default:
            return 0;
    }
}

/// The layouts that explosions, the end banner and the level-won dialog load, read while the level screen
/// is built, so that no play frame waits on a file (once a process: later levels find them cached).
void preloadPlayLayouts() {
    engine::LayoutReader::preloadFolder("effects");
    engine::LayoutReader::preload(LevelEndGoalsDialog::kLayoutFile);
    engine::LayoutReader::preload(CompleteLevelDialog::kLayoutFile);
}

}  // namespace

void MatchGameLayer::initLevel() {
    if (!_level) return;
    _boards = BoardBuilder::buildBoards(*_level, _level, this);
    _curBoardIndex = 0;
    buildCells();
    BoardBuilder::linkPortalCells(_offBoardCells);
    BoardBuilder::calcBorders(_offBoardCells);
    for (Cell* cell : _offBoardCells) buildCellDecor(cell);
    for (Cell* cell : _offBoardCells) BoardBuilder::buildInitialPieces(*cell, *_level, *this);
    for (const pro::List<CandySprite*>* list :
         {&_offBoardCandies, &_offBoardBottomCandies, &_offBoardTopCandies}) {
        for (CandySprite* piece : *list) piece->refreshGlobally(this);
    }
    BoardBuilder::linkPieces(_offBoardCandies, *this);
    buildShutterChains();
    preloadPlayLayouts();
}

void MatchGameLayer::buildCells() {
    _builtCells = BoardBuilder::buildCells(*_level, _boards, this);
    for (const std::unique_ptr<Cell>& cell : _builtCells) _offBoardCells.add(cell.get());
}

void MatchGameLayer::addDecor(Cell* cell, engine::Node* node, engine::Node* layer, float scale,
                              float rotation, int zOrder, const char* name) {
    if (!node) return;  // a missing layout or picture was logged by the loader; the cell goes without it
    node->setPosition(getCellPosition(cell->row, cell->col));
    node->setScale(scale);
    node->setRotation(rotation);
    if (name) node->setName(name);
    layer->addChild(node, zOrder);
    cell->addNode(node);
}

void MatchGameLayer::buildCellDecor(Cell* cell) {
    if (!cell->present) return;
    const float scale = artScale(_cellSize);
    const float turned = rotationByGravity(cell->gravity);

    BorderSprite* border = BorderSprite::create();
    if (border) {
        border->initWithCsb(kCellBorderLayout);
        border->setBorder(cell->_borderMask);
    }
    addDecor(cell, border, _cellLayer, scale, 0);
    if (cell->exit && !cell->hideExitArrow) {
        addDecor(cell, pro::Util::loadCsb(kExitLayout, "normal", true), _decorLayer, scale, turned);
    }
    if (cell->portalIn > 0) {
        addDecor(cell, engine::Sprite::createWithSpriteFrameName(kHoleInFrame), _cellLayer, scale, turned);
        addDecor(cell, pro::Util::loadCsb(kHoleInLayout, "", true), _decorLayer, scale, turned);
    }
    if (cell->portalOut > 0) {
        addDecor(cell, engine::Sprite::createWithSpriteFrameName(kHoleOutFrame), _cellLayer, scale, turned);
        addDecor(cell, pro::Util::loadCsb(kHoleOutLayout, "", true), _decorLayer, scale, turned);
    }
    if (pro::hasAny(cell->walls, pro::TDirection::Top)) {
        addDecor(cell, pro::Util::loadCsb(kWallTopLayout), _decorLayer, scale, 0, kWallZ, "top_wall");
    }
    if (pro::hasAny(cell->walls, pro::TDirection::Left)) {
        addDecor(cell, pro::Util::loadCsb(kWallLeftLayout), _decorLayer, scale, 0, kWallZ, "left_wall");
    }
    buildConveyer(cell);
    const int generators = cell->getGenKindCount();
    if (generators == 1 || generators == 2) {
        addDecor(cell, pro::Util::loadCsb(kGeneratorLayout), _decorLayer, scale, turned, kGeneratorZ,
                 "generator");
    }
}

void MatchGameLayer::buildConveyer(Cell* cell) {
    const int type = static_cast<int>(cell->conveyer);
    if (type < 1 || type >= static_cast<int>(gszConveyerBgElems.size())) return;
    const std::string file = gszConveyerBgElems[type];
    engine::Node* belt = pro::Util::loadCsb(file);
    if (!belt) return;
    // The belt runs only once the scene has finished coming in, on a timeline of its own.
    belt->setOnEnterTransitionDidFinishCallback([belt, file] {
        belt->stopActionByTag(kConveyerTimelineTag);
        engine::Timeline* timeline = engine::LayoutReader::createTimeline(file);
        if (!timeline) return;
        timeline->setTag(kConveyerTimelineTag);
        timeline->gotoFrameAndPlay(0, true);
        belt->runAction(timeline);
    });
    addDecor(cell, belt, _conveyerLayer, 1, kConveyerRotation[type]);
    belt->setScale(_cellSize.width / kBeltArtSize, _cellSize.height / kBeltArtSize);
}

void MatchGameLayer::buildShutterChains() {
    for (Cell* first : BoardBuilder::linkShutterChains(*_level, *this)) {
        addDecor(first, pro::Util::loadCsb(kShutterBoxLayout), _topLayer, artScale(_cellSize), 0, kShutterBoxZ,
                 "shutter_box");
    }
}
