// The rules fixture with a board layer whose layout effects end when the test says so, and helpers to hit
// a piece as a line sweep would, to set a cell's locks as level building does and to count pieces.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "match/Cell.h"
#include "pieces/CandySprite.h"
#include "pieces/SpawnManager.h"

/// A cell's four lock counters.
struct CellLocks {
    int match, drop, swap, hide;
    bool operator==(const CellLocks&) const = default;
};
inline void PrintTo(const CellLocks& l, std::ostream* os) {
    *os << "{match " << l.match << ", drop " << l.drop << ", swap " << l.swap << ", hide " << l.hide << "}";
}

class ObstacleServices : public RulesServices {
public:
    using RulesServices::RulesServices;

    void showEffect(const std::string& file, const NodeCallback& onCreated, const std::string& animation,
                    engine::Vec2 position, float rotation, float scale, const NodeCallback& done,
                    int z) override {
        RulesServices::showEffect(file, onCreated, animation, position, rotation, scale, done, z);
        engine::Node* node = engine::Node::create();
        effectLayer->addChild(node);
        if (onCreated) onCreated(node);
        if (done) pendingEnds.push_back([done, node] { done(node); });
    }

    /// Ends every layout effect still playing.
    void endEffects() {
        std::vector<std::function<void()>> ends;
        ends.swap(pendingEnds);
        for (auto& end : ends) end();
    }

    std::vector<std::function<void()>> pendingEnds;
};

class ObstacleFixture : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        auto made = std::make_unique<ObstacleServices>(sceneRoot(), level.get());
        fx = made.get();
        layer = made.get();
        services = std::move(made);
    }

    /// Hits the piece as a line sweep would, with a fresh match-group uid.
    void sweep(CandySprite* piece) {
        piece->destroy(nextUid++, ExplosionReason::LineSweep, 500, false, ExplosionReason::Match);
    }

    /// A middle piece of the kind at the cell.
    /// A middle piece of the kind at the cell; the piece standing there goes back to its pool.
    CandySprite* put(int row, int col, CandyType type, int param, CandyColor color = CandyColor::None) {
        if (CandySprite* old = piece(row, col)) {
            board->setCandyGlobal(row, col, nullptr);
            old->removeFromParent();
            SpawnManager::getInstance()->returnCandySprite(old);
        }
        return services->addNewCandy(row, col, CandyKind{type, color, param}, board.get());
    }

    /// A top piece with the locks level building gives its cell.
    CandySprite* cover(int row, int col, CandyType type, int layers) {
        CandySprite* top = addTop(row, col, type, layers);
        Cell* at = cell(row, col);
        switch (type) {
            case CandyType::Frozen:
                at->_swapLocks += layers;
                break;
            case CandyType::Sticky:
                at->_matchLocks += layers;
                at->_dropLocks += layers;
                at->_swapLocks += layers;
                break;
            case CandyType::Tied:
                at->_dropLocks += layers;
                at->_swapLocks += layers;
                break;
            default:
                at->_matchLocks += 1;
                at->_dropLocks += 1;
                at->_swapLocks += 1;
                at->_hideLocks += 1;
                break;
        }
        return top;
    }

    using Locks = CellLocks;
    Locks locks(int row, int col) const {
        const Cell* at = cell(row, col);
        return {at->_matchLocks, at->_dropLocks, at->_swapLocks, at->_hideLocks};
    }

    /// How many effects of the file the layer was asked to play.
    int effectCount(const std::string& file) const {
        int n = 0;
        for (const std::string& played : services->effectFiles) n += played == file;
        return n;
    }

    ObstacleServices* fx = nullptr;
    int nextUid = 100;
};
