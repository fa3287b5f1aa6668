// play/board/MatchGameLayer.cpp: the board layer's creation, set-up of its drawing layers, teardown, geometry and
// what it passes on from the level screen.
#include "play/board/MatchGameLayer.h"

#include <new>

#include "app/services/GameData.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "framework/Popup.h"
#include "framework/Util.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/CandySource.h"
#include "match/Cell.h"
#include "match/Level.h"
#include "pieces/CandySprite.h"
#include "pieces/SpawnManager.h"
#include "pieces/TravelTargets.h"
#include "play/board/IMatchScreen.h"

namespace {
constexpr int kFixedLayerZ = 9;

// The board layers in the order they are added to the root, with their z-orders.
enum BoardLayerZ {
    kCellZ = 0,
    kConveyerZ = 1,
    kBottomZ = 2,
    kBelowEffectZ = 3,
    kCandyZ = 4,
    kTopZ = 5,
    kDecorZ = 6,
    kEffectZ = 7,
    kScoreZ = 8
};

void detachAll(const pro::List<CandySprite*>& pieces) {
    for (CandySprite* piece : pieces) {
        if (piece) piece->removeFromParent();
    }
}
}  // namespace

MatchGameLayer* MatchGameLayer::create() {
    return engine::createWithInit(new (std::nothrow) MatchGameLayer());
}

MatchGameLayer::~MatchGameLayer() {
    if (_startBanner) _startBanner->_closeCallback = nullptr;
    if (_endBanner) _endBanner->_closeCallback = nullptr;
    SpawnManager* pools = SpawnManager::getInstance();
    // Pieces leave the scene before they go back to their pools, so a pooled piece has no parent.
    for (const std::unique_ptr<Board>& board : _boards) {
        for (int r = 0; r < kMaxBoardRows; ++r) {
            for (int c = 0; c < kMaxBoardCols; ++c) {
                if (board->_candies[r][c]) board->_candies[r][c]->removeFromParent();
                if (board->_bottomCandies[r][c]) board->_bottomCandies[r][c]->removeFromParent();
                detachAll(board->_topCandies[r][c]);
            }
        }
    }
    for (const pro::List<CandySprite*>* list :
         {&_offBoardCandies, &_offBoardBottomCandies, &_offBoardTopCandies}) {
        detachAll(*list);
        for (CandySprite* piece : *list) pools->returnCandySprite(piece);
    }
    _candySources.clear();
    _boards.clear();  // each board returns the pieces of its grids
    _builtCells.clear();
}

void MatchGameLayer::initWithLevel(Level* level, IMatchScreen* scene) {
    pro::ScaledLayer::initValues();
    _level = level;
    _scene = scene;
    _playsTopLevel = level && GameData::getInstance()->topLevel.load() == level->index;
    _spawnManager = SpawnManager::getInstance();
    _candyScale = 1;
    _cellSize = gMatchDefCellSize;
    _origin = engine::Vec2(0, 0);
    // A plane or a thrown drop of an earlier level screen may have been cut short with its cell still taken.
    gPlaneTargets.clear();
    gDropTargetCells.clear();

    _boardRoot = engine::Node::create();
    _boardRoot->setPosition(_origin);
    addChild(_boardRoot);
    _cellLayer = addBoardLayer(kCellZ);
    _conveyerLayer = addBoardLayer(kConveyerZ);
    _decorLayer = addBoardLayer(kDecorZ);
    _bottomLayer = addBoardLayer(kBottomZ);
    _belowEffectLayer = addBoardLayer(kBelowEffectZ);
    _candyLayer = addBoardLayer(kCandyZ);
    _topLayer = addBoardLayer(kTopZ);
    _effectLayer = addBoardLayer(kEffectZ);
    _scoreLayer = addBoardLayer(kScoreZ);

    _fixedLayer = engine::Layer::create();
    addChild(_fixedLayer, kFixedLayerZ);
    _fixedLayer->setPosition(pro::Util::getLocalPosition(this, engine::Vec2(0, 0)));

    initLevel();
    _phase = MatchPhase::Built;
    clearRunningState();
}

engine::Layer* MatchGameLayer::addBoardLayer(int zOrder) {
    engine::Layer* layer = engine::Layer::create();
    _boardRoot->addChild(layer, zOrder);
    return layer;
}

void MatchGameLayer::clearRunningState() {
    _startItemsApplied = false;
    _hintElapsed = 0;
    _gravityMapElapsed = 0;
    _turn = 0;
    _turnPending = false;
    _beforeTurnDone = false;
    _turnScore = 0;
    _combo = 0;
    _travelCount = 0;
    _boosterApplied = false;
    _boosterPicking = false;
    _touchStart = engine::Vec2(0, 0);
    _touchCell = pro::IntVec2::ZERO;
    _touchedCandy = nullptr;
    _tappedCandy = nullptr;
    _swapTarget = pro::IntVec2::ZERO;
    _bonusStartMoves = 0;
}

engine::Vec2 MatchGameLayer::getCellPosition(int row, int col) const {
    return engine::Vec2(_origin.x + col * _cellSize.width, _origin.y - row * _cellSize.height);
}

engine::Node* MatchGameLayer::getFlyLayer() {
    return _scene ? _scene->getFlyLayer() : nullptr;
}

engine::Vec2 MatchGameLayer::getTargetWorldPosition(int goalIndex) {
    return _scene ? _scene->getTargetWorldPosition(goalIndex) : engine::Vec2(0, 0);
}
