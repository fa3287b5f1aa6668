// The language and theme services: index checks, stored index, text data files and listener lists.
#include "framework/Localization.h"
#include "framework/ThemeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceTestFolder.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

using pro::LanguageCode;
using pro::Localization;
using pro::ThemeManager;

namespace {
// Shared by all dialogs and both services, so it shows the order of calls across objects. The
// fixture clears it for each test.
std::vector<std::string> calls;

// One object listens to both services, which lets a single destruction be checked against both
// listener lists.
struct Dialog : pro::ILocalized, pro::IThemed {
    explicit Dialog(std::string name) : name(std::move(name)) {}
    void onLanguageChanged() override { calls.push_back("lang " + name); }
    void onThemeChanged() override { calls.push_back("theme " + name); }
    std::string name;
};

// The codes differ from their places after the first: code 2 is at index 1 and code 9 at index 2.
// Mixing up a code and an index therefore shows in the tests.
const LanguageCode kLanguages[] = {LanguageCode{0}, LanguageCode{2}, LanguageCode{9}};
// Runs parallel to kLanguages: the file at an index holds the texts of the language at that index.
const char* const kFiles[] = {"lang/en.txt", "lang/fr.txt", "lang/ja.txt"};

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        calls.clear();
        // One line for each parsing rule: blanks around the separator, a comment that contains an
        // equals sign, a value ending in a blank and a carriage return, and a line with no
        // separator.
        folder.writeAsset("lang/en.txt", "title  =  Hello\n// note = skipped\nplay=Play \r\nno separator\n");
        // A tab before the separator must be trimmed like a blank, and the same key comes twice to
        // show which value wins.
        folder.writeAsset("lang/fr.txt", "title\t= Bonjour\ntitle = Salut\n");
        folder.writeAsset("lang/ja.txt", "");
    }
    // Runs before the folder member is destroyed, so both services are gone before the settings
    // store and the files are.
    ~ServicesTest() override {
        Localization::destroyInstance();
        ThemeManager::destroyInstance();
    }
    // Calls init each time, which puts the service back to language 0. Tests call it once and keep
    // the pointer.
    Localization* languages() {
        Localization* l = Localization::getInstance();
        l->init(3, kLanguages, kFiles, Localization::DataFormat::Text, "");
        return l;
    }
    ServiceTestFolder folder;
};
}  // namespace

TEST_F(ServicesTest, StartUpWithNoLanguagesOrThemes) {
    Localization* l = Localization::getInstance();
    // With a count of 0 the arrays may be null. The current language then reads as code 0,
    // although no language is supported.
    l->init(0, nullptr, nullptr, Localization::DataFormat::Text, Localization::kDefaultSettingsKey);
    EXPECT_EQ(l->getCurrentLanguage(), LanguageCode{0});
    EXPECT_FALSE(l->changeLanguage(0));
    ThemeManager* t = ThemeManager::getInstance();
    t->init(0, ThemeManager::kDefaultSettingsKey);
    EXPECT_EQ(t->getCurrentTheme(), 0);
    EXPECT_FALSE(t->changeTheme(0));
    EXPECT_FALSE(t->changeTheme(1));
    // Neither init nor a refused change leaves a setting waiting to be saved.
    EXPECT_EQ(engine::Settings::instance().pendingCount(), 0u);
}

TEST_F(ServicesTest, TextLinesGiveTrimmedKeysAndValues) {
    Localization* l = languages();
    EXPECT_STREQ(l->getString("title"), "Hello");
    EXPECT_STREQ(l->getString("play"), "Play ");  // only leading blanks and the final carriage return go
    // In text data an unknown key gives an empty string. JSON data gives null for it, as the next
    // test shows, so callers cannot treat the two formats alike.
    EXPECT_STREQ(l->getString("// note"), "");
    EXPECT_STREQ(l->getString("unknown"), "");
    ASSERT_TRUE(l->changeLanguage(1));
    EXPECT_STREQ(l->getString("title"), "Salut");  // a later line replaces the value
    EXPECT_STREQ(l->getString("play"), "");
}

TEST_F(ServicesTest, JsonDataGivesStringMembersOnly) {
    folder.writeAsset("lang/en.json", R"({"title": "Hello", "count": 3})");
    const char* const files[] = {"lang/en.json"};
    Localization* l = Localization::getInstance();
    l->init(1, kLanguages, files, Localization::DataFormat::Json, "");
    EXPECT_STREQ(l->getString("title"), "Hello");
    // A member that exists but is a number gives the same null as one that is missing.
    EXPECT_EQ(l->getString("count"), nullptr);
    EXPECT_EQ(l->getString("missing"), nullptr);
}

TEST_F(ServicesTest, ALanguageFileNestedPastTheLimitIsRefusedWithALine) {
    // The brackets balance, so nesting depth is the reason for refusal, not broken syntax.
    folder.writeAsset("lang/en.json", R"({"title": )" + std::string(140000, '[') + std::string(140000, ']') + "}");
    const char* const files[] = {"lang/en.json"};
    // Opened before init, because the language file is read there and the error is logged at that
    // moment.
    engine::LogCapture capture;
    Localization* l = Localization::getInstance();
    l->init(1, kLanguages, files, Localization::DataFormat::Json, "");
    EXPECT_EQ(l->getString("title"), nullptr);
    EXPECT_TRUE(capture.contains("lang/en.json", engine::LogLevel::Error));
    EXPECT_TRUE(capture.contains("nested deeper", engine::LogLevel::Error));
}

TEST_F(ServicesTest, ChangeLanguageRefusesOutOfRangeAndCurrent) {
    Localization* l = languages();
    // Declared after the service is set up and destroyed before the fixture, so their
    // unregistering still finds a live service.
    Dialog a("a"), b("b");
    l->registerLocalized(&a);
    l->registerLocalized(&b);
    // With three languages the valid indexes are 0 to 2, so -1 and 3 lie just outside. Index 0 is
    // in range but already current.
    for (int index : {-1, 3, 0}) EXPECT_FALSE(l->changeLanguage(index)) << index;
    EXPECT_FALSE(l->changeLanguage(LanguageCode{5}));  // not supported
    EXPECT_FALSE(l->changeLanguage(LanguageCode{0}));  // current
    // Five refusals by index and by code, and no listener was told.
    EXPECT_TRUE(calls.empty());

    // Code 9 is found at index 2. The listeners are told in the order they registered.
    EXPECT_TRUE(l->changeLanguage(LanguageCode{9}));
    EXPECT_EQ(l->getCurrentIndex(), 2);
    EXPECT_EQ(l->getCurrentLanguage(), LanguageCode{9});
    EXPECT_EQ(calls, (std::vector<std::string>{"lang a", "lang b"}));
    // The setting holds the index 2, not the code 9, so reordering the language list changes what
    // a stored value means.
    EXPECT_EQ(engine::Settings::instance().getInteger("cur_lang_index"), 2);
    // The change was saved at once and does not wait for a later save.
    EXPECT_EQ(engine::Settings::instance().pendingCount(), 0u);
}

TEST_F(ServicesTest, StoredIndexIsReadBackAndCheckedAgainstTheList) {
    engine::Settings::instance().setInteger("cur_lang_index", 2);
    Localization* l = languages();
    EXPECT_EQ(l->getCurrentIndex(), 0);  // init starts at language 0
    l->readSettings();
    EXPECT_EQ(l->getCurrentIndex(), 2);
    // One past the last of three languages. A stored value that no longer fits the list falls back
    // to 0.
    engine::Settings::instance().setInteger("cur_lang_index", 3);
    l->readSettings();
    EXPECT_EQ(l->getCurrentIndex(), 0);

    engine::Settings::instance().setInteger("cur_theme", 4);
    ThemeManager* t = ThemeManager::getInstance();
    // The theme service reads the stored index within init, whereas the language service waited
    // for readSettings above. With five themes, 4 is the last valid index.
    t->init(5, "");
    EXPECT_EQ(t->getSettingsKey(), "cur_theme");
    EXPECT_EQ(t->getCurrentTheme(), 4);
    // Four themes allow 0 to 3, so the stored 4 no longer fits and the theme falls back to 0.
    t->init(4, "cur_theme");
    EXPECT_EQ(t->getCurrentTheme(), 0);
}

TEST_F(ServicesTest, ChangeThemeRefusesOutOfRangeAndCurrent) {
    ThemeManager* t = ThemeManager::getInstance();
    t->init(3, "");
    Dialog a("a");
    t->registerThemed(&a);
    // With three themes, -1 and 3 are the nearest values outside and 0 is refused as the current
    // one.
    for (int index : {-1, 3, 100, 0}) EXPECT_FALSE(t->changeTheme(index)) << index;
    EXPECT_EQ(t->getCurrentTheme(), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(t->changeTheme(2));
    EXPECT_EQ(t->getCurrentTheme(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"theme a"}));
    EXPECT_EQ(engine::Settings::instance().getInteger("cur_theme"), 2);
    EXPECT_EQ(engine::Settings::instance().pendingCount(), 0u);
}

TEST_F(ServicesTest, ListenersRegisterOnceAndUnregisterInOrder) {
    Localization* l = languages();
    Dialog a("a"), b("b"), c("c"), stranger("x");
    // The second registration of the first dialog adds nothing and neither does the null below, so
    // the count is 3.
    for (Dialog* d : {&a, &b, &a, &c}) l->registerLocalized(d);
    l->registerLocalized(nullptr);
    EXPECT_EQ(l->listeners().count(), 3);
    // Removing a listener that was never registered must leave the others alone. The call is
    // static and finds the service by itself.
    Localization::unregisterLocalized(&stranger);
    Localization::unregisterLocalized(&b);
    // Tells the listeners directly, without changing the language.
    l->onLanguageChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"lang a", "lang c"}));
}

TEST_F(ServicesTest, DestroyedListenerLeavesTheList) {
    Localization* l = languages();
    ThemeManager* t = ThemeManager::getInstance();
    {
        // The inner block destroys the dialog while both services live. It does not unregister by
        // hand; its own destruction has to do that.
        Dialog gone("gone");
        l->registerLocalized(&gone);
        t->registerThemed(&gone);
    }
    EXPECT_EQ(l->listeners().count(), 0);
    EXPECT_EQ(t->listeners().count(), 0);
    // A listener left in either list would be called here after its destruction.
    l->onLanguageChanged();
    t->onThemeChanged();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ServicesTest, ListenerMayUnregisterAnotherWhileBeingTold) {
    Localization* l = languages();
    Dialog b("b");
    struct Closer : Dialog {
        using Dialog::Dialog;
        // Records its own call first, then removes the other dialog before that one's turn.
        // Telling listeners from a copy of the list would still reach the second dialog and add
        // "lang b".
        void onLanguageChanged() override {
            Dialog::onLanguageChanged();
            Localization::unregisterLocalized(other);
        }
        Dialog* other = nullptr;
    } a("a");
    a.other = &b;
    l->registerLocalized(&a);
    l->registerLocalized(&b);
    l->onLanguageChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"lang a"}));
}

TEST_F(ServicesTest, UnregisteringFromAServiceThatIsGoneDoesNothing) {
    // On the heap so that its destruction can be placed after both services are gone.
    auto* dialog = new Dialog("late");
    Localization::getInstance()->registerLocalized(dialog);
    ThemeManager::getInstance()->registerThemed(dialog);
    Localization::destroyInstance();
    ThemeManager::destroyInstance();
    Localization::unregisterLocalized(dialog);
    ThemeManager::unregisterThemed(dialog);
    delete dialog;  // its own unregistering finds no service either
    // getInstance makes a new service here, and the old registration is not carried over to it.
    EXPECT_EQ(Localization::getInstance()->listeners().count(), 0);
}
