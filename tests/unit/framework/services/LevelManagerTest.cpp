// The level list and the current level, with a recording level whose set-up reads "level/%d.txt".
#include "framework/LevelManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "ServiceTestFolder.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"

namespace {
/// What happened to the levels of one test, in order: "create", "init 3", "reset 3", "delete 3".
struct Journal {
    // Tests compare this list whole, so both the order of the entries and the absence of extra
    // ones count.
    std::vector<std::string> events;
};

/// Set up from its level file like the game's level: a file that is missing or not a JSON object fails.
class RecordingLevel : public pro::ILevel {
public:
    // Logged before init runs, so a level whose set-up fails still leaves a "create" entry.
    explicit RecordingLevel(Journal& journal) : _journal(journal) { _journal.events.push_back("create"); }
    // A level destroyed without init having run logs "delete 0", since _index starts at 0.
    ~RecordingLevel() override { _journal.events.push_back("delete " + std::to_string(_index)); }

    // The number is stored before the file is read, so a level that fails here still logs its own
    // number when it is deleted. The list entry is not used.
    bool init(int index, const rapidjson::Value& listEntry) override {
        _index = index;
        _journal.events.push_back("init " + std::to_string(index));
        auto text = engine::FileSystem::instance().readText("level/" + std::to_string(index) + ".txt");
        if (!text) return false;
        rapidjson::Document document;
        document.Parse(text->c_str());
        // The cut-short level/3.txt stops at the parse error. Text that parses to an array or a
        // number is refused by the object check.
        return !document.HasParseError() && document.IsObject();
    }
    void reset() override { _journal.events.push_back("reset " + std::to_string(_index)); }
    int getIndex() const override { return _index; }

private:
    // Held by reference: the journal must outlive each level, because the destructor still writes
    // to it.
    Journal& _journal;
    int _index = 0;
};

// Passes its one journal to each level it makes, so the events of successive levels land in a
// single ordered list.
class RecordingFactory : public pro::ILevelFactory {
public:
    explicit RecordingFactory(Journal& journal) : _journal(journal) {}
    std::unique_ptr<pro::ILevel> createLevel() override { return std::make_unique<RecordingLevel>(_journal); }

private:
    Journal& _journal;
};

class LevelManagerTest : public ::testing::Test {
protected:
    LevelManagerTest() {
        // Four empty entries give the list its length. The level files written next are separate,
        // so level 3 counts as a level although its file cannot be parsed.
        folder.writeAsset("level/levels.txt", R"({"levels": [{}, {}, {}, {}]})");
        for (int n : {1, 2, 4}) folder.writeAsset("level/" + std::to_string(n) + ".txt", R"({"mode": 0})");
        folder.writeAsset("level/3.txt", R"({"mode": )");  // cut short
    }
    // This body runs before the members are destroyed, so a level the manager still holds logs its
    // "delete" into a journal that exists.
    ~LevelManagerTest() override { pro::LevelManager::destroyInstance(); }

    /// The manager as start-up leaves it: the list read, then the game's factory handed over.
    pro::LevelManager* manager() {
        pro::LevelManager* levels = pro::LevelManager::getInstance();
        levels->setFactory(std::make_unique<RecordingFactory>(journal));
        return levels;
    }
    // Returns 0 when no level is current. Level numbers start at 1, so 0 cannot be mistaken for a
    // real level.
    int currentIndex() {
        pro::ILevel* level = pro::LevelManager::getInstance()->getCurrentLevel();
        return level ? level->getIndex() : 0;
    }

    // Declared first, so the temporary folder and its search path are in place before the
    // constructor body writes the level files.
    ServiceTestFolder folder;
    Journal journal;
};
}  // namespace

TEST_F(LevelManagerTest, CountsTheLevelsOfTheList) {
    EXPECT_EQ(manager()->getLevelCount(), 4);
    EXPECT_EQ(manager()->getCurrentLevel(), nullptr);
}

TEST_F(LevelManagerTest, MissingOrMalformedListGivesNoLevels) {
    struct Case {
        const char* name;
        const char* content;
    };
    // A null content leaves the list file removed. The nested case is also null here because its
    // text is built in the loop, where it is recognised by its name.
    const Case cases[] = {
        {"missing", nullptr},
        {"broken JSON", R"({"levels": [{}, )"},
        {"no levels member", R"({"level": [{}]})"},
        {"levels not an array", R"({"levels": 3})"},
        {"not an object", R"([{}, {}])"},
        {"nested 140,000 deep", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.root() + "/assets/level/levels.txt");
        if (c.content) folder.writeAsset("level/levels.txt", c.content);
        // The brackets balance, so the text is valid JSON and "levels" is an array with one entry.
        // Depth is the only thing left to refuse: 140,000 opening and 140,000 closing brackets.
        if (std::string(c.name).starts_with("nested")) {
            folder.writeAsset("level/levels.txt", R"({"levels": )" + std::string(140000, '[') +
                                                      std::string(140000, ']') + "}");
        }
        // Has to be in place before manager() runs, since the warning comes while the manager is
        // being set up.
        engine::LogCapture capture;
        pro::LevelManager* levels = manager();
        EXPECT_EQ(levels->getLevelCount(), 0);
        EXPECT_TRUE(capture.contains("level/levels.txt", engine::LogLevel::Warning));
        EXPECT_FALSE(levels->setCurrentLevel(1));
        // Without this the next case would get the same manager back, with the list it had already
        // read.
        pro::LevelManager::destroyInstance();
    }
}

TEST_F(LevelManagerTest, SetCurrentLevelMakesItOrResetsTheSameOne) {
    pro::LevelManager* levels = manager();
    EXPECT_TRUE(levels->setCurrentLevel(2));
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_TRUE(levels->setCurrentLevel(2));
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_TRUE(levels->setCurrentLevel(1));
    // Choosing level 2 again resets the same object and creates nothing. Moving to level 1 deletes
    // level 2 before the new level is created, so the two never exist together. There is no
    // "delete 1" because the manager still holds that level.
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"create", "init 2", "reset 2", "delete 2", "create", "init 1"}));
}

TEST_F(LevelManagerTest, NumbersOutsideTheListLeaveNoLevelCurrent) {
    pro::LevelManager* levels = manager();
    // The list has four entries, so 1 to 4 are valid; 0 and 5 are the nearest numbers outside.
    for (int n : {0, 5, -1}) {
        SCOPED_TRACE(n);
        // Level 1 is made current in each round, so the null afterwards shows that the refused
        // number dropped it.
        ASSERT_TRUE(levels->setCurrentLevel(1));
        EXPECT_FALSE(levels->setCurrentLevel(n));
        EXPECT_EQ(levels->getCurrentLevel(), nullptr);
    }
}

TEST_F(LevelManagerTest, LevelWhoseFileIsMissingOrMalformedIsNotMadeCurrent) {
    pro::LevelManager* levels = manager();
    // A good level has to be current first: the failure that follows must drop it and not leave
    // the old level in place.
    ASSERT_TRUE(levels->setCurrentLevel(2));
    EXPECT_FALSE(levels->setCurrentLevel(3));  // malformed file
    EXPECT_EQ(levels->getCurrentLevel(), nullptr);
    ASSERT_TRUE(levels->setCurrentLevel(4));
    // Level 1 has not been looked up in this test, so the file system holds no remembered path for
    // the deleted file.
    std::filesystem::remove(folder.root() + "/assets/level/1.txt");
    engine::LogCapture capture;
    EXPECT_FALSE(levels->setCurrentLevel(1));  // missing file
    EXPECT_TRUE(capture.contains("level/1.txt", engine::LogLevel::Warning));
    EXPECT_EQ(levels->getCurrentLevel(), nullptr);
    EXPECT_EQ(journal.events.back(), "delete 1");  // the failed level was not kept either
}

TEST_F(LevelManagerTest, NoFactoryMakesNoLevel) {
    // Fetched directly and not through manager(), which would set a factory. The list still has
    // four levels, so the null for place 0 is due to the missing factory.
    pro::LevelManager* levels = pro::LevelManager::getInstance();
    EXPECT_EQ(levels->getLevel(0), nullptr);
    EXPECT_FALSE(levels->setCurrentLevel(1));
}

TEST_F(LevelManagerTest, GetLevelHandsOverANewLevelEachTime) {
    pro::LevelManager* levels = manager();
    // getLevel counts places from 0 while levels are numbered from 1, so place 0 gives the level
    // with index 1. Of four levels the last place is 3, hence the null for 4 below.
    std::unique_ptr<pro::ILevel> a = levels->getLevel(0);
    std::unique_ptr<pro::ILevel> b = levels->getLevel(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->getIndex(), 1);
    EXPECT_EQ(levels->getLevel(-1), nullptr);
    EXPECT_EQ(levels->getLevel(4), nullptr);
    // Levels handed out this way belong to the caller and do not become the manager's current
    // level.
    EXPECT_EQ(levels->getCurrentLevel(), nullptr);
}

TEST_F(LevelManagerTest, GotoNextLevel) {
    pro::LevelManager* levels = manager();
    EXPECT_FALSE(levels->gotoNextLevel());  // no current level
    ASSERT_TRUE(levels->setCurrentLevel(1));
    EXPECT_TRUE(levels->gotoNextLevel());
    EXPECT_EQ(currentIndex(), 2);

    ASSERT_TRUE(levels->setCurrentLevel(4));
    EXPECT_FALSE(levels->gotoNextLevel());  // the last level stays current
    EXPECT_EQ(currentIndex(), 4);

    ASSERT_TRUE(levels->setCurrentLevel(2));
    // Unlike at the end of the list, there is a next level to try here. Level 2 is given up for
    // it, so when level 3 fails nothing is current.
    EXPECT_FALSE(levels->gotoNextLevel());  // level 3 is malformed
    EXPECT_EQ(levels->getCurrentLevel(), nullptr);
}

TEST_F(LevelManagerTest, InitReplacesFactoryAndList) {
    pro::LevelManager* levels = manager();
    folder.writeAsset("level/other.txt", R"({"levels": [{}]})");
    // A local journal, so it is gone before the fixture's destructor runs.
    Journal other;
    levels->init(std::make_unique<RecordingFactory>(other), "level/other.txt");
    EXPECT_EQ(levels->getLevelCount(), 1);
    EXPECT_TRUE(levels->setCurrentLevel(1));
    // The first factory was replaced before it made a level, so its journal stays empty.
    EXPECT_TRUE(journal.events.empty());
    EXPECT_EQ(other.events, (std::vector<std::string>{"create", "init 1"}));
    // The manager has to go while the local journal still exists, because the current level logs
    // its deletion there.
    pro::LevelManager::destroyInstance();
    EXPECT_EQ(other.events.back(), "delete 1");  // the manager owned the current level
}
