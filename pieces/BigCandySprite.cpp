// pieces/BigCandySprite.cpp: the 2 x 2 pieces' parts, slaves and resets.
#include "pieces/BigCandySprite.h"

#include <new>

#include "engine/ui/CheckBox.h"
#include "match/Board.h"

bool BigCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    CandySprite::initWithKind(newKind, newBoard);
    _master = nullptr;
    return true;
}

engine::Vec2 BigCandySprite::getCenterOffset() const {
    return isMaster() ? engine::Vec2(0.5f, 0.5f) : engine::Vec2(0, 0);
}

int BigCandySprite::getSlavePositions(pro::List<pro::IntVec2>& out) const {
    out.add({row, col + 1});
    out.add({row + 1, col});
    out.add({row + 1, col + 1});
    return 3;
}

int BigCandySprite::getSlaves(pro::List<BigCandySprite*>& out) const {
    if (!board) return 0;
    pro::List<pro::IntVec2> cells;
    getSlavePositions(cells);
    for (const pro::IntVec2& cell : cells) {
        out.add(dynamic_cast<BigCandySprite*>(board->getCandyGlobal(cell.x, cell.y)));
    }
    return 3;
}

PearPlatterCandySprite* PearPlatterCandySprite::create() {
    return finishCreate(new (std::nothrow) PearPlatterCandySprite());
}

bool PearPlatterCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    BigCandySprite::initWithKind(newKind, newBoard);
    _pearsLeft = kPears;
    return true;
}

DropbakerCandySprite* DropbakerCandySprite::create() {
    return finishCreate(new (std::nothrow) DropbakerCandySprite());
}

bool DropbakerCandySprite::isDestroying() const {
    const auto* master = isMaster() ? this : dynamic_cast<const DropbakerCandySprite*>(getMaster());
    if (!master) return destroying;
    return master->destroying || master->_queuedHits >= master->_lights * 4 - master->_steps;
}

bool DropbakerCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard) {
    BigCandySprite::initWithKind(newKind, newBoard);
    _steps = 0;
    _queuedHits = 0;
    _hitUids.clear();
    _busy = false;
    _lights = kind.param == 5 ? 2 : 1;
    _led1 = _led2 = _dropNode = nullptr;
    if (!image) return true;
    _led1 = image->findByName("led1");
    _led2 = image->findByName("led2");
    _dropNode = image->findByName("drop");
    for (engine::Node* led : {_led1, _led2}) {
        if (auto* box = dynamic_cast<engine::CheckBox*>(led)) box->setSelected(true);
        if (led) led->setVisible(true);
    }
    if (_lights == 1 && _led2) _led2->setVisible(false);
    return true;
}
