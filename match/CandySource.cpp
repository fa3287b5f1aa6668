// match/CandySource.cpp: spawn point, draw table, generator picture and spawning of new pieces.
#include "match/CandySource.h"

#include <cstdio>

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "framework/Math.h"
#include "match/Board.h"
#include "match/Cell.h"
#include "match/GameState.h"
#include "match/IMatchBoardServices.h"
#include "match/Level.h"
#include "pieces/CandyImages.h"
#include "pieces/CandySprite.h"
#include "pieces/SpawnManager.h"

namespace {
// Makes the new pieces for an entry cell. initWithCell must run first: it binds the cell, fetches
// the spawn manager, sets the spawn point and, for a cell with one or two generator kinds, fills a
// draw table. spawnNewCandy then draws a kind, lets the level choose when the draw gives none, and
// places the piece at the spawn point. The running _delay spaces the pieces out: a spawn adds to
// it and update counts it down.
constexpr const char* kGeneratorLayout = "elems/generator.csb";

// Shows the kind's still picture on a generator child at the size the layout gave the child. A kind
// without a picture keeps the child's laid-out picture.
void showKindOn(engine::Node* child, const CandyKind& kind) {
    child->setVisible(true);
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    std::string frame = getDefaultCandySpriteFrameName(kind);
    if (!sprite || frame.empty()) return;
    // The laid-out size has to be read before the frame changes, because the content size is read
    // anew afterwards. A child 50 wide at scale 2 shows 100 wide, so a frame 80 wide gets scale
    // 1.25.
    engine::Size shown{sprite->getContentSize().width * sprite->getScaleX(),
                       sprite->getContentSize().height * sprite->getScaleY()};
    sprite->setSpriteFrame(frame);
    engine::Size natural = sprite->getContentSize();
    if (natural.width > 0 && natural.height > 0) {
        sprite->setScale(shown.width / natural.width, shown.height / natural.height);
    }
}
}  // namespace

CandySource::CandySource() : _kinds(8) {}

CandySource::~CandySource() = default;

void CandySource::initWithCell(Cell* cell, Board* board, Level* level) {
    _board = board;
    _cell = cell;
    _level = level;
    _spawnManager = SpawnManager::getInstance();
    _delay = 0;
    // Binding again drops the kinds, node and timeline of an earlier cell, even when the new cell
    // is null.
    _kinds.clear();
    _lastIndex = 0;
    _generatorNode = nullptr;
    _timeline.reset();
    resetPos();
    if (!cell) return;
    int count = cell->getGenKindCount();
    if (count == 1 || count == 2) buildGenerator(count);
}

void CandySource::buildGenerator(int count) {
    _generatorNode = _cell->findNode("generator");
    if (_generatorNode) {
        _timeline = engine::LayoutReader::createTimeline(kGeneratorLayout);
        if (_timeline) {
            _timeline->play("normal", true);
            _generatorNode->runAction(_timeline.get());
        }
        for (int i = 0; i < count; ++i) {
            char name[16];
            // A single kind uses the child candy0, while two kinds use candy1 and candy2.
            std::snprintf(name, sizeof name, "candy%d", count == 1 ? i : i + 1);
            if (engine::Node* child = _generatorNode->findByName(name)) showKindOn(child, _cell->genKinds[i]);
        }
    }
    for (int i = 0; i < count; ++i) _kinds.add(_cell->genKinds[i]);
    // The blank entries leave the choice to the level. With weight 7 and two kinds the table holds
    // 2 kinds and 14 blanks.
    for (int i = 0; i < _cell->generatorWeight * count; ++i) _kinds.add(CandyKind{});
}

// Gravity names the side pieces come from, so the spawn point lies one step beyond the cell on
// that side: with Down, a cell in row 4 spawns in row 5.
void CandySource::resetPos() {
    if (!_cell) return;
    _spawnRow = _cell->row;
    _spawnCol = _cell->col;
    switch (_cell->gravity) {
        case pro::Direction::Left:
            _spawnCol -= 1;
            break;
        case pro::Direction::Down:
            _spawnRow += 1;
            break;
        case pro::Direction::Right:
            _spawnCol += 1;
            break;
        default:
            _spawnRow -= 1;
            break;
    }
}

void CandySource::update(float dt) {
    // Stops at 0, so idle time earns no credit for later spawns.
    _delay = _delay - dt > 0 ? _delay - dt : 0;
}

CandyKind CandySource::getNextKind() {
    CandyKind result{};
    if (_generatorNode) {
        int index = pro::Math::random(_kinds.count());
        _lastIndex = index;
        // In bonus time, or when a blank is drawn, the result keeps type None and the level
        // decides below.
        if (!GameState::_isBonusTime && index < _kinds.count()) {
            const CandyKind& drawn = _kinds[index];
            if (isLineType(drawn.type)) {
                result = drawn;
                // A line kind gets its orientation drawn afresh, whichever one the table lists.
                result.type = pro::Math::random() ? CandyType::Vertical : CandyType::Horizontal;
            } else if (drawn.type != CandyType::None) {
                result = drawn;
            }
        }
    }
    if (result.type == CandyType::None && _level)
        result = _level->generateNewCandy(false, CandyColor::None, CandyColor::None);
    _lastIndex = 0;
    return result;
}

CandySprite* CandySource::spawnNewCandy(float& delay) {
    // The caller gets the delay as it was before this spawn adds to it: three pieces spawned in
    // one frame from 0 wait 0, 0.13 and 0.26 seconds.
    delay = _delay;
    CandyKind kind = getNextKind();
    CandySprite* piece =
        kind.type == CandyType::None ? nullptr : _spawnManager->spawnCandySprite(kind, _board);
    if (piece) {
        if (_board && _board->_layer) _board->_layer->addChildCandy(_spawnRow, _spawnCol, piece, _board);
        piece->row = _spawnRow;
        piece->col = _spawnCol;
        _delay += kSpawnSpacingSeconds;
        piece->setOpacity(0);
    }
    if (_generatorNode && _timeline) {
        // After the emit the generator goes back to its idle loop rather than freezing on its last frame.
        engine::Timeline* timeline = _timeline.get();
        // The callback captures a plain pointer, since a counted reference held by the timeline's
        // own callback would keep the timeline alive.
        timeline->setAnimationEndCallFunc("emit", [timeline] { timeline->play("normal", true); });
        timeline->play("emit", false);
    }
    return piece;
}
