// app/services/crosspromo/PromotionFiles.cpp: what the cross-promotion server sends, checked: the list of
// promoted apps and their image archives, unpacked only inside their own folder.
#include "app/services/crosspromo/PromotionFiles.h"

#include <rapidjson/document.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <utility>

#include "engine/assets/JsonText.h"

namespace fs = std::filesystem;

namespace {
// Bytes read from an entry per step. The size limit is tested after each read and before the
// write, so one chunk at most is unpacked in memory beyond the limit.
constexpr std::size_t kReadChunkBytes = 64 * 1024;

/// Why an archive entry may not be unpacked into `folder`; "" when it may.
std::string entryProblem(const std::string& name, const std::string& folder) {
    const std::string quoted = "entry \"" + name + "\"";
    // Tested first because front() on an empty string is undefined.
    if (name.empty()) return "an entry has no name";
    if (name.front() == '/') return quoted + " is an absolute path";
    if (name.find('\\') != std::string::npos) return quoted + " holds a backslash";
    std::vector<std::string_view> parts;
    // Running up to and including size() keeps the last part, even an empty one: "pack/a.png"
    // gives "pack" and "a.png", "pack/" gives "pack" and "". There is therefore at least one part,
    // which parts.front() below relies on.
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = std::min(name.find('/', start), name.size());
        parts.push_back(std::string_view(name).substr(start, end - start));
        start = end + 1;
    }
    for (std::string_view part : parts) {
        // Whole parts are compared, so a file called "a..b" passes while "pack/../x" does not.
        if (part == "..") return quoted + " climbs out with \"..\"";
    }
    // An exact match of the first part: for the folder "pack", both "pack2/a.png" and
    // "./pack/a.png" are refused.
    if (parts.front() != folder) return quoted + " is outside the folder \"" + folder + "\"";
    return "";
}

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into a string before the fini call, because libzip's text belongs to the error
    // object.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

/// Checks every entry's name and the declared sizes before anything is written.
bool checkEntries(zip_t* archive, const std::string& folder, const CrossPromotionSettings& limits,
                  std::string& problem) {
    zip_int64_t count = zip_get_num_entries(archive, 0);
    // Tested before the loop, so an archive with too many entries is refused without looking at
    // them.
    if (count > limits.maxArchiveEntries) {
        problem = "it holds " + std::to_string(count) + " entries, more than " +
                  std::to_string(limits.maxArchiveEntries);
        return false;
    }
    std::uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // libzip fills in just the fields flagged in `valid`, so the name may be used only after
        // its flag was seen.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            problem = "entry " + std::to_string(i) + " cannot be read";
            return false;
        }
        // An accepted entry sets `problem` to an empty text, so a passed check leaves no message
        // behind.
        problem = entryProblem(stat.name, folder);
        if (!problem.empty()) return false;
        // An entry without a declared size adds nothing here; extractFile still counts its real
        // bytes.
        if (stat.valid & ZIP_STAT_SIZE) declared += stat.size;
    }
    if (declared > limits.maxUnpackedBytes) {
        problem = "it unpacks to " + std::to_string(declared) + " bytes, more than " +
                  std::to_string(limits.maxUnpackedBytes);
        return false;
    }
    return true;
}

/// Copies one file entry to `target`, counting what was written against the limit (declared sizes may lie).
bool extractFile(zip_t* archive, zip_uint64_t index, const fs::path& target, std::uint64_t& written,
                 const CrossPromotionSettings& limits, std::string& problem) {
    const std::string name = zip_get_name(archive, index, 0);
    std::error_code error;
    // An archive may list a file without an entry for its folder, so the parents are made here.
    // The error code is tested instead of the result, which is also false when the folder already
    // exists.
    fs::create_directories(target.parent_path(), error);
    // A folder failure leaves `file` null, so the one test below covers the folder, the entry and
    // the output file.
    zip_file_t* file = error ? nullptr : zip_fopen_index(archive, index, 0);
    std::ofstream out;
    if (file) out.open(target, std::ios::binary | std::ios::trunc);
    if (!file || !out) {
        if (file) zip_fclose(file);
        problem = "entry \"" + name + "\" cannot be unpacked";
        return false;
    }
    std::vector<char> buffer(kReadChunkBytes);
    zip_int64_t n = 0;
    while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) {
        // `written` belongs to extractAll and runs over the whole archive. With a limit of
        // 16777216 bytes and two files of 10485760, the second has 6291456 left, which is 96 full
        // chunks; the 97th ends the loop unwritten.
        written += std::uint64_t(n);
        if (written > limits.maxUnpackedBytes) break;
        out.write(buffer.data(), n);
    }
    // Closed whatever happened: a read error must not leave the entry's stream open.
    const bool closed = zip_fclose(file) == 0;
    const bool damaged = n < 0 || !closed;
    // Comes before the damage test: leaving the loop at the limit keeps `n` positive, so it would
    // not look like a read error.
    if (written > limits.maxUnpackedBytes) {
        problem = "it unpacks to more than " + std::to_string(limits.maxUnpackedBytes) + " bytes";
        return false;
    }
    // The flush brings out write errors here, where they can be reported; the stream's destructor
    // would drop them. An earlier failed write also keeps the stream in its failed state.
    if (damaged || !out.flush()) {
        problem = "entry \"" + name + "\" is damaged or cannot be written";
        return false;
    }
    return true;
}

bool extractAll(zip_t* archive, const fs::path& staging, const CrossPromotionSettings& limits,
                std::string& problem) {
    std::uint64_t written = 0;
    // Both paths are normalized so that they compare part by part. With the base
    // "/w/.unpacking-pack", the target "/w/.unpacking-pack/pack/a.png" matches to the base's end
    // and is accepted. This works on the text of the paths and does not touch the disk.
    const fs::path base = staging.lexically_normal();
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string name = zip_get_name(archive, zip_uint64_t(i), 0);
        const fs::path target = (staging / name).lexically_normal();
        // The names were checked already; this second guard keeps every write inside the staging folder.
        if (std::mismatch(base.begin(), base.end(), target.begin(), target.end()).first != base.end()) {
            problem = "entry \"" + name + "\" leaves the folder";
            return false;
        }
        // Zip archives mark a folder by a trailing slash. back() needs a name that is not empty,
        // which checkEntries has ensured.
        if (name.back() == '/') {
            std::error_code error;
            fs::create_directories(target, error);
            if (error) {
                problem = "folder \"" + name + "\" cannot be made";
                return false;
            }
        } else if (!extractFile(archive, zip_uint64_t(i), target, written, limits, problem)) {
            return false;
        }
    }
    return true;
}

/// Unpacks the open `archive` (and closes it) into `root` / `folder`: checked first, unpacked aside, then
/// moved into place whole.
bool unpackOpened(zip_t* archive, const fs::path& root, const std::string& folder,
                  const CrossPromotionSettings& limits, std::string& problem) {
    // Failures are carried in `ok` instead of returning at once, so each path reaches zip_discard
    // and the final removal of the staging folder.
    bool ok = checkEntries(archive, folder, limits, problem);
    const fs::path staging = root / (".unpacking-" + folder);
    std::error_code error;
    // Leftovers of an interrupted run must go first, or they would be moved into place together
    // with the new files.
    fs::remove_all(staging, error);
    if (ok) ok = extractAll(archive, staging, limits, problem);
    // Must follow extractAll, which reads through the archive. Discarding closes it without
    // writing changes back.
    zip_discard(archive);
    // Catches an archive with no entries: it passes the checks, nothing is written and the staging
    // folder is never made.
    if (ok && !fs::exists(staging / folder, error)) {
        ok = false;
        problem = "it holds nothing for the folder \"" + folder + "\"";
    }
    if (ok) {
        // Staging lies in the same root, so this is a plain rename and not a copy. If a folder of
        // that name already holds files, the rename fails and they stay as they are.
        fs::rename(staging / folder, root / folder, error);
        if (error) {
            ok = false;
            problem = "the folder cannot be moved into place: " + error.message();
        }
    }
    // After a success this removes the emptied staging folder, after a failure whatever was
    // unpacked so far. A failure to remove it does not change the result.
    fs::remove_all(staging, error);
    return ok;
}

bool refuseUnopened(int code, std::string& problem) {
    problem = "it is not a zip archive (" + zipErrorText(code) + ")";
    return false;
}
}  // namespace

bool isSafeImageName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Explicit ranges do not depend on the locale and also refuse the bytes of non-ASCII UTF-8
        // letters. Without separators the name stays a single path part, as unpackOpened needs for
        // both the staging and the final folder.
        bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

// Accepted entries are appended as the loop goes, so after a false result `entries` may hold those
// before the refused one. An empty array succeeds and adds nothing.
bool parsePromotionList(const std::string& body, std::vector<BlockLink>& entries, std::string& problem) {
    rapidjson::Document document;
    if (!engine::parseJsonText(document, body, "the cross-promotion list", "crosspromo") || !document.IsArray()) {
        problem = "the list is not a JSON array";
        return false;
    }
    for (rapidjson::SizeType i = 0; i < document.Size(); ++i) {
        const rapidjson::Value& item = document[i];
        auto text = [&item](const char* key, std::string& out) {
            // The order matters: RapidJSON's member and string accessors require the right type,
            // so each test guards the next.
            if (!item.IsObject() || !item.HasMember(key) || !item[key].IsString()) return false;
            out.assign(item[key].GetString(), item[key].GetStringLength());
            return true;
        };
        BlockLink entry;
        if (!text("link", entry.link) || !text("imageUrl", entry.imageUrl) ||
            !text("imageName", entry.imageName)) {
            problem = "entry " + std::to_string(i) + " lacks the texts link, imageUrl and imageName";
            return false;
        }
        if (!isSafeImageName(entry.imageName)) {
            problem = "entry " + std::to_string(i) + " has the imageName \"" + entry.imageName +
                      "\", which is not a plain file name";
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

bool unpackPromotionArchive(const std::string& archivePath, const fs::path& root, const std::string& folder,
                            const CrossPromotionSettings& limits, std::string& problem) {
    int code = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) return refuseUnopened(code, problem);
    return unpackOpened(archive, root, folder, limits, problem);
}

bool unpackPromotionArchiveBytes(const std::string& bytes, const fs::path& root, const std::string& folder,
                                 const CrossPromotionSettings& limits, std::string& problem) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 means libzip neither copies nor frees the buffer, so `bytes` must outlive the archive;
    // unpackOpened closes it before returning.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        // A successful zip_open_from_source takes over the source. It is freed here because after
        // a failure it still belongs to this function.
        if (source) zip_source_free(source);
        int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        return refuseUnopened(code, problem);
    }
    zip_error_fini(&error);
    return unpackOpened(archive, root, folder, limits, problem);
}
