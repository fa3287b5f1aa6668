// host/BoardScriptCommands.cpp: tap-cell, a tap at the centre of a level cell of the level screen's board,
// wherever the board stands on screen (the pans move it).
#include "host/BoardScriptCommands.h"

#include <string>

#include "engine/scene/Scene.h"
#include "host/ScriptDriver.h"
#include "match/BoardInfo.h"
#include "play/board/MatchGameLayer.h"
#include "play/screen/GamePlayScene.h"

namespace {

/// The board layer of the level screen the script looks at; none without a level screen.
MatchGameLayer* boardLayer(ScriptDriver& driver) {
    engine::Scene* scene = driver.inspectedScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<GamePlayScene*>(child)) return screen->getBoardLayer();
    }
    return nullptr;
}

}  // namespace

void addBoardScriptCommands(ScriptDriver& driver) {
    driver.addCommand("tap-cell", [&driver](ScriptContext& c) {
        if (!c.expectArgs(2, 2, "tap-cell ROW COL")) return;
        auto row = c.intArg(0);
        auto col = c.intArg(1);
        if (!row || !col) return;
        if (*row < 0 || *row >= kLevelGridRows || *col < 0 || *col >= kLevelGridCols) {
            return c.fail("tap-cell: (" + c.args()[0] + ", " + c.args()[1] + ") is outside the level's grid");
        }
        MatchGameLayer* layer = boardLayer(driver);
        if (!layer) return c.fail("tap-cell: no level screen is running");
        const engine::Vec2 point = layer->getCellWorldPos({int(*row), int(*col)});
        c.runner().touch(engine::TouchPhase::Began, point);
        if (c.waitFrames(1)) c.runner().touch(engine::TouchPhase::Ended, point);
    });
}
