// CsbButton: only a plain folder of the writable folder is read; a good folder builds the animated tile
// fitted to its size, clipped to its button.
#include "framework/CsbButton.h"

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "UiFixture.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ClippingNode.h"

namespace {

// The file system is shared by the whole process, so the fixture saves its paths, points it at a
// temporary folder and puts the paths back afterwards.
class CsbButtonTest : public ui_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::FileSystem& files = engine::FileSystem::instance();
        _previousWritable = files.writablePath();
        _previousSearchPaths = files.searchPaths();
        // The process number keeps test processes running at the same time out of each other's
        // folders.
        _folder = std::filesystem::temp_directory_path() / ("roomvista_csb_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder / "tile");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test reads it. The turn from 0 to 90 takes 30 frames at 60 per second, half a second.
        std::ofstream(_folder / "tile" / "index.csb") << R"({
          "root": { "kind": "Node", "name": "root", "children": [
            { "kind": "Node", "name": "rootNode", "size": [200, 100], "position": [5, 5] } ] },
          "timeline": { "fps": 60, "duration": 30, "tracks": [
            { "target": "rootNode", "property": "rotation", "keys": [ { "frame": 0, "value": 0 }, { "frame": 30, "value": 90 } ] } ] }
        })";
        // This layout can be read but has no child named "rootNode", so it reaches a later check
        // than a missing file does.
        std::filesystem::create_directories(_folder / "bare");
        std::ofstream(_folder / "bare" / "index.csb") << R"({"root": {"kind": "Node", "name": "root"}})";
        files.setWritablePath(_folder.string());
    }
    void TearDown() override {
        engine::FileSystem& files = engine::FileSystem::instance();
        files.setWritablePath(_previousWritable);
        // Making a tile adds the writable folder to the search paths, so the list is emptied and
        // rebuilt in its earlier order.
        files.clearSearchPaths();
        for (const std::string& path : _previousSearchPaths) files.addSearchPath(path);
        // Layouts read from the folder about to be deleted must not be served from the cache to a
        // later test.
        engine::LayoutReader::clearCache();
        std::filesystem::remove_all(_folder);
        SceneFixture::TearDown();
    }

    std::filesystem::path _folder;
    std::string _previousWritable;
    std::vector<std::string> _previousSearchPaths;
};

}  // namespace

TEST_F(CsbButtonTest, RefusesFolderNamesThatLeaveTheWritableFolder) {
    // Two dots are refused anywhere in the name, even in "x..y", which names no parent folder. A
    // single dot is allowed, as "promo.v2" below shows.
    const char* refused[] = {"", "/etc", "tile/../..", "a/b", "a\\b", "..", "x..y"};
    for (const char* folder : refused) {
        SCOPED_TRACE(folder);
        // A new capture for each name, so each refusal has to log its own line.
        engine::LogCapture capture;
        EXPECT_FALSE(CsbButton::isSafeFolderName(folder));
        // createWithCsb makes the check itself, so callers need not call isSafeFolderName first.
        EXPECT_EQ(CsbButton::createWithCsb(folder, engine::Size(50, 50)), nullptr);
        EXPECT_TRUE(capture.contains("refused", engine::LogLevel::Error));
    }
    EXPECT_TRUE(CsbButton::isSafeFolderName("tile"));
    EXPECT_TRUE(CsbButton::isSafeFolderName("promo.v2"));
}

TEST_F(CsbButtonTest, AFolderWithoutItsLayoutOrRootNodeMakesNoTile) {
    engine::LogCapture capture;
    EXPECT_EQ(CsbButton::createWithCsb("absent", engine::Size(50, 50)), nullptr);
    EXPECT_EQ(CsbButton::createWithCsb("bare", engine::Size(50, 50)), nullptr);
    EXPECT_TRUE(capture.contains("rootNode", engine::LogLevel::Error));
}

TEST_F(CsbButtonTest, BuildsTheTileFittedToItsSize) {
    engine::LogCapture capture;  // the empty button picture is not in this test's frame cache
    // The 800 x 400 window is wider than the design proportions: the tile is fitted by height, 50 / 100.
    CsbButton* tile = CsbButton::createWithCsb("tile", engine::Size(60, 50));
    ASSERT_NE(tile, nullptr);
    engine::Node* button = tile->getChildByName("Button");
    ASSERT_NE(button, nullptr);
    // The height gives 50 / 100 = 0.5. Fitting by width would give 60 / 200 = 0.3.
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.5f);
    engine::ClippingNode* clip = nullptr;
    for (engine::Node* child : tile->getChildren()) {
        if (auto* c = dynamic_cast<engine::ClippingNode*>(child)) clip = c;
    }
    ASSERT_NE(clip, nullptr);
    // The button serves as the clip's stencil and is still found as a child of the tile. As the
    // clip is not inverted, the layout shows inside the button's shape.
    EXPECT_EQ(clip->getStencil(), button);
    EXPECT_FALSE(clip->isInverted());
    engine::Node* layout = clip->getChildByName("GifNode");
    ASSERT_NE(layout, nullptr);
    engine::Node* root = layout->getChildByName("rootNode");
    EXPECT_FLOAT_EQ(root->getScaleX(), 0.5f);
    // The layout file places this node at (5, 5), so (0, 0) shows that the tile moved it.
    EXPECT_EQ(root->getPosition(), engine::Vec2(0, 0));

    layer->addChild(tile);
    // A quarter of a second is halfway through the turn, well clear of the loop's restart at half
    // a second where the rotation returns to 0.
    seconds(0.25f);
    EXPECT_GT(root->getRotation(), 0);  // the looping timeline runs

    // The writable folder joins the search paths once, however many tiles are made.
    CsbButton::createWithCsb("tile", engine::Size(60, 50));
    const auto& paths = engine::FileSystem::instance().searchPaths();
    std::string writable = _folder.string();
    // The count is taken after a second tile was made from the same folder, so a repeated entry
    // would give 2.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), writable), 1);
}
