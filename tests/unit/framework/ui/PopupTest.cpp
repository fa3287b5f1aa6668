// pro::Popup: show and close with their callbacks, modal input, back key, touch outside, pass-through
// rectangle, automatic close and paused parent listeners; every callback runs at most once.
#include "framework/Popup.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/action/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/ui/Widget.h"

using engine::KeyCode;
using engine::Vec2;
using ui_test::SceneFixture;

namespace {

/// A popup that records its hooks and callbacks in one list.
class PopupTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // What lies under the popup: a listener on the layer that claims every touch, and one for keys.
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesUnder;
            return true;
        };
        engine::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode, engine::Event*) { ++keysUnder; };
        engine::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, layer);
    }

    pro::Popup* makePopup() {
        pro::Popup* popup = pro::Popup::create();
        popup->_showCallback = [this] { log.push_back("show"); };
        popup->_closeCallback = [this] { log.push_back("close"); };
        popup->_backKeyCallback = [this] { log.push_back("back"); };
        popup->_touchRectCallback = [this] { log.push_back("rect"); };
        return popup;
    }
    /// Shows the popup on the layer and runs its show animation to the end.
    pro::Popup* openPopup(pro::Popup* popup) {
        popup->show(layer, 5);
        seconds(0.5f);
        return popup;
    }
    /// A 100 x 100 touchable widget centred at `at`, counting its clicks in `clicks`.
    static engine::Widget* makeButton(engine::Node* parent, Vec2 at, int* clicks) {
        engine::Widget* button = engine::Widget::create();
        button->setTouchEnabled(true);
        button->setContentSize(engine::Size(100, 100));
        button->setAnchorPoint(Vec2(0.5f, 0.5f));
        button->setPosition(at);
        button->addClickEventListener([clicks](engine::Ref*) { ++*clicks; });
        parent->addChild(button);
        return button;
    }

    std::vector<std::string> log;
    int touchesUnder = 0;
    int keysUnder = 0;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(PopupTest, ShowsFromAboveAndClosesIntoNobodysHands) {
    engine::RefPtr<pro::Popup> popup = makePopup();
    popup->show(layer, 5);
    EXPECT_EQ(popup->getPosition(), Vec2(0, 720));  // one window height above its place
    EXPECT_EQ(popup->getParent(), layer);
    seconds(0.4f);
    EXPECT_TRUE(log.empty());
    seconds(0.1f);
    EXPECT_EQ(log, Log{"show"});
    EXPECT_EQ(popup->getPosition(), Vec2(0, 0));

    popup->close();
    seconds(0.3f);
    EXPECT_EQ(popup->getParent(), layer);  // still animating out
    seconds(0.1f);
    EXPECT_EQ(log, (Log{"show", "close"}));
    EXPECT_EQ(popup->getParent(), nullptr);
    engine::ReleasePool::drain();
    EXPECT_EQ(popup->referenceCount(), 1);  // only this test holds it now
}

TEST_F(PopupTest, APopupWithoutCallbacksShowsAndCloses) {
    engine::RefPtr<pro::Popup> popup = pro::Popup::create();
    openPopup(popup.get())->close();
    seconds(0.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupTest, OnlyTheFirstCloseActsAndAClosingPopupIgnoresInput) {
    pro::Popup* popup = openPopup(makePopup());
    popup->_closeOnBackKey = true;
    popup->_closeOnTouchOutside = true;
    int clicks = 0;
    makeButton(popup, Vec2(640, 360), &clicks);

    popup->close();
    popup->close();
    key(KeyCode::Escape);   // would close by back key
    touch(Vec2(10, 10));    // would close by a touch outside
    touch(Vec2(640, 360));  // would tap the popup's own button
    EXPECT_TRUE(popup->isClosing());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(touchesUnder, 0);  // the closing popup still covers the screen
    EXPECT_EQ(keysUnder, 0);
    seconds(1);
    EXPECT_EQ(log, (Log{"show", "close"}));
}

TEST_F(PopupTest, BackKeyClosesOnlyWhenAskedAndNeverReachesTheScreenUnder) {
    struct Case {
        bool closeOnBackKey;
        KeyCode key;
        Log expected;
    };
    const Case cases[] = {
        {true, KeyCode::Escape, {"show", "close", "back"}},
        {true, KeyCode::Backspace, {"show", "close", "back"}},
        {true, KeyCode::Enter, {"show"}},
        {false, KeyCode::Escape, {"show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        log.clear();
        keysUnder = 0;
        engine::RefPtr<pro::Popup> popup = openPopup(makePopup());
        popup->_closeOnBackKey = c.closeOnBackKey;
        key(c.key);
        key(c.key);  // a second back key while it closes changes nothing
        seconds(0.5f);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(keysUnder, 0);
        EXPECT_EQ(popup->_closedByBackKey, c.expected.size() == 3);
        if (popup->getParent()) popup->removeFromParent();
    }
}

TEST_F(PopupTest, TouchesAreClaimedPassedThroughOrCloseThePopup) {
    struct Case {
        const char* name;
        bool closeOnTouchOutside;
        Vec2 at;
        int touchesUnder;
        Log expected;
    };
    // The pass-through rectangle is (100, 100, 200, 200) in world space and always enabled here.
    const Case cases[] = {
        {"inside the rectangle", true, Vec2(150, 150), 1, {"show", "rect"}},
        {"inside, no outside close", false, Vec2(150, 150), 1, {"show", "rect"}},
        {"outside, closing", true, Vec2(900, 500), 1, {"show", "close"}},
        {"outside, modal", false, Vec2(900, 500), 0, {"show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        touchesUnder = 0;
        engine::RefPtr<pro::Popup> popup = openPopup(makePopup());
        popup->_touchRectEnabled = true;
        popup->_touchRect = engine::Rect(100, 100, 200, 200);
        popup->_closeOnTouchOutside = c.closeOnTouchOutside;
        touch(c.at);
        seconds(0.5f);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(touchesUnder, c.touchesUnder);
        if (popup->getParent()) popup->removeFromParent();
    }
}

TEST_F(PopupTest, AutoCloseCountsFromTheEndOfTheShowAnimation) {
    pro::Popup* popup = makePopup();
    popup->_autoClose = true;
    popup->_autoCloseTime = 1.0f;
    popup->show(layer, 5);
    int showFrames = 0;
    while (log.empty() && showFrames < 120) {
        frames(1);
        ++showFrames;
    }
    ASSERT_EQ(log, Log{"show"});
    seconds(0.95f);  // already 1.0 s after show was called, not yet 1.0 s after the animation ended
    EXPECT_FALSE(popup->isClosing());
    seconds(0.1f);
    EXPECT_TRUE(popup->isClosing());
    seconds(0.5f);
    EXPECT_EQ(log, (Log{"show", "close"}));
}

TEST_F(PopupTest, PausedParentListenersStayDeadUntilTheCloseResumesThem) {
    // The pass-through rectangle lets the tap reach the parent's button, so only the pause can stop it.
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause);
        int clicks = 0;
        engine::Widget* button = makeButton(layer, Vec2(200, 200), &clicks);
        pro::Popup* popup = makePopup();
        popup->_pauseParentListeners = pause;
        popup->_touchRectEnabled = true;
        popup->_touchRect = engine::Rect(150, 150, 100, 100);
        openPopup(popup);
        touch(Vec2(200, 200));
        EXPECT_EQ(clicks, pause ? 0 : 1);
        popup->close();
        seconds(0.2f);
        touch(Vec2(200, 200));  // mid-close: the popup still claims it
        EXPECT_EQ(clicks, pause ? 0 : 1);
        seconds(0.3f);
        touch(Vec2(200, 200));  // closed: the button works again
        EXPECT_EQ(clicks, pause ? 1 : 2);
        button->removeFromParent();
    }
}

TEST_F(PopupTest, ShowWithoutAnimationAndCustomActions) {
    pro::Popup* popup = makePopup();
    popup->setPosition(0, 0);
    popup->show1(layer, 5);
    frames(2);
    EXPECT_EQ(log, Log{"show"});
    EXPECT_EQ(popup->getPosition(), Vec2(0, 0));  // no onBeforeShow: it stays where it was
    popup->close(engine::DelayTime::create(0.2f));
    seconds(0.15f);
    EXPECT_EQ(log, Log{"show"});
    seconds(0.1f);
    EXPECT_EQ(log, (Log{"show", "close"}));
}
