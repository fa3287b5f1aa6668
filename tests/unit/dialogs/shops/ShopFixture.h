// The game world of the dialog tests plus a Java side that also records purchases, banner calls and pay
// reports, and helpers to find shop nodes and count the coins in flight.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../settings/GameUiFixture.h"
#include "app/services/GGBridge.h"
#include "engine/scene/Label.h"
#include "engine/ui/Text.h"

namespace shop_test {

// Extends the dialog fixture with a fake Java side and a running scene. SetUp first lets the base
// prepare the game, then installs a registry whose handlers append to javaCalls, and last creates
// and runs the scene into which tests show their shops. The static helpers read the node tree
// afterwards and change nothing.
class ShopFixture : public game_ui_test::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        auto registry = std::make_unique<engine::JavaRegistry>();
        // The signature is in JNI form: one string in, nothing out. The handler type still wants a
        // value, so each handler returns a 0.
        registry->add(JavaClasses::kAppActivity, "buyProduct", "(Ljava/lang/String;)V",
                      [this](const std::vector<engine::JavaValue>& args) {
                          // The product id is part of the entry, so a test can tell which pack was
                          // asked for.
                          javaCalls.push_back("buyProduct " + std::get<std::string>(args[0]));
                          return engine::JavaValue(0);
                      });
        registry->add(JavaClasses::kAppActivity, "sendUmengPayInfo", "(FF)V",
                      [this](const std::vector<engine::JavaValue>&) {
                          javaCalls.push_back("sendUmengPayInfo");
                          return engine::JavaValue(0);
                      });
        // The handler captures method by value, since the loop variable changes with the next
        // round.
        for (const char* method : {"hideBanner", "showBanner"}) {
            registry->add(JavaClasses::kAdsController, method, "()V",
                          [this, method](const std::vector<engine::JavaValue>&) {
                              javaCalls.push_back(method);
                              return engine::JavaValue(0);
                          });
        }
        // Installed after the base SetUp, so this registry is the one in force during the test.
        // The handlers point to the fixture and are of use only while it lives.
        engine::Java::setBackend(std::move(registry));
        scene = engine::Scene::create();
        runScene(scene);
    }

    // Handles both text node types. A null or another kind of node gives the placeholder, so a
    // missing node fails a comparison with a readable message instead of crashing.
    static std::string textOf(engine::Node* node) {
        if (auto* text = dynamic_cast<engine::Text*>(node)) return text->getString();
        if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
        return "<no text>";
    }
    /// Visible children named `name` directly under `parent`.
    static int visibleChildren(engine::Node* parent, const std::string& name) {
        int count = 0;
        for (engine::Node* child : parent->getChildren())
            count += child->getName() == name && child->isVisible();
        return count;
    }
    // Counts hidden children too, which is how coins waiting for their start are found.
    static int children(engine::Node* parent, const std::string& name) {
        int count = 0;
        for (engine::Node* child : parent->getChildren()) count += child->getName() == name;
        return count;
    }

    // A plain pointer that does not own the scene.
    engine::Scene* scene = nullptr;
};

}  // namespace shop_test
