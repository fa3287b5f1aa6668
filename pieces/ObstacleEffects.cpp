// pieces/ObstacleEffects.cpp: effects, sounds and animation ends shared by the obstacle pieces.
#include "pieces/ObstacleEffects.h"

#include <utility>

#include "engine/layout/Timeline.h"
#include "framework/SoundManager.h"
#include "match/Board.h"
#include "match/BoardGeometry.h"
#include "match/IMatchBoardServices.h"
#include "pieces/CandySprite.h"

namespace obstacle {

namespace {
// Null for a null piece or one without a board, so the effect helpers below can be called for a
// piece that is off the board.
IMatchBoardServices* layerOf(const CandySprite* piece) {
    return piece && piece->board ? piece->board->_layer : nullptr;
}
}  // namespace

// Without a layer the default cell size stands in, so a scale always comes back.
float artScaleOf(const CandySprite* piece) {
    IMatchBoardServices* layer = layerOf(piece);
    return ::artScale(layer ? layer->getCellSize() : gMatchDefCellSize);
}

void showEffect(const CandySprite* piece, const std::string& file, const std::string& animation, int zOrder) {
    IMatchBoardServices* layer = layerOf(piece);
    if (!layer || file.empty()) return;
    layer->showEffect(file, nullptr, animation, piece->getPosition(), 0, artScaleOf(piece), nullptr, zOrder);
}

void showEffectThen(const CandySprite* piece, const std::string& file, float scale,
                    std::function<void()> done) {
    IMatchBoardServices* layer = layerOf(piece);
    // Set by the callback that receives the effect's node; it captures this local by reference, so
    // it may run only while showEffect is still running.
    bool created = false;
    if (layer && !file.empty()) {
        // Copies `done` rather than moving it, because the fallback below still needs it when no
        // node was made.
        auto end = [done](engine::Node*) {
            if (done) done();
        };
        layer->showEffect(
            file, [&created](engine::Node*) { created = true; }, "", piece->getPosition(), 0, scale, end, 0);
    }
    if (!created && done) done();
}

std::string numbered(const char* prefix, int number) {
    return std::string(prefix) + std::to_string(number) + ".csb";
}

void playSound(int number) {
    pro::SoundManager::playEffectSound(number);
}

// Unlike the effect helpers, this needs a non-null piece; only its timeline may be missing.
void playAnimThen(CandySprite* piece, const std::string& name, std::function<void()> done) {
    if (piece->timeline && piece->timeline->hasAnimation(name)) {
        piece->playAnim(name, false, std::move(done));
        return;
    }
    if (done) done();
}

}  // namespace obstacle
