// Layout tests: inline files in a temporary search path, in-memory sprite frames, a running scene, frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ui/TestFrames.h"
#include "engine/action/ActionManager.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

// A test on this base gets its own temporary folder in the search paths, two sprite frames and a
// running scene, writes layout files with write() and loads them with load(). Time passes only
// when frames() is called, so timeline positions are exact. The file system, scheduler, action
// manager, dispatcher and layout cache are shared by the whole process, so TearDown puts each of
// them back for the next test.
class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "roomvista-layout-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the six X characters, so it
        // needs the string's own writable buffer.
        _folder = mkdtemp(pattern.data());
        auto& files = engine::FileSystem::instance();
        // Saved before the temporary folder is added, so that TearDown can restore the list
        // without it.
        _previousSearchPaths = files.searchPaths();
        files.addSearchPath(_folder, true);
        addTestFrame("pic", 40, 20);
        addTestFrame("pic2", 10, 10);
        _scene = engine::Scene::create();
        _scene->onEnter();
        _scene->onEnterTransitionDidFinish();
    }
    void TearDown() override {
        _scene->onExit();
        _scene->cleanup();
        _scene.reset();
        engine::ActionManager::instance().reset();
        engine::Scheduler::instance().reset();
        engine::EventDispatcher::instance().reset();
        engine::ReleasePool::drain();
        // Tests reuse file names and check cachedFileCount, so parsed files mustn't carry over.
        engine::LayoutReader::clearCache();
        dropTestAssets();
        auto& files = engine::FileSystem::instance();
        files.clearSearchPaths();
        // Added back one by one in their saved order, after the clear has dropped the temporary
        // folder.
        for (const std::string& folder : _previousSearchPaths) files.addSearchPath(folder);
        std::filesystem::remove_all(_folder);
    }

    /// Writes a file into the search folder (sub-folders made); returns its game path (`relative`).
    std::string write(const std::string& relative, const std::string& content) const {
        std::filesystem::path full = std::filesystem::path(_folder) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return relative;
    }
    /// A layout document around a root node and an optional timeline (JSON texts).
    static std::string layout(const std::string& root, const std::string& timeline = "") {
        // Both texts are inserted as they are, so they must be valid JSON unless a test wants a
        // bad file. An empty timeline leaves the member out altogether.
        std::string text = R"({"format": "roomvista-layout", "version": 1, "root": )" + root;
        if (!timeline.empty()) text += R"(, "timeline": )" + timeline;
        return text + "}";
    }
    /// Loads a layout and adds it to the running scene.
    engine::Node* load(const std::string& path) {
        engine::Node* node = engine::LayoutReader::createNode(path);
        // A failed load adds nothing and hands the null on to the test.
        if (node) _scene->addChild(node);
        return node;
    }
    static void frames(int count, float dt = 1 / 60.f) {
        for (int i = 0; i < count; ++i) {
            // With the default step, one round is one frame of a 60 fps timeline.
            engine::Scheduler::instance().tick(dt);
            engine::ActionManager::instance().update(dt);
        }
    }

    std::string _folder;
    std::vector<std::string> _previousSearchPaths;
    engine::RefPtr<engine::Scene> _scene;
};
