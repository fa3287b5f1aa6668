// tests/fuzz/FuzzScript.cpp: any bytes as a script of the headless driver, run against a small scene for at
// most a few seconds of frames; a bad line must be reported, never crash or hang the driver.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/assets/FileSystem.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "host/ScriptDriver.h"

namespace {
constexpr uint64_t kFrameLimit = 240;

/// A scene with a few named nodes for the commands that look for nodes.
class SmallApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        for (const char* name : {"btnNext", "root", "hidden"}) {
            engine::Node* node = engine::Node::create();
            node->setName(name);
            node->setContentSize(engine::Size(100, 60));
            node->setVisible(std::string(name) != "hidden");
            scene->addChild(node);
        }
        engine::Director::instance().runWithScene(scene);
        return true;
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool setUp = [] {
        engine::Log::setThreshold(engine::LogLevel::Silent);
        // No settings file: expect-setting reads a store that keeps its values in memory.
        engine::FileSystem::instance().setWritablePath("/proc/roomvista-fuzz/");
        return true;
    }();
    (void)setUp;
    SmallApp app;
    engine::HeadlessRunner runner;
    if (!runner.launch(app)) return 0;
    {
        ScriptDriver driver(runner);
        driver.setFrameLimit(kFrameLimit);
        std::ostringstream out, err;
        driver.setOutput(out, err);
        driver.runText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    }
    runner.shutdown();
    return 0;
}
