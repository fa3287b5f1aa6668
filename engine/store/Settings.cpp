// engine/store/Settings.cpp: the in-memory view of the settings store and its flushes.
#include "engine/store/Settings.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/store/detail/SettingsDatabase.h"

namespace engine {
namespace {
// Keeps the whole store as a map in memory and turns to the database to fill that map at open and
// to save changed keys at flush. Gets read the map and convert between kinds; sets change the map
// and mark the key dirty, and flush passes both on, dropping the marks once the write has
// succeeded. Damage found at open or during a flush is handled alike: the file is renamed away and
// a new one opened in its place. With no usable database, gets and sets go on working on the map
// while the dirty marks wait.
constexpr const char* kTag = "store";
using detail::SettingsDatabase;

std::unique_ptr<Settings>& slot() {
    static std::unique_ptr<Settings> settings;
    return settings;
}

/// The first backup name not taken: "<file>.corrupt", then "<file>.corrupt.2", ".3", ... so a second
/// damage never overwrites the copy of the first.
std::string freeBackupName(const std::string& path) {
    std::error_code ignored;
    std::string name = path + ".corrupt";
    // A leftover log also makes a name count as taken, so moveAside never pairs a backup with
    // another one's log. With "s.corrupt" and "s.corrupt.2" present the loop stops at
    // "s.corrupt.3".
    for (int n = 2; std::filesystem::exists(name, ignored) || std::filesystem::exists(name + "-wal", ignored);
         ++n) {
        name = path + ".corrupt." + std::to_string(n);
    }
    return name;
}

/// Renames a damaged store and its write-ahead log out of the way, so a fresh file starts clean
/// (a stale log must never be replayed into the new file). Gives the backup's name.
std::string moveAside(const std::string& path) {
    std::error_code ignored;
    const std::string backup = freeBackupName(path);
    std::filesystem::rename(path, backup, ignored);
    if (std::filesystem::exists(path + "-wal", ignored)) {
        // SQLite looks for the log under the database's own name plus "-wal", so the log has to
        // follow the backup's name to stay part of it.
        std::filesystem::rename(path + "-wal", backup + "-wal", ignored);
    }
    // This is just the shared index of the log, which SQLite can rebuild, so it is dropped instead
    // of kept.
    std::filesystem::remove(path + "-shm", ignored);
    return backup;
}

/// The keys of a flush with their values, for the debug log: integers and reals as numbers, texts and bytes
/// by their size ("coin=12 lasttime=<10 bytes>").
std::string describe(const std::map<std::string, Settings::Value>& values, const std::set<std::string>& keys) {
    std::string text = std::to_string(keys.size()) + " values:";
    for (const std::string& key : keys) {
        auto found = values.find(key);
        // Such a key is left out of the list but still counted in the total at the front.
        if (found == values.end()) continue;
        text += " " + key + "=";
        if (const auto* integer = std::get_if<int64_t>(&found->second)) {
            text += std::to_string(*integer);
        } else if (const auto* real = std::get_if<double>(&found->second)) {
            text += std::to_string(*real);
        } else if (const auto* string = std::get_if<std::string>(&found->second)) {
            text += "<" + std::to_string(string->size()) + " bytes>";
        } else {
            text += "<" + std::to_string(std::get<std::vector<uint8_t>>(found->second).size()) + " bytes>";
        }
    }
    return text;
}

std::optional<int64_t> asInteger(const Settings::Value* value) {
    if (!value) return std::nullopt;
    if (const auto* integer = std::get_if<int64_t>(value)) return *integer;
    // The bound lies just below 2^63 (about 9.223e18), so the cast cannot overflow; NaN and the
    // infinities fail isfinite. The cast cuts toward zero: 3.9 gives 3 and -3.9 gives -3.
    if (const auto* real = std::get_if<double>(value);
        real && std::isfinite(*real) && std::fabs(*real) < 9.2e18) {
        return static_cast<int64_t>(*real);
    }
    return std::nullopt;
}

std::optional<double> asReal(const Settings::Value* value) {
    if (!value) return std::nullopt;
    if (const auto* real = std::get_if<double>(value)) return *real;
    if (const auto* integer = std::get_if<int64_t>(value)) return static_cast<double>(*integer);
    return std::nullopt;
}
}  // namespace

Settings& Settings::instance() {
    // The result of open is not looked at: a store that failed to open stays in the slot and works
    // in memory, and later calls return it without another try.
    if (!slot()) {
        slot() = std::make_unique<Settings>();
        slot()->open();
    }
    return *slot();
}

bool Settings::hasInstance() {
    return slot() != nullptr;
}

void Settings::destroyInstance() {
    // Destroying the object flushes it through close. References obtained earlier from instance()
    // dangle afterwards.
    slot().reset();
}

Settings::Settings() = default;

Settings::~Settings() {
    close();
}

bool Settings::isOpen() const {
    return _database != nullptr;
}

bool Settings::open(const std::string& path) {
    // Must come before the clearing below, because closing flushes the old values into the old
    // file.
    close();
    _values.clear();
    _dirty.clear();
    const std::string file = path.empty() ? FileSystem::instance().writablePath() + kFileName : path;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);

    SettingsDatabase::Status status = SettingsDatabase::Status::Failed;
    std::string error;
    _database = SettingsDatabase::open(file, _values, status, error);
    // Only Corrupt allows the file to be moved. After Failed, for instance when it is locked, it
    // stays where it is, since its contents may be good.
    if (status == SettingsDatabase::Status::Corrupt) {
        _damagedBackup = moveAside(file);
        Log::error(kTag, "settings store %s is damaged (%s): moved aside to %s, starting empty", file.c_str(),
                   error.c_str(), _damagedBackup.c_str());
        _database = SettingsDatabase::open(file, _values, status, error);
    }
    if (!_database) {
        Log::error(kTag, "cannot open settings store %s (%s): values are kept in memory only", file.c_str(),
                   error.c_str());
        return false;
    }
    _path = file;
    // A read-only store still counts as open and gives true; here `error` holds the reason why
    // writing was refused, although the open succeeded.
    if (_database->isReadOnly()) {
        Log::error(kTag, "settings store %s cannot be written (%s): its values are read, changes are kept in "
                   "memory only", file.c_str(), error.c_str());
    }
    return true;
}

std::string Settings::takeDamagedBackup() {
    return std::exchange(_damagedBackup, std::string());
}

void Settings::close() {
    if (!_database) return;
    // Needs the database, so it runs before the reset. If it fails, the values and their dirty
    // marks remain in memory.
    flush();
    _database.reset();
    _path.clear();
}

bool Settings::flush() {
    if (_dirty.empty()) return true;
    if (!_database || _database->isReadOnly()) return false;  // already logged when opened
    // The description walks over every dirty key, so it is built only when debug lines are logged.
    const bool traced = Log::threshold() <= LogLevel::Debug;
    if (traced) Log::debug(kTag, "flushing %s", describe(_values, _dirty).c_str());
    std::string error;
    SettingsDatabase::Status status = _database->write(_values, _dirty, error);
    if (status == SettingsDatabase::Status::Corrupt) {
        Log::error(kTag, "settings store %s was damaged while in use (%s): moving it aside, rewriting all",
                   _path.c_str(), error.c_str());
        // reopenFresh has marked every key dirty, so this second write saves the whole store. If
        // it fails, the status is still Corrupt and the error branch below is taken.
        if (reopenFresh()) status = _database->write(_values, _dirty, error);
    }
    if (status != SettingsDatabase::Status::Ok) {
        Log::error(kTag, "cannot write settings store %s (%s): %zu values wait for the next flush",
                   _path.c_str(), error.c_str(), _dirty.size());
        return false;
    }
    if (traced) Log::debug(kTag, "flushed %s", describe(_values, _dirty).c_str());
    // Reached only after a commit; clearing earlier would lose track of values that a failed write
    // left unsaved.
    _dirty.clear();
    return true;
}

bool Settings::reopenFresh() {
    // The connection is closed first, so that it no longer holds the file and log that are about
    // to be renamed.
    _database.reset();
    _damagedBackup = moveAside(_path);
    // Opening fills the map it is given, and empties it on failure. A throwaway map keeps
    // `_values`, now the copy to rewrite from, out of its reach.
    std::map<std::string, Value> nothing;
    SettingsDatabase::Status status = SettingsDatabase::Status::Failed;
    std::string error;
    _database = SettingsDatabase::open(_path, nothing, status, error);
    if (!_database) {
        Log::error(kTag, "cannot recreate settings store %s (%s): values are kept in memory only",
                   _path.c_str(), error.c_str());
        _path.clear();
        return false;
    }
    // The new file is empty, so unchanged keys must be written too: with 50 values of which 2 were
    // dirty, all 50 become dirty.
    for (const auto& item : _values) _dirty.insert(item.first);
    return true;
}

const Settings::Value* Settings::find(const std::string& key) const {
    auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

void Settings::set(const std::string& key, Value value) {
    _values[key] = std::move(value);
    // Marked even when the value is the same as before. The set holds a key once, so a hundred
    // sets between two flushes cost one row.
    _dirty.insert(key);
}

std::optional<int> Settings::findInteger(const std::string& key) const {
    std::optional<int64_t> value = asInteger(find(key));
    // Out-of-range numbers count as unreadable instead of wrapping: a stored 3000000000 gives
    // none, and getInteger then returns its default.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

int Settings::getInteger(const std::string& key, int defaultValue) const {
    return findInteger(key).value_or(defaultValue);
}

bool Settings::getBool(const std::string& key, bool defaultValue) const {
    std::optional<int64_t> value = asInteger(find(key));
    // Any non-zero integer is true, but a real is truncated first, so a stored 0.5 reads as false.
    return value ? *value != 0 : defaultValue;
}

float Settings::getFloat(const std::string& key, float defaultValue) const {
    std::optional<double> value = asReal(find(key));
    return value ? static_cast<float>(*value) : defaultValue;
}

double Settings::getDouble(const std::string& key, double defaultValue) const {
    return asReal(find(key)).value_or(defaultValue);
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue) const {
    // get_if accepts the null pointer that find gives for an absent key, so absence and another
    // kind both end in the default. Numbers are not turned into text.
    const auto* text = std::get_if<std::string>(find(key));
    return text ? *text : defaultValue;
}

std::vector<uint8_t> Settings::getBytes(const std::string& key,
                                        const std::vector<uint8_t>& defaultValue) const {
    const auto* bytes = std::get_if<std::vector<uint8_t>>(find(key));
    return bytes ? *bytes : defaultValue;
}

void Settings::setInteger(const std::string& key, int value) {
    set(key, int64_t{value});
}
// Booleans have no kind of their own: they are kept as 1 or 0, so getInteger can read them too.
void Settings::setBool(const std::string& key, bool value) {
    set(key, int64_t{value ? 1 : 0});
}
// Each finite float fits a double exactly, so getFloat gives back the same number.
void Settings::setFloat(const std::string& key, float value) {
    set(key, static_cast<double>(value));
}
void Settings::setDouble(const std::string& key, double value) {
    set(key, value);
}
void Settings::setString(const std::string& key, const std::string& value) {
    set(key, value);
}
void Settings::setBytes(const std::string& key, const std::vector<uint8_t>& value) {
    set(key, value);
}

}  // namespace engine
