// The story overlay on a small room: the opening lines before any tool button, an item's lines in file order
// with their speakers, the closing lines after the last item, the curtain's cap on the rooms opened, and the
// taps that the camera tour ignores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../items/HomeRoomFixture.h"
#include "app/services/SettingsKeys.h"
#include "engine/ui/Text.h"

namespace {

using home_test::HomeRoomFixture;

constexpr const char* kStrings = R"({"appStrings": [
  {"key": "CHARACTER:Rosa", "en": "Aunt Rosa"},
  {"key": "NARRATIVE:TAP_ANYWHERE", "en": "Tap anywhere"}
]})";

NARRATIVEINFO spoken(const char* speaker, const char* text, const char* leftName, const char* rightName) {
    NARRATIVEINFO line;
    line.speaker = speaker;
    line.text = text;
    line.leftName = leftName;
    line.leftImage = "left_picture";
    line.rightName = rightName;
    line.rightImage = "right_picture";
    return line;
}

class NarrativeLayerTest : public HomeRoomFixture {
protected:
    void SetUp() override {
        HomeRoomFixture::SetUp();
        folder->writeAsset(kAppStringsFile, kStrings);
        g_mapMultiLang.clear();
        AfxInitDwellcraftData();
    }
    /// The text on the speaking side's card.
    static std::string shownLine() {
        NarrativeLayer* overlay = story();
        if (overlay->isLeftShown()) return overlay->getLeftLine()->getString();
        if (overlay->isRightShown()) return overlay->getRightLine()->getString();
        return "";
    }
    static std::vector<std::string> texts(const std::vector<NARRATIVEINFO>& lines) {
        std::vector<std::string> out;
        for (const NARRATIVEINFO& line : lines) out.push_back(line.text.empty() ? std::to_string(line.mode) : line.text);
        return out;
    }
};

TEST_F(NarrativeLayerTest, AFirstVisitPlaysTheOpeningBeforeAnyToolButtonAndStoresTheBegunFlag) {
    openRoom(0.5f);
    ASSERT_TRUE(story()->isVisible());
    EXPECT_EQ(storedText(RoomLayer::kProgressKey)[2 * home_test::kRoomIndex], '1');
    for (const char* id : {"floor", "sofa", "dust"}) EXPECT_FALSE(item(id)->isShowToolButton()) << id;
    // The blueprint, then the two spoken opening lines in file order.
    seconds(0.6f);
    EXPECT_EQ(story()->getCurrentMode(), NARRATIVE_BLUEPRINT);
    seconds(5.0f);  // the page turn and 3 s of blueprint
    EXPECT_EQ(shownLine(), "Welcome!");
    story()->OnNext();
    EXPECT_EQ(shownLine(), "not an item line");
    story()->OnNext();
    seconds(2.5f);
    EXPECT_FALSE(story()->isVisible());
    EXPECT_TRUE(item("floor")->isShowToolButton());
}

TEST_F(NarrativeLayerTest, SpeakersTheirNamesAndTheirSides) {
    openRoom(0.5f);
    NarrativeLayer* overlay = story();
    overlay->stopAllActions();
    // Played from the back: the first line to play is the last one of the list.
    overlay->setNarratives({spoken("nobody", "skipped", "Otto", "Rosa"), spoken("right", "Three", "Otto", ""),
                            spoken("right", "Two", "Otto", "Rosa"), spoken("left", "One", "", "Rosa")},
                           0);
    struct Step {
        const char* line;
        bool left;
        const char* name;
    };
    const Step steps[] = {
        {"One", true, "Aunt Rosa"},   // no left name: the right speaker talks on the left, by the table's name
        {"Two", false, "Aunt Rosa"},  // a right line after a left one: the left card goes, the right comes
        {"Three", false, "Otto"},     // no right name: the left speaker on the right, by the bare name
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        overlay->OnNext();
        EXPECT_EQ(overlay->isLeftShown(), step.left);
        EXPECT_EQ(overlay->isRightShown(), !step.left);
        engine::Text* name = step.left ? overlay->getLeftName() : overlay->getRightName();
        engine::Text* text = step.left ? overlay->getLeftLine() : overlay->getRightLine();
        EXPECT_EQ(name->getString(), step.name);
        EXPECT_EQ(text->getString(), step.line);
    }
    overlay->OnNext();  // an unknown speaker shows nothing new and the line is used up
    EXPECT_TRUE(overlay->isRightShown());
    EXPECT_TRUE(overlay->getNarratives().empty());
}

TEST_F(NarrativeLayerTest, AnItemsLinesPlayInFileOrderAndTheLastItemAddsTheClosingLines) {
    storeBegun();
    openRoom();
    NarrativeLayer* overlay = story();
    overlay->setNarratives({}, 0);
    overlay->setRoomItem(item("floor"));
    EXPECT_EQ(texts(overlay->getNarratives()), std::vector<std::string>({"Lovely.", "A new floor!"}))
        << "spoken lines only, the first to play at the back";

    overlay->setNarratives({}, 0);
    item("dust")->setLastItem(true);
    overlay->setRoomItem(item("dust"));
    EXPECT_EQ(texts(overlay->getNarratives()), std::vector<std::string>({"All done!", "4", "3", "Clean at last."}))
        << "the item's line, then curtain, camera and closing line";
}

TEST_F(NarrativeLayerTest, TheCurtainOpensTheNextRoomNeverLowersItAndStopsAtTheLast) {
    storeBegun();
    openRoom();
    struct Case {
        int current;
        int available;
        int opened;
    };
    const Case cases[] = {{3, 3, 4}, {3, 10, 10}, {19, 19, 20}, {20, 20, 20}, {20, 5, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.available));
        g_nCurrentRoomIndex = c.current;
        g_nAvailableRoomIndex = c.available;
        story()->showCurtain();
        EXPECT_EQ(g_nAvailableRoomIndex, c.opened);
        EXPECT_EQ(engine::Settings::instance().getInteger(SettingsKeys::kAvailableRoomIndex, -1), c.opened);
        EXPECT_TRUE(story()->getCurtainNode()->isVisible());
        seconds(2.5f);  // closes, opens again and goes
        EXPECT_FALSE(story()->getCurtainNode()->isVisible());
    }
    g_nCurrentRoomIndex = home_test::kRoomIndex;
}

TEST_F(NarrativeLayerTest, TapsDuringTheCameraTourDoNothingUntilTheTourRestartsTheStory) {
    storeBegun();
    openRoom();
    NarrativeLayer* overlay = story();
    NARRATIVEINFO camera;
    camera.mode = NARRATIVE_CAMERA;
    overlay->setNarratives({spoken("left", "After the tour", "Otto", ""), camera, spoken("left", "Look!", "Otto", "")}, 0);
    overlay->setVisible(true);
    overlay->OnNext();
    EXPECT_TRUE(overlay->isLeftShown());
    overlay->OnNext();
    ASSERT_EQ(overlay->getCurrentMode(), NARRATIVE_CAMERA);
    EXPECT_FALSE(overlay->isLeftShown()) << "the speaker steps aside for the tour";
    overlay->OnNext();
    overlay->OnNext();
    EXPECT_EQ(overlay->getNarratives().size(), 1u) << "taps during the tour play nothing";
    seconds(27.5f + 1.2f);  // the tour of two objects, then the story's first-line delay
    EXPECT_EQ(overlay->getLeftLine()->getString(), "After the tour");
}

TEST_F(NarrativeLayerTest, AnEmptyStoryEndsOneSecondAfterItsFirstLineWouldHavePlayed) {
    storeBegun();
    openRoom();
    NarrativeLayer* overlay = story();
    overlay->setNarratives({}, 0);
    overlay->setVisible(true);
    overlay->start();
    seconds(1.5f);
    EXPECT_TRUE(overlay->isVisible());
    seconds(1.0f);
    EXPECT_FALSE(overlay->isVisible());
}

}  // namespace
