// The booster button on the level screen's own booster layout (count badge, plus badge, selection, the order
// of its callbacks, refresh through the player data's change callback) and placing a dialog's layout root on
// screens of three aspect ratios.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../settings/GameUiFixture.h"
#include "dialogs/DialogRoot.h"
#include "dialogs/ItemButton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/Popup.h"

namespace {

using engine::Node;

class ItemButtonTest : public game_ui_test::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
        engine::Node* layout = engine::LayoutReader::createNode("scene/GameScene.csb");
        ASSERT_NE(layout, nullptr);
        scene->addChild(layout);
        item = layout->findByName("item1");
        ASSERT_NE(item, nullptr);
    }

    /// Binds a hammer button over a stored count, with callbacks that record what they were told.
    void bind(int storedCount) {
        GameData* data = GameData::getInstance();
        data->boosterCounts[static_cast<int>(BoosterType::Hammer)] = storedCount;
        button.init(item, BoosterType::Hammer);
        button._onBuyListener = [this] { events.push_back("buy"); };
        button._canUseListener = [this](ItemButton*) { return canUse; };
        button._onSelectListener = [this](bool selected) { events.push_back(selected ? "on" : "off"); };
    }
    bool shown(const char* name) const { return item->getChildByName(name)->isVisible(); }
    std::string countText() const { return item->getChildByName<engine::Text>("txt_count")->getString(); }
    void tapButton() { tap(item->getChildByName("button")); }

    engine::Scene* scene = nullptr;
    Node* item = nullptr;
    ItemButton button;
    bool canUse = true;
    std::vector<std::string> events;
};

TEST_F(ItemButtonTest, BindingShowsTheBoostersIconAndCount) {
    bind(3);
    auto* icon = item->getChildByName<engine::Sprite>("icon");
    EXPECT_EQ(icon->getSpriteFrame(),
              engine::SpriteFrameCache::instance().getSpriteFrameByName(
                  BoosterManager::getInstance()->getItemImageFilename(BoosterType::Hammer)));
    EXPECT_EQ(countText(), "3");
    EXPECT_TRUE(shown("num_bg"));
    EXPECT_TRUE(shown("txt_count"));
    EXPECT_FALSE(shown("num_plus"));
    EXPECT_FALSE(shown("selected"));
}

TEST_F(ItemButtonTest, NoBoosterLeftShowsThePlusAndATapBuys) {
    for (int stored : {0, -1}) {  // -1, not yet enabled, reads as 0
        SCOPED_TRACE(stored);
        events.clear();
        bind(stored);
        EXPECT_TRUE(shown("num_plus"));
        EXPECT_FALSE(shown("num_bg"));
        EXPECT_FALSE(shown("txt_count"));
        EXPECT_EQ(countText(), "0");
        tapButton();
        EXPECT_EQ(events, (std::vector<std::string>{"buy"}));
        button.setSelected(true);  // nothing while the plus shows
        EXPECT_FALSE(shown("selected"));
        EXPECT_FALSE(button.isSelected());
    }
}

TEST_F(ItemButtonTest, TapsToggleTheSelectionAndHideTheNumberMeanwhile) {
    bind(3);
    tapButton();
    EXPECT_TRUE(shown("selected"));
    EXPECT_FALSE(shown("txt_count"));
    EXPECT_TRUE(shown("num_bg"));  // the badge stays under the mark
    tapButton();
    EXPECT_FALSE(shown("selected"));
    EXPECT_TRUE(shown("txt_count"));
    EXPECT_EQ(countText(), "3");
    EXPECT_EQ(events, (std::vector<std::string>{"on", "off"}));
}

TEST_F(ItemButtonTest, AFalseMayUseAnswerIgnoresTheTapWhateverTheCount) {
    canUse = false;
    for (int stored : {0, 3}) {
        SCOPED_TRACE(stored);
        bind(stored);
        tapButton();
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(shown("selected"));
    }
}

TEST_F(ItemButtonTest, TheOwnersChangeCallbackRefreshesTheCount) {
    bind(1);
    GameData* data = GameData::getInstance();
    const int slot = static_cast<int>(BoosterType::Hammer);
    data->boosterListeners[slot] = [this] { button.refresh(); };
    tapButton();  // selected: the number hides under the mark until the count changes
    EXPECT_FALSE(shown("txt_count"));
    data->plusBoosterCount(BoosterType::Hammer, 4);
    EXPECT_EQ(countText(), "5");
    EXPECT_TRUE(shown("txt_count")) << "a new count shows, also on a selected button";
    EXPECT_TRUE(shown("selected"));
    button.setSelected(false);
    data->decBoosterCount(BoosterType::Hammer);
    EXPECT_EQ(countText(), "4");
    EXPECT_TRUE(shown("txt_count"));
    for (int i = 0; i < 4; ++i) data->decBoosterCount(BoosterType::Hammer);
    EXPECT_TRUE(shown("num_plus"));
    EXPECT_FALSE(shown("selected"));
    data->boosterListeners[slot] = nullptr;
}

TEST_F(ItemButtonTest, AMissingChildIsSkipped) {
    item->removeChildByName("num_plus");
    item->removeChildByName("selected");
    bind(0);
    tapButton();  // no plus badge to tell a purchase: the tap selects
    EXPECT_EQ(events, (std::vector<std::string>{"on"}));
    button.refresh();
}

// --- the dialog root ------------------------------------------------------------------------------------

class DialogRootTest : public game_ui_test::GameUiFixture {};

TEST_F(DialogRootTest, TheRootStaysCentredOnEveryAspectRatio) {
    struct Case {
        engine::Size window;
        engine::Vec2 position;
    };
    // 4:3 is taller than 16:9 (rate 4/3): y = (1 - 3/4) x 360; 2:1 is wider (rate 8/9): x = (1 - 8/9) x 640.
    const Case cases[] = {
        {engine::Size(1024, 768), engine::Vec2(0, 90)},
        {engine::Size(1440, 720), engine::Vec2(640.f / 9, 0)},
        {engine::Size(1280, 720), engine::Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width);
        useWindow(c.window);
        engine::RefPtr<pro::Popup> dialog = pro::Popup::create();
        engine::Node* root = engine::Node::create();
        addRootChild(dialog.get(), root);
        EXPECT_EQ(root->getParent(), dialog.get());
        EXPECT_NEAR(root->getPositionX(), c.position.x, 1e-3);
        EXPECT_NEAR(root->getPositionY(), c.position.y, 1e-3);
        // Fit undoes the stretch on the longer axis only.
        const float rate = pro::ScaledLayer::_rateYX;
        EXPECT_NEAR(root->getScaleX(), rate < 1 ? rate : 1, 1e-4);
        EXPECT_NEAR(root->getScaleY(), rate > 1 ? 1 / rate : 1, 1e-4);
    }
    addRootChild(nullptr, engine::Node::create());  // nothing happens
}

}  // namespace
