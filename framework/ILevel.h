// framework/ILevel.h: the interfaces through which the level list creates and sets up the running level.
#pragma once

#include <memory>

#include <rapidjson/fwd.h>

namespace pro {

/// A level of the game, set up once from its number and then reset for every play.
class ILevel {
public:
    virtual ~ILevel() = default;

    /// Sets the level up from its 1-based number and its element of the level list's "levels" array.
    /// Returns false when the level cannot be set up (its file is missing or broken); the caller then
    /// discards the level instead of making it current.
    virtual bool init(int index, const rapidjson::Value& listEntry) = 0;
    /// Back to the start state of the level.
    virtual void reset() = 0;
    /// The 1-based level number.
    virtual int getIndex() const = 0;
};

/// Makes levels that are not set up yet; the caller owns what it returns.
class ILevelFactory {
public:
    virtual ~ILevelFactory() = default;

    virtual std::unique_ptr<ILevel> createLevel() = 0;
};

}  // namespace pro
