// engine/store/Settings.h: the persistent key-value settings store (SQLite in WAL mode).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

namespace detail {
class SettingsDatabase;
}

/// Values by key: integer, boolean, float, double, text and bytes. Main thread only.
///
/// A set is visible to gets at once; it reaches the database file with the next `flush()`, which commits
/// every pending write in one transaction. A write that was not flushed may be lost when the process
/// is killed; a flushed one never is, and no write can leave the file half-written. A file that is not
/// a valid store is logged, renamed to "<file>.corrupt" (".corrupt.2", ".3", ... when that is taken, so
/// every backup is kept) and replaced by an empty store; takeDamagedBackup tells the game once.
///
/// Kinds: integers and booleans are stored as integers, floats and doubles as reals. A get of a
/// compatible stored value converts it (an integer read as a float, a real read as an integer is
/// truncated); a get of an absent key or of a value of another kind gives the default. SQLite keeps no
/// NaN: a NaN float or double reads back as the default once the store has been reopened.
class Settings {
public:
    static constexpr const char* kFileName = "settings.sqlite";

    /// The store, opened on first use at FileSystem's writable path + kFileName.
    static Settings& instance();
    /// Flushes and closes the store; the next instance() opens it again.
    static void destroyInstance();
    /// Whether the store is open now (instance() would not have to open it).
    static bool hasInstance();

    /// Opens the store file at `path` ("" = the default file), flushing and closing any open one.
    /// False when no file could be used: the store then keeps values in memory only (logged). A file that
    /// can be read but not written (a full disk) is opened read-only (logged): its values are read, and
    /// flushes fail without writing, so the saved progress is never written over.
    bool open(const std::string& path = "");
    /// Flushes and closes; values are kept in memory until the next open.
    void close();
    bool isOpen() const;
    /// The file in use, or "" when none.
    const std::string& path() const { return _path; }

    int getInteger(const std::string& key, int defaultValue = 0) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    float getFloat(const std::string& key, float defaultValue = 0) const;
    double getDouble(const std::string& key, double defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    std::vector<uint8_t> getBytes(const std::string& key,
                                  const std::vector<uint8_t>& defaultValue = {}) const;
    bool hasKey(const std::string& key) const { return _values.count(key) != 0; }
    /// The value under `key` when it reads as an int (an integer in int range, or a real truncated into it);
    /// none when it is absent or of another kind, so a caller can tell a damaged value from a missing one.
    std::optional<int> findInteger(const std::string& key) const;

    void setInteger(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);
    void setBytes(const std::string& key, const std::vector<uint8_t>& value);

    /// Commits every write since the last flush. False (logged) when they could not be written; they
    /// stay pending and the next flush tries again.
    bool flush();
    /// Writes not yet flushed.
    std::size_t pendingCount() const { return _dirty.size(); }
    /// The backup a damaged store was moved to since the last call ("" when none): the game tells the
    /// player once that the saved progress could not be read, and where the copy is.
    std::string takeDamagedBackup();

    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// A stored value: integer, real, text or bytes (SQLite's storage classes).
    using Value = std::variant<int64_t, double, std::string, std::vector<uint8_t>>;

private:
    void set(const std::string& key, Value value);
    const Value* find(const std::string& key) const;
    bool reopenFresh();

    std::unique_ptr<detail::SettingsDatabase> _database;
    std::string _path;
    std::map<std::string, Value> _values;
    std::set<std::string> _dirty;  // keys set since the last successful flush
    std::string _damagedBackup;     // where the last damaged file went, until the game asks
};

}  // namespace engine
