// The launched game for a flow test: script lines run with the game's own commands on the test's runner,
// and the level screen the script reached.
#pragma once

#include <sstream>
#include <string>

#include "../unit/app/shell/AppFixture.h"
#include "engine/core/Random.h"
#include "host/GameScriptCommands.h"
#include "host/ScriptDriver.h"
#include "play/screen/GamePlayScene.h"

namespace flow_test {

class GameFlowFixture : public app_test::AppFixture {
protected:
    /// Launched, with the random source fixed after the launch seeded it from the clock.
    bool launchSeeded() {
        if (!launch()) return false;
        engine::Random::seed(5);
        return true;
    }
    /// Runs script lines with the game's commands; what they print lands in `said`, a failure in `failure`.
    int runScript(const std::string& text, const std::string& name = "flow.script") {
        ScriptDriver driver(*runner);
        addGameScriptCommands(driver);
        std::ostringstream out, err;
        driver.setOutput(out, err);
        const int code = driver.runText(text, name);
        said = out.str();
        failure = err.str();
        return code;
    }
    /// The level screen of the scene on show; none elsewhere.
    static GamePlayScene* levelScreen() {
        engine::Scene* scene = shownScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<GamePlayScene*>(child)) return screen;
        }
        return nullptr;
    }

    std::string said;
    std::string failure;
};

}  // namespace flow_test
