// engine/store/detail/SettingsDatabase.cpp: SQLite access for the settings store; bound parameters only.
#include "engine/store/detail/SettingsDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine::detail {
namespace {
using Status = SettingsDatabase::Status;
using Value = Settings::Value;

// Opens a SQLite connection, checks the file and reads it whole, and later writes changed values
// through one prepared statement. open tries a writable connection first and, when an existing
// file refuses that, up to two read-only ones. Every try runs through openAs, which calls check,
// load and, if writable, configure, stopping at the first failure. The resulting Status keeps
// damage, after which the caller may replace the file, apart from other failures, after which it
// must not. write relies on the statement that configure prepared.
constexpr int kBusyTimeoutMs = 2000;

bool isCorruption(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779
    // (0x30B), and masking leaves 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// One row of a single-column query as text ("" when there is none).
std::string singleText(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* column = sqlite3_column_text(statement, 0);
            text = column ? reinterpret_cast<const char*>(column) : "";
            // Both a row and no row end as SQLITE_OK, so callers can test `code` for real errors
            // alone.
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    // Finalizing invalidates the column pointer, which is why the text was copied above. A null
    // statement after a failed prepare is accepted.
    sqlite3_finalize(statement);
    return text;
}

std::optional<Value> readValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return Value(static_cast<int64_t>(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(statement, column));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // The byte count is asked for after the text, so it measures the UTF-8 form, and
            // passing it keeps zero bytes inside the text.
            return Value(std::string(text, sqlite3_column_bytes(statement, column)));
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
            // For an empty blob SQLite gives a null pointer and size 0, which makes an empty range
            // and so an empty vector.
            return Value(std::vector<uint8_t>(bytes, bytes + sqlite3_column_bytes(statement, column)));
        }
        default:
            return std::nullopt;
    }
}

/// `path` as an SQLite URI with `query`: every byte but letters, digits and "/-._~" percent-encoded.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        // Characters such as '?', '#' and '%' have a meaning in a URI and would change the file
        // name if left bare. "my saves/a.db" with "mode=ro" becomes
        // "file:my%20saves/a.db?mode=ro".
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            // Room for '%', two hex digits and the terminator; `c` is unsigned, so it never prints
            // as more than two digits.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

int bindValue(sqlite3_stmt* statement, int index, const Value& value) {
    // The kind held by the variant picks the bind call and with it the storage class, which
    // readValue later uses to restore the same kind.
    if (const auto* integer = std::get_if<int64_t>(&value))
        return sqlite3_bind_int64(statement, index, *integer);
    if (const auto* real = std::get_if<double>(&value)) return sqlite3_bind_double(statement, index, *real);
    if (const auto* text = std::get_if<std::string>(&value)) {
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    const auto& bytes = std::get<std::vector<uint8_t>>(value);
    // An empty blob must still be a blob, not NULL: bind a zero-length one explicitly.
    if (bytes.empty()) return sqlite3_bind_zeroblob(statement, index, 0);
    return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}
}  // namespace

std::unique_ptr<SettingsDatabase> SettingsDatabase::open(const std::string& path,
                                                         std::map<std::string, Value>& values, Status& status,
                                                         std::string& error) {
    std::unique_ptr<SettingsDatabase> database =
        openAs(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, values, status, error);
    std::error_code ignored;
    // Falls through only for an existing file that failed without being corrupt. A corrupt one
    // goes back to the caller at once, to be moved aside.
    if (database || status != Status::Failed || !std::filesystem::is_regular_file(path, ignored)) return database;
    // The file is there but cannot be written to (no room for the write-ahead log and its index): read
    // it read-only, so the saved values are not lost. Without room for the index even that fails; the
    // file is then read as it stands on disk (immutable), without a log that a killed writer left behind.
    const std::string writeError = error;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        database = openAs(fileUri(path, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, true, values, status,
                          error);
        // Damage seen with "mode=ro" ends the search, so the immutable try, which ignores the log,
        // cannot hide it.
        if (database || status == Status::Corrupt) break;
    }
    // The tries above reuse `error`; on success it is set back to the reason the writable open
    // failed, which Settings::open logs.
    if (database) error = writeError;
    return database;
}

std::unique_ptr<SettingsDatabase> SettingsDatabase::openAs(const std::string& name, int flags, bool readOnly,
                                                           std::map<std::string, Value>& values,
                                                           Status& status, std::string& error) {
    // The object owns the handle from here on, so every early return below closes it through the
    // destructor.
    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase());
    database->_readOnly = readOnly;
    int code = sqlite3_open_v2(name.c_str(), &database->_db, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails, and fail reads the message
        // from it.
        status = database->fail(code, error);
        return nullptr;
    }
    sqlite3_extended_result_codes(database->_db, 1);
    // While another connection holds a lock, SQLite retries for up to two seconds; after that the
    // call reports busy, which becomes Failed and not Corrupt.
    sqlite3_busy_timeout(database->_db, kBusyTimeoutMs);
    status = database->check(error);
    if (status == Status::Ok) status = database->load(values, error);
    // Runs last because it is the step that changes the file. A read-only store skips it, so
    // `_upsert` stays null there.
    if (status == Status::Ok && !readOnly) status = database->configure(error);
    if (status != Status::Ok) {
        // load may have stopped halfway; without this, rows from a failed try would mix with those
        // of the next.
        values.clear();
        return nullptr;
    }
    return database;
}

SettingsDatabase::~SettingsDatabase() {
    // The statement goes before its connection, since close_v2 would otherwise keep the connection
    // alive until the statement was finalized. Both calls accept null.
    sqlite3_finalize(_upsert);
    sqlite3_close_v2(_db);
}

Status SettingsDatabase::fail(int code, std::string& error) {
    // The message belongs to the latest call on the connection, so this has to run before any
    // other SQLite call replaces it.
    error = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
    return isCorruption(code) ? Status::Corrupt : Status::Failed;
}

Status SettingsDatabase::execute(const char* sql, std::string& error) {
    int code = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? Status::Ok : fail(code, error);
}

Status SettingsDatabase::check(std::string& error) {
    // Read-only checks come first, so a file that is not a good store is moved aside untouched.
    int code = SQLITE_OK;
    const std::string verdict = singleText(_db, "PRAGMA quick_check", code);
    // Opening does not yet read the file, so one that is no database at all shows up here as
    // SQLITE_NOTADB.
    if (code != SQLITE_OK) return fail(code, error);
    if (verdict != "ok") {
        // The first finding is enough for the log line, which stays one line.
        error = "integrity check: " + verdict.substr(0, verdict.find_first_of("\n", verdict.find('\n') + 1));
        // The text was cut at its second line break, so "a\nb\nc" is now "a\nb", and this makes it
        // "a b". A verdict without line breaks is kept whole.
        for (char& c : error) c = c == '\n' ? ' ' : c;
        return Status::Corrupt;
    }
    return Status::Ok;
}

Status SettingsDatabase::load(std::map<std::string, Value>& values, std::string& error) {
    int code = SQLITE_OK;
    if (singleText(_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
                   code) != "1") {
        return code == SQLITE_OK ? Status::Ok : fail(code, error);  // a new file: no table yet
    }
    sqlite3_stmt* select = nullptr;
    code = sqlite3_prepare_v2(_db, "SELECT key, value FROM settings", -1, &select, nullptr);
    // `code` drives the loop: a failed prepare skips it, and SQLITE_DONE or an error from a step
    // ends it. A row sets it back to SQLITE_OK at the bottom so the next step can run.
    while (code == SQLITE_OK && (code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::optional<Value> value = readValue(select, 1);
        // Rows whose key or value is NULL are skipped, so a get of such a key gives the default.
        if (key && value) values[std::string(key, sqlite3_column_bytes(select, 0))] = std::move(*value);
        code = SQLITE_OK;
    }
    sqlite3_finalize(select);
    if (code == SQLITE_DONE) return Status::Ok;
    Status status = fail(code, error);
    // A "settings" table without our columns: the file is not a settings store.
    return (code & 0xff) == SQLITE_ERROR ? Status::Corrupt : status;
}

Status SettingsDatabase::configure(std::string& error) {
    int code = SQLITE_OK;
    const std::string mode = singleText(_db, "PRAGMA journal_mode=WAL", code);
    if (code != SQLITE_OK) return fail(code, error);
    if (mode != "wal") {
        error = "cannot use WAL mode (" + mode + ")";
        return Status::Failed;
    }
    // FULL: a committed flush is on the disk when flush returns, even across a power cut.
    if (Status status = execute("PRAGMA synchronous=FULL", error); status != Status::Ok) return status;
    // `value` has no declared type, so SQLite converts nothing on storing: the integer 1 and the
    // text "1" stay different kinds. NOT NULL is spelled out because SQLite otherwise allows NULL
    // in a text primary key.
    if (Status status =
            execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value)", error);
        status != Status::Ok) {
        return status;
    }
    // As `key` is the primary key, writing an existing key replaces its row instead of adding a
    // second one.
    code = sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &_upsert,
                              nullptr);
    return code == SQLITE_OK ? Status::Ok : fail(code, error);
}

Status SettingsDatabase::write(const std::map<std::string, Value>& values, const std::set<std::string>& keys,
                               std::string& error) {
    if (_readOnly) {
        error = "the store was opened read-only";
        return Status::Failed;
    }
    // IMMEDIATE takes the write lock at the start, so a store locked by another connection fails
    // here, before any row is written.
    if (Status status = execute("BEGIN IMMEDIATE", error); status != Status::Ok) return status;
    for (const std::string& key : keys) {
        auto found = values.find(key);
        if (found == values.end()) continue;
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(_upsert);
        int code = sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (code == SQLITE_OK) code = bindValue(_upsert, 2, found->second);
        if (code == SQLITE_OK) code = sqlite3_step(_upsert);
        // An insert ends with SQLITE_DONE. A failed bind skips the remaining calls and lands here
        // too, with its own code.
        if (code != SQLITE_DONE) {
            // The error is read first, because the reset and the rollback below would overwrite
            // it.
            Status status = fail(code, error);
            sqlite3_reset(_upsert);
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return status;
        }
    }
    sqlite3_reset(_upsert);
    if (Status status = execute("COMMIT", error); status != Status::Ok) {
        // A failed COMMIT can leave the transaction open, and the next flush's BEGIN would then be
        // refused.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return status;
    }
    return Status::Ok;
}

}  // namespace engine::detail
