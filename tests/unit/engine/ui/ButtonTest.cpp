// Buttons and check boxes: looks for each state, sizing from the pictures, and clicks.
#include "engine/ui/Button.h"

#include <vector>

#include "TestFrames.h"
#include "UiFixture.h"
#include "engine/ui/CheckBox.h"

using engine::Button;
using engine::TextureSource;
using engine::Vec2;

// The two box pictures differ in size, so a test can tell which one a size came from. The frames
// are added after the base set-up and dropped after the base teardown.
class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        addTestFrame("btn_normal", 120, 60);
        addTestFrame("btn_pressed", 120, 60);
        addTestFrame("btn_disabled", 120, 60);
        addTestFrame("box_off", 40, 40);
        addTestFrame("box_on", 30, 30);
    }
    void TearDown() override {
        UiFixture::TearDown();
        dropTestAssets();
    }
    // An empty name for pressed or disabled leaves the button without a picture of its own for
    // that state.
    Button* addButton(const std::string& pressed = "btn_pressed",
                      const std::string& disabled = "btn_disabled") {
        Button* button = Button::create("btn_normal", pressed, disabled, TextureSource::Frame);
        button->setPosition({300, 200});  // spans 240..360 x 170..230
        _scene->addChild(button);
        return button;
    }
};

// The box reaches from 240 to 360 across, so the tap at x 355 counts and the one at 365 misses by
// 5. The last tap hits the centre but adds nothing, as the button is disabled by then.
TEST_F(ButtonTest, TakesTheNormalPicturesSizeAndClicksOnItsBox) {
    Button* button = addButton();
    EXPECT_EQ(button->getContentSize(), engine::Size(120, 60));
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    tap({355, 225});
    tap({365, 200});
    EXPECT_EQ(clicks, 1);
    button->setEnabled(false);
    tap({300, 200});
    EXPECT_EQ(clicks, 1);
}

// Each row makes a new button, brings it into one state and looks at the single picture shown.
// Missing pictures fall back to the normal one, which is greyed only when it stands in for the
// disabled look. The last row shows that brightness decides the look: a dim button shows the
// disabled picture even while enabled and held.
TEST_F(ButtonTest, ShowsTheLookOfItsState) {
    struct Case {
        const char* name;
        const char* pressed;
        const char* disabled;
        bool enabled, bright, held;
        const char* shown;  // frame name of the picture shown
        bool greyed;
    };
    const Case cases[] = {
        {"normal", "btn_pressed", "btn_disabled", true, true, false, "btn_normal", false},
        {"held", "btn_pressed", "btn_disabled", true, true, true, "btn_pressed", false},
        {"held, no pressed picture", "", "btn_disabled", true, true, true, "btn_normal", false},
        {"disabled", "btn_pressed", "btn_disabled", false, false, false, "btn_disabled", false},
        {"disabled, no disabled picture", "btn_pressed", "", false, false, false, "btn_normal", true},
        {"dim but enabled, held", "btn_pressed", "btn_disabled", true, false, true, "btn_disabled", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = addButton(c.pressed, c.disabled);
        button->setEnabled(c.enabled);
        button->setBright(c.bright);
        // The touch stays down while the look is checked, since releasing it would end the held
        // state.
        if (c.held) touch(engine::TouchPhase::Began, {300, 200});
        engine::Sprite* shown = button->getShownRenderer();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->getSpriteFrame(),
                  engine::SpriteFrameCache::instance().getSpriteFrameByName(c.shown));
        EXPECT_EQ(shown->getColor(), c.greyed ? engine::Color3B::GRAY : engine::Color3B::WHITE);
        // Counts the visible children, so a picture of another state left showing beneath the
        // right one is caught as well.
        int visible = 0;
        for (engine::Node* child : button->getChildren()) visible += child->isVisible() ? 1 : 0;
        EXPECT_EQ(visible, 1);  // one picture, no title
        // Ends the touch before the button is removed, so that the next row starts with no finger
        // down.
        if (c.held) touch(engine::TouchPhase::Cancelled, {300, 200});
        button->removeFromParent();
    }
}

// The 120 x 60 picture fills 240 x 30 by scaling 2 across and 0.5 down, and both picture and title
// sit at the middle, (120, 15).
TEST_F(ButtonTest, OwnSizeStretchesThePicturesAndCentresTheTitle) {
    Button* button = addButton();
    button->setContentSize({240, 30});
    button->setTitleText("Play");
    engine::Sprite* normal = button->getShownRenderer();
    EXPECT_EQ(normal->getScaleX(), 2.f);
    EXPECT_EQ(normal->getScaleY(), 0.5f);
    EXPECT_EQ(normal->getPosition(), Vec2(120, 15));
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    EXPECT_EQ(button->getTitleText(), "Play");
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(120, 15));
    // This picture is 40 x 40, so a button that still followed its picture would change size here.
    button->loadTextureNormal("box_off", TextureSource::Frame);  // a new picture keeps the own size
    EXPECT_EQ(button->getContentSize(), engine::Size(240, 30));
}

TEST_F(ButtonTest, CheckBoxTogglesOnClickAndReportsItBeforeTheClick) {
    engine::CheckBox* box = engine::CheckBox::create("box_off", "box_on", TextureSource::Frame);
    box->setPosition({100, 100});
    _scene->addChild(box);
    // 40 x 40 is the size of the unselected picture; the selected one is 30 x 30 and does not
    // count.
    EXPECT_EQ(box->getContentSize(), engine::Size(40, 40));
    // Both listeners write to one list, so the comparison at the end checks their order as well as
    // their number.
    std::vector<std::string> seen;
    box->addEventListener([&](engine::Ref*, engine::CheckBox::EventType type) {
        seen.push_back(type == engine::CheckBox::EventType::Selected ? "selected" : "unselected");
    });
    box->addClickEventListener([&](engine::Ref*) { seen.push_back("click"); });

    tap({100, 100});
    EXPECT_TRUE(box->isSelected());
    tap({100, 100});
    EXPECT_FALSE(box->isSelected());
    box->setSelected(true);  // in code: not reported
    box->setEnabled(false);
    // The box is disabled, so this tap neither toggles it nor adds to the list, which stays at the
    // four entries of the first two taps.
    tap({100, 100});
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(seen, (std::vector<std::string>{"selected", "click", "unselected", "click"}));
}
