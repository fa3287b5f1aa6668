// play/board/MatchGameLayerBuild.cpp: building a level on the board layer: boards and their links, cells, portal
// links, cell decorations, the initial pieces of the three layers, 2x2 and ribbon links, shutter chains.
#include "play/board/MatchGameLayer.h"

#include "dialogs/CompleteLevelDialog.h"
#include "dialogs/LevelEndGoalsDialog.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "framework/Util.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/Cell.h"
#include "match/Level.h"
#include "pieces/BigCandySprite.h"
#include "pieces/BorderSprite.h"
#include "pieces/CandySprite.h"
#include "pieces/LayerCandySprites.h"
#include "pieces/ObstacleCandySprites.h"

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
    buildBoards();
    _curBoardIndex = 0;
    buildCells();
    linkPortalCells();
    for (Cell* cell : _offBoardCells) cell->_borderMask = cell->calcBorder(nullptr);
    for (Cell* cell : _offBoardCells) buildCellDecor(cell);
    for (Cell* cell : _offBoardCells) {
        if (cell->present) buildInitialPieces(cell);
    }
    for (const pro::List<CandySprite*>* list :
         {&_offBoardCandies, &_offBoardBottomCandies, &_offBoardTopCandies}) {
        for (CandySprite* piece : *list) piece->refreshGlobally(this);
    }
    linkPieces();
    buildShutterChains();
    preloadPlayLayouts();
}

void MatchGameLayer::buildBoards() {
    for (const BoardInfo& region : _level->boards) {
        Board* board = new Board(region);
        board->_level = _level;
        board->_layer = this;
        _boards.add(board);
    }
    // Consecutive boards whose regions overlap or touch are linked both ways; the others stay apart.
    for (int i = 0; i + 1 < _boards.count(); ++i) {
        if (_boards[i]->info.intersectWith(_boards[i + 1]->info)) {
            _boards[i]->_nextBoard = _boards[i + 1];
            _boards[i + 1]->_prevBoard = _boards[i];
        }
    }
}

void MatchGameLayer::buildCells() {
    for (Board* board : _boards) {
        const BoardInfo& region = board->info;
        for (int i = 0; i < region.rows; ++i) {
            for (int j = 0; j < region.cols; ++j) {
                const int row = region.startRow + i, col = region.startCol + j;
                if (!LevelInfo::isInGrid(row, col) || getCell(row, col))
                    continue;  // shared cells are made once
                auto cell = std::make_unique<Cell>(_level->cells[row][col]);
                cell->_layer = this;
                _offBoardCells.add(cell.get());
                _builtCells.push_back(std::move(cell));
            }
        }
    }
}

void MatchGameLayer::linkPortalCells() {
    auto firstPresent = [this](auto matches) -> Cell* {
        for (Cell* other : _offBoardCells) {
            if (other->present && matches(other)) return other;
        }
        return nullptr;
    };
    for (Cell* cell : _offBoardCells) {
        if (!cell->present) continue;
        if (cell->portalIn != 0) {
            cell->_portalExit = firstPresent([id = cell->portalIn](Cell* c) { return c->portalOut == id; });
            if (!cell->_portalExit) cell->portalIn = 0;
        }
        if (cell->portalOut != 0) {
            cell->_portalEntry = firstPresent([id = cell->portalOut](Cell* c) { return c->portalIn == id; });
            if (!cell->_portalEntry) cell->portalOut = 0;
        }
    }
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

void MatchGameLayer::buildInitialPieces(Cell* cell) {
    const int row = cell->row, col = cell->col;
    auto colorAt = [this](int r, int c) {
        const CandySprite* piece = getCandy(r, c);
        return piece ? piece->kind.color : CandyColor::None;
    };
    const CandyKind kind =
        _level->getInitCandyKind(pro::IntVec2(row, col), colorAt(row - 1, col), colorAt(row, col - 1));
    if (kind.type != CandyType::None) addNewCandy(row, col, kind, nullptr);

    const InitCandyInfo& info = _level->initCandies[row][col];
    CandyKind bottom{CandyType::None, CandyColor::None, 0};
    switch (info.bottom) {
        case 1:
            bottom.type = CandyType::Grass;
            break;
        case 2:
            bottom.type = CandyType::Oil;
            break;
        case 3:
            bottom = {CandyType::Marble, CandyColor::None, 1};
            break;
        case 4:
            bottom = {CandyType::Marble, CandyColor::None, 2};
            break;
        default:
            break;
    }
    if (bottom.type != CandyType::None) addNewBottomCandy(row, col, bottom, nullptr);
    buildTopPieces(cell);
}

void MatchGameLayer::buildTopPieces(Cell* cell) {
    const InitCandyInfo& info = _level->initCandies[cell->row][cell->col];
    struct Cover {
        CandyType type;
        int count;
    };
    const Cover covers[] = {{CandyType::Frozen, info.frozen},
                            {CandyType::Sticky, info.sticky},
                            {CandyType::Tied, info.tied},
                            {CandyType::Shutter, info.shutter}};
    for (const Cover& cover : covers) {
        if (cover.count < 1) continue;
        if (!addNewTopCandy(cell->row, cell->col, CandyKind{cover.type, CandyColor::None, cover.count},
                            nullptr)) {
            continue;
        }
        switch (cover.type) {
            case CandyType::Frozen:
                cell->_swapLocks += cover.count;
                break;
            case CandyType::Sticky:
                cell->_matchLocks += cover.count;
                cell->_dropLocks += cover.count;
                cell->_swapLocks += cover.count;
                break;
            case CandyType::Tied:
                cell->_dropLocks += cover.count;
                cell->_swapLocks += cover.count;
                break;
            default:  // a shutter locks its cell whole, whatever its count
                cell->_matchLocks += 1;
                cell->_dropLocks += 1;
                cell->_swapLocks += 1;
                cell->_hideLocks += 1;
                break;
        }
    }
}

void MatchGameLayer::linkPieces() {
    for (CandySprite* piece : _offBoardCandies) {
        const CandyType type = piece->kind.type;
        if (type == CandyType::Ribbon) static_cast<RibbonCandySprite*>(piece)->touchFellows(this);
        if (type != CandyType::PearPlatter && type != CandyType::Dropbaker) continue;
        auto* master = static_cast<BigCandySprite*>(piece);
        if (!master->isMaster()) continue;
        pro::List<pro::IntVec2> slaves;
        master->getSlavePositions(slaves);
        for (const pro::IntVec2& at : slaves) {
            CandySprite* slave = getCandy(at.x, at.y);
            if (slave && slave->kind.type == type) static_cast<BigCandySprite*>(slave)->setMaster(master);
        }
    }
}

void MatchGameLayer::buildShutterChains() {
    for (const LevelInfo::Chain& chain : _level->shutterChains) {
        pro::List<ShutterCandySprite*> shutters;
        for (const pro::IntVec2& at : chain) {
            auto* shutter = static_cast<ShutterCandySprite*>(getTopCandy(at.x, at.y, CandyType::Shutter));
            if (!shutter) break;
            shutters.add(shutter);
        }
        if (shutters.empty()) continue;
        ShutterCandySprite* tail = shutters[shutters.count() - 1];
        Cell* first = getCell(chain[0].x, chain[0].y);
        if (first) {
            addDecor(first, pro::Util::loadCsb(kShutterBoxLayout), _topLayer, artScale(_cellSize), 0,
                     kShutterBoxZ, "shutter_box");
        }
        for (ShutterCandySprite* shutter : shutters) shutter->setTail(tail);
        tail->_chain = shutters;
    }
}
