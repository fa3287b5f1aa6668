// framework/LevelManager.h: pro::LevelManager, the level list and the owner of the running level.
#pragma once

#include <memory>
#include <string>

#include <rapidjson/fwd.h>

#include "framework/ILevel.h"
#include "framework/ProcessService.h"

namespace pro {

/// Knows how many levels the game has (the length of the "levels" array of the level list), makes levels
/// through its factory and owns the current one, which everybody else borrows. Main thread only.
///
/// The framework cannot name the game's level class, so the game hands its factory over at start-up
/// (`setFactory`); until then no level can be made.
///
/// A process-wide service: `getInstance` makes it on first use with the level list loaded (and no factory
/// yet); `destroyInstance` deletes it with its current level, factory and list.
class LevelManager : public ProcessService<LevelManager> {
public:
    static constexpr const char* kLevelListFile = "level/levels.txt";

    /// Replaces the factory and loads another level list.
    void init(std::unique_ptr<ILevelFactory> factory, const std::string& listFile);
    /// Replaces the factory; the current level stays.
    void setFactory(std::unique_ptr<ILevelFactory> factory);
    /// Reads the level list; a missing or malformed file (logged) gives 0 levels.
    void load(const std::string& listFile);

    int getLevelCount() const { return _levelCount; }

    /// A new level set up as number index + 1; none when the index is outside 0..count-1, there is no
    /// factory or the level cannot be set up (missing or malformed level file). The caller owns it.
    std::unique_ptr<ILevel> getLevel(int index) const;
    /// Makes level n (1-based) current: the current level is only reset when it already is level n;
    /// otherwise it is destroyed and level n is made. Returns whether a level is current now (false, and
    /// no level current, when n is outside 1..count or its level cannot be set up).
    bool setCurrentLevel(int n);
    /// Replaces the current level by the next one. False, keeping the current level, when there is none or
    /// it is the last; false with no level current when the next one cannot be set up.
    bool gotoNextLevel();
    /// The current level, none when there is none; owned by the manager.
    ILevel* getCurrentLevel() const { return _currentLevel.get(); }

    ~LevelManager();

private:
    friend class ProcessService<LevelManager>;
    LevelManager();

    int _levelCount = 0;
    std::unique_ptr<ILevel> _currentLevel;
    std::unique_ptr<rapidjson::Document> _document;
    std::unique_ptr<ILevelFactory> _factory;
};

}  // namespace pro
