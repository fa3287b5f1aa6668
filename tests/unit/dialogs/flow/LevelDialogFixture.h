// A level-flow dialog shown on a plain scene over a small level of the test's own (one or two goals), with
// the Java side also recording interstitial requests.
#pragma once

#include <memory>
#include <string>

#include "../settings/GameUiFixture.h"
#include "engine/java/JavaRegistry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Text.h"
#include "framework/Popup.h"
#include "match/Level.h"

namespace level_dialog_test {

inline constexpr float kClickSeconds = 0.15f;  // the 0.12 s press animation and a frame or two
inline constexpr float kShowSeconds = 0.5f;
inline constexpr float kCloseSeconds = 0.4f;

class LevelDialogFixture : public game_ui_test::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
        parent = engine::Layer::create();
        scene->addChild(parent);
        level = makeLevel(3, 2);
    }
    void TearDown() override {
        level.reset();
        GameUiFixture::TearDown();
    }

    /// Level `index` with `goals` goals: 12 apples (code 12) and, for two, 30 red pieces (code 1).
    static std::unique_ptr<Level> makeLevel(int index, int goals) {
        std::string targets = R"({"target": 12, "count": 12})";
        if (goals == 2) targets += R"(, {"target": 1, "count": 30})";
        const std::string text = R"({"movecount": 20, "targets": [)" + targets +
                                 R"(], "scores": [100, 200, 300], "color": 63,)"
                                 R"( "boards": [{"startRow": 0, "startCol": 0, "rows": 1, "cols": 1}],)"
                                 R"( "map": [0,0,1], "layout": [0,0,257], "generators": []})";
        auto made = std::make_unique<Level>();
        EXPECT_TRUE(made->initWithText(index, text, "test level"));
        return made;
    }

    /// Records "delayShowInterstitial" with its flag; call before the dialog asks.
    void recordInterstitials() {
        auto registry = std::make_unique<engine::JavaRegistry>();
        registry->add("org/lumenforge/cpp/AdsController", "delayShowInterstitial", "(FI)V",
                      [this](const std::vector<engine::JavaValue>& args) {
                          interstitials.push_back({std::get<float>(args[0]), std::get<int>(args[1])});
                          return engine::JavaValue(0);
                      });
        engine::Java::setBackend(std::move(registry));
    }

    static engine::Node* find(engine::Node* root, const std::string& name) { return root->findByName(name); }
    static bool shown(engine::Node* root, const std::string& name) {
        engine::Node* node = root->findByName(name);
        return node && node->isVisible();
    }
    static std::string text(engine::Node* root, const std::string& name) {
        auto* label = root->findByName<engine::Text>(name);
        return label ? label->getString() : "<none>";
    }

    struct Interstitial {
        float delay;
        int flag;
    };

    engine::Scene* scene = nullptr;
    engine::Layer* parent = nullptr;
    std::unique_ptr<Level> level;
    std::vector<Interstitial> interstitials;
};

}  // namespace level_dialog_test
