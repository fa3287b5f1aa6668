// engine/store/detail/SettingsDatabase.h: the SQLite file behind Settings: open, load, write in one
// transaction.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/store/Settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

class SettingsDatabase {
public:
    enum class Status { Ok, Corrupt, Failed };

    /// Opens (creating) the file in WAL mode, checks it and reads every value into `values`.
    /// Corrupt: the file is not a settings store (or damaged); Failed: it could not be used now (locked,
    /// unreadable folder) and must be left alone. A store that exists but cannot be opened for writing (a
    /// full disk refuses its write-ahead log) is opened read-only instead: its values are read, and every
    /// write fails without touching the file.
    static std::unique_ptr<SettingsDatabase> open(const std::string& path,
                                                  std::map<std::string, Settings::Value>& values,
                                                  Status& status, std::string& error);
    ~SettingsDatabase();

    /// Whether the file was opened read-only (see `open`).
    bool isReadOnly() const { return _readOnly; }

    /// Writes the values of `keys` in one transaction and commits it; on failure nothing is written.
    Status write(const std::map<std::string, Settings::Value>& values, const std::set<std::string>& keys,
                 std::string& error);

private:
    SettingsDatabase() = default;
    static std::unique_ptr<SettingsDatabase> openAs(const std::string& name, int flags, bool readOnly,
                                                    std::map<std::string, Settings::Value>& values,
                                                    Status& status, std::string& error);
    Status check(std::string& error);
    Status load(std::map<std::string, Settings::Value>& values, std::string& error);
    Status configure(std::string& error);
    Status execute(const char* sql, std::string& error);
    Status fail(int code, std::string& error);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    bool _readOnly = false;
};

}  // namespace engine::detail
