// Every shipped sheet, layout and particle definition loads through the engine's own readers without a
// warning, so an asset written by the tools but unreadable by the game fails here, not in front of a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::string> shippedFiles(const std::string& extension) {
    std::vector<std::string> files;
    const fs::path root = ROOMVISTA_RESOURCES;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(fs::relative(entry.path(), root).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string warningsOf(const engine::LogCapture& log) {
    std::string text;
    for (const auto& line : log.lines()) {
        if (line.level >= engine::LogLevel::Warning) text += line.message + "\n";
    }
    return text;
}

class ShippedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileSystem::instance().setResourceRoot(ROOMVISTA_RESOURCES);
        // Layouts name frames of the sheets the game loads at start-up and with the pieces.
        for (const std::string& sheet : shippedFiles(".plist")) {
            if (sheet.rfind("images/", 0) == 0) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        }
    }
    void TearDown() override { engine::ReleasePool::drain(); }
};

TEST_F(ShippedAssets, EverySheetLoads) {
    for (const std::string& sheet : shippedFiles(".plist")) {
        if (sheet.rfind("images/", 0) != 0) continue;  // particle definitions live elsewhere
        SCOPED_TRACE(sheet);
        engine::LogCapture log;
        EXPECT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet));
        EXPECT_EQ(warningsOf(log), "");
    }
}

TEST_F(ShippedAssets, EveryLayoutAndItsTimelineLoadWithoutWarnings) {
    const std::vector<std::string> layouts = shippedFiles(".csb");
    ASSERT_FALSE(layouts.empty());
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        engine::LogCapture log;
        engine::RefPtr<engine::Node> node = engine::LayoutReader::createNode(layout);
        EXPECT_NE(node.get(), nullptr);
        engine::RefPtr<engine::Timeline> timeline = engine::LayoutReader::createTimeline(layout);
        EXPECT_EQ(warningsOf(log), "");
    }
}

TEST_F(ShippedAssets, EveryParticleDefinitionLoads) {
    for (const std::string& definition : shippedFiles(".plist")) {
        if (definition.rfind("images/", 0) == 0) continue;  // sprite sheets
        SCOPED_TRACE(definition);
        engine::LogCapture log;
        engine::RefPtr<engine::ParticleSystem> particles = engine::ParticleSystem::create(definition);
        EXPECT_NE(particles.get(), nullptr);
        EXPECT_EQ(warningsOf(log), "");
    }
}

}  // namespace
