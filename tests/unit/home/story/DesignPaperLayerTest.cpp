// The blueprint view: the room's plan fills the screen's width, a plan that did not load keeps its scale,
// and 3 s later the view goes back to the room, moving the story on only when the story asked for it.
#include <gtest/gtest.h>

#include "../items/HomeRoomFixture.h"
#include "engine/assets/Image.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "home/DesignPaperLayer.h"

namespace {

using home_test::HomeRoomFixture;

class DesignPaperLayerTest : public HomeRoomFixture {
protected:
    /// A 640 x 360 plan for the room, as the file the view reads.
    void writeBlueprint() {
        engine::Image picture(640, 360);
        const std::string folderName = AfxGetRoomInfo(AfxGetVirtualId(home_test::kRoomIndex)).folder;
        const std::string path = folder->root() + "/assets/Dwellcraft/images/room_images/" + folderName + "/blueprint.jpg";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(picture.savePng(path));  // the image reader knows a picture by its bytes, not its name
    }
};

TEST_F(DesignPaperLayerTest, ThePlanFillsTheWidthAndAMissingPlanKeepsItsScale) {
    writeBlueprint();
    storeBegun();
    openRoom();
    engine::RefPtr<DesignPaperLayer> view = DesignPaperLayer::create();
    EXPECT_EQ(view->getPictureRect().size.width, 640);
    EXPECT_FLOAT_EQ(view->getBlueprint()->getScaleX(), 2);

    view->setRoomIndex(99);  // no such room: no picture
    EXPECT_EQ(view->getPictureRect().size.width, 0);
    EXPECT_FLOAT_EQ(view->getBlueprint()->getScaleX(), 2) << "no division by a zero width";
}

TEST_F(DesignPaperLayerTest, TheViewReturnsToTheRoomAfterThreeSecondsAndMovesTheStoryOnWhenAsked) {
    storeBegun();
    openRoom();
    struct Case {
        bool resume;
        size_t linesLeft;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.resume);
        NARRATIVEINFO line;
        line.speaker = "left";
        line.text = "Here is the plan.";
        story()->setNarratives({line}, 0);
        RoomLayer::getInstance()->showDesignPaper(c.resume);
        seconds(1.5f);
        EXPECT_NE(director().getRunningScene(), scene.get());
        seconds(3.0f);
        EXPECT_EQ(director().getRunningScene(), scene.get()) << "back on the room screen";
        EXPECT_EQ(story()->getNarratives().size(), c.linesLeft);
    }
}

}  // namespace
