// app/services/crosspromo/CrossPromotion.cpp: the cross-promotion chain: requests on a worker thread, each step on the main
// thread.
#include "app/services/crosspromo/CrossPromotion.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/services/crosspromo/BlockLink.h"
#include "app/services/crosspromo/PromotionFiles.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/schedule/Scheduler.h"

namespace fs = std::filesystem;
using engine::Log;

pro::List<BlockLink>& crossPromotionLinks() {
    // The list is created on the first call and lives until the program ends. The chain changes it
    // on the main thread; the worker gets copies of the addresses and does not touch it.
    static pro::List<BlockLink> links;
    return links;
}

namespace {
constexpr const char* kTag = "CrossPromotion";
constexpr const char* kListPath = "/api/blocklinker.php?v=7";
constexpr const char* kListTag = "json";

// Each chain takes the next number, so a response can be matched to the chain that asked for it.
unsigned s_nextGeneration = 1;
}  // namespace

// --- helpers ---------------------------------------------------------------------------------------------

std::string md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty result means the digest failed; onImageResponse checks for it before using the text
    // as a file name.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return "";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first, so 0x3f becomes "3f" and a 16-byte digest becomes
        // 32 characters.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

const char* redirectProtocolsFor(const std::string& url) {
    constexpr std::string_view kSecure = "https://";
    bool secure = url.size() >= kSecure.size() &&
                  std::equal(kSecure.begin(), kSecure.end(), url.begin(), [](char a, char b) {
                      return a == std::tolower(static_cast<unsigned char>(b));
                  });
    return secure ? "https" : "http,https";
}

namespace {

bool writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb+");
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so the file is closed even after a short write. It also
    // flushes buffered bytes, so its failure means the file is incomplete.
    return std::fclose(file) == 0 && ok;
}

/// Deletes a refused or half-written archive, so nothing the chain refused stays on disk.
void removeArchive(const std::string& archivePath) {
    std::error_code error;
    // Removing a file that does not exist sets no error, so this can be called even when the
    // archive was never created.
    fs::remove(archivePath, error);
    if (error) {
        Log::warning(kTag, "cross-promotion archive \"%s\" cannot be deleted: %s", archivePath.c_str(),
                     error.message().c_str());
    }
}

// Runs for failed responses too: "completed" means the request ended, and the warnings tell
// whether it failed. A status of 0 means no HTTP answer was received.
void logResponse(const std::string& tag, long status, bool succeeded, const std::string& error) {
    if (!tag.empty()) Log::info(kTag, "%s completed", tag.c_str());
    Log::info(kTag, "response code: %ld", status);
    if (!succeeded) {
        Log::warning(kTag, "response failed");
        Log::warning(kTag, "error buffer: %s", error.c_str());
    }
}

}  // namespace

// --- the worker thread
// --------------------------------------------------------------------------------------

struct CrossPromotion::Response {
    // The kind travels from the request to the response and decides which handler onResponse
    // calls.
    enum class Kind { List, Image };
    Kind kind = Kind::List;
    std::string tag;
    long status = 0;
    bool succeeded = false;  // transferred whole with a 2xx status
    std::string body;
    std::string error;  // why it failed
};

/// One thread running requests in order; each response is posted to the main thread for the chain that
/// made it. Stopping aborts the transfer in flight and posts nothing more.
class CrossPromotion::Worker {
public:
    // Holds its own copies of the strings, so the worker thread shares no text with the main
    // thread while it runs.
    struct Request {
        Response::Kind kind = Response::Kind::List;
        std::string url;
        std::string tag;
        std::size_t maxBytes = 0;
        long timeoutSeconds = 0;
    };

    explicit Worker(unsigned generation) : _generation(generation) {
        static std::once_flag curlReady;
        // curl's global setup has to be done once, before a thread uses curl; call_once keeps that
        // true when a later chain makes another worker.
        std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        // Started in the constructor's body, when the mutex, queue and flags that run() uses are
        // already constructed.
        _thread = std::thread([this] { run(); });
    }
    // Requests still queued are dropped. The join waits for the aborted transfer to return, so the
    // thread cannot outlive the members it uses.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Set under the lock so that the worker cannot check the flag, miss the change and
            // then sleep through the notification.
            _stopping = true;
        }
        // Makes onProgress stop a running transfer; without it the join could last until the
        // request's timeout.
        _abort = true;
        _wake.notify_all();
        _thread.join();
    }

    void send(Request request) {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(std::move(request));
        // Counted in the same locked step as the push, so waitUntilIdle cannot see zero while a
        // request is queued.
        ++_inFlight;
        _wake.notify_all();
    }
    // Returns once the responses are posted, not once they are handled. Handling one on the main
    // thread may send the next request, so a caller that wants the whole chain done has to
    // alternate between waiting and running the main thread's tasks.
    void waitUntilIdle() {
        std::unique_lock<std::mutex> lock(_mutex);
        _idle.wait(lock, [this] { return _inFlight == 0; });
    }

private:
    struct Transfer {
        std::string* body;
        std::size_t maxBytes;
        bool tooLarge;
        const std::atomic<bool>* abort;
    };

    // Called by curl for each piece of the body. With a limit of 1000 and 900 bytes held, a piece
    // of 200 is refused whole; exactly 100 more would still fit.
    static std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        std::size_t n = size * count;
        if (transfer->body->size() + n > transfer->maxBytes) {
            // Lets perform() tell this refusal from other write errors, which curl reports with
            // the same code.
            transfer->tooLarge = true;
            return 0;  // curl stops with a write error
        }
        transfer->body->append(data, n);
        return n;
    }
    // curl calls this regularly during a transfer, even when no data arrives, and a nonzero result
    // aborts it.
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
    }

    void run() {
        for (;;) {
            Request request;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                // The condition is checked before sleeping, so a request sent before the thread
                // got here is not missed.
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                // Tested before the queue is read, so stopping wins over waiting requests.
                if (_stopping) return;
                request = std::move(_queue.front());
                _queue.pop_front();
            }
            // Runs without the lock, so send() and the destructor are not held up by a slow
            // transfer.
            Response response = perform(request);
            {
                std::lock_guard<std::mutex> lock(_mutex);
                // The check and the post share one lock, so nothing is posted after the destructor
                // has set the flag. Posting before the count drops means that an idle worker has
                // already handed over its responses.
                if (!_stopping) post(std::move(response));
                --_inFlight;
            }
            _idle.notify_all();
        }
    }

    void post(Response response) {
        // The task captures the number instead of the worker, which may be destroyed before the
        // main thread runs it. If chain 1 has been replaced by chain 2, a late response for 1 is
        // ignored.
        unsigned generation = _generation;
        engine::Scheduler::instance().performInMainThread([generation, response = std::move(response)] {
            if (hasInstance() && getInstance()->_generation == generation) getInstance()->onResponse(response);
        });
    }

    Response perform(const Request& request) {
        Response response;
        response.kind = request.kind;
        response.tag = request.tag;
        CURL* curl = curl_easy_init();
        if (!curl) {
            response.error = "the request cannot be made";
            return response;
        }
        // Starts empty so that an unfilled buffer can be recognised below. curl writes to it and
        // to the transfer through pointers, so both have to outlive the handle, which is cleaned
        // up before this method returns.
        char errorBuffer[CURL_ERROR_SIZE] = "";
        Transfer transfer{&response.body, request.maxBytes, false, &_abort};
        setOptions(curl, request, transfer, errorBuffer);
        CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        curl_easy_cleanup(curl);
        // Tested first because a refusal by writeBody also shows up as a curl error, whose text
        // would hide the real reason. The second condition covers a size that curl itself refused.
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = "the body is larger than " + std::to_string(request.maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        } else if (response.status < 200 || response.status > 299) {
            // curl counts a 404 as a successful transfer here, so the status needs its own check.
            response.error = "HTTP status " + std::to_string(response.status);
        } else {
            response.succeeded = true;
        }
        // Part of a body or an error page is dropped, so a failed response carries no content.
        if (!response.succeeded) response.body.clear();
        return response;
    }

    static void setOptions(CURL* curl, const Request& request, Transfer& transfer, char* errorBuffer) {
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        // Addresses come from the server's list: only web requests, never files or other protocols.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // A secure request stays secure: an https address may only be redirected to another https one.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocolsFor(request.url));
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        // After three redirects the transfer fails, which also ends redirect loops.
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
        // Requests to the local machine go directly, even when a proxy is configured in the
        // environment.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // curl may otherwise use signals for timeouts, which is not suitable in a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Limits the whole transfer, connecting included, so a server that sends very slowly still
        // ends in a failure.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.timeoutSeconds);
        // Lets curl refuse a body whose announced size is too large before reading it; writeBody
        // counts the bytes that really arrive, for servers that announce none.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // Progress calls are off by default in curl; without this onProgress would not run and a
        // transfer could not be aborted early.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    }

    const unsigned _generation;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Request> _queue;
    int _inFlight = 0;  // queued or running, until its response is posted
    bool _stopping = false;
    // Atomic because onProgress reads it during a transfer, when the mutex is not held.
    std::atomic<bool> _abort{false};
    std::thread _thread;
};

// --- the chain, on the main thread ------------------------------------------------------------------------

CrossPromotion::CrossPromotion() : _generation(s_nextGeneration++) {}

// Defined here, where Worker is a complete type. Destroying the worker aborts its transfer and
// joins its thread.
CrossPromotion::~CrossPromotion() = default;

void CrossPromotion::waitUntilIdle() {
    // Without a worker no request was ever sent, so there is nothing to wait for.
    if (_worker) _worker->waitUntilIdle();
}

void CrossPromotion::sendRequest(bool isList, const std::string& url, const std::string& tag,
                                 std::size_t maxBytes) {
    // The thread is created with the first request and then reused, so a chain that sends nothing
    // has no thread.
    if (!_worker) _worker = std::make_unique<Worker>(_generation);
    Worker::Request request;
    request.kind = isList ? Response::Kind::List : Response::Kind::Image;
    request.url = url;
    request.tag = tag;
    request.maxBytes = maxBytes;
    request.timeoutSeconds = _settings.timeoutSeconds;
    _worker->send(std::move(request));
}

bool CrossPromotion::start() {
    if (isBusy()) {
        Log::warning(kTag, "the cross-promotion chain is already running");
        return false;
    }
    std::string address = _settings.serverAddress;
    while (!address.empty() && address.back() == '/') address.pop_back();
    // Checked after the trailing slashes are removed, so an address made up of slashes alone also
    // counts as unset. Trimming also avoids a double slash, since kListPath begins with one.
    if (address.empty()) {
        Log::warning(kTag, "no cross-promotion server is set: the chain does not start");
        return false;
    }
    // Cleared after the checks, so a refused start leaves the previous list as it was, while a new
    // run does not mix old entries with new ones.
    crossPromotionLinks().clear();
    _state = State::FetchingList;
    sendRequest(true, address + kListPath, kListTag, _settings.maxListBytes);
    return true;
}

void CrossPromotion::downloadImages() {
    if (isBusy()) {
        Log::warning(kTag, "a cross-promotion request is in flight: the downloads wait for it");
        return;
    }
    // Starts again from the first entry; those whose folder already exists are skipped, so a call
    // after a failure picks up where the chain stopped.
    continueDownloads(0);
}

// Ends the chain but keeps the list, so entries already marked as downloaded stay so. An index of
// -1 makes onImageResponse refuse an image that nobody is waiting for.
void CrossPromotion::fail() {
    _state = State::Failed;
    _imageIndex = -1;
    _imageUrl.clear();
}

void CrossPromotion::onResponse(const Response& response) {
    logResponse(response.tag, response.status, response.succeeded, response.error);
    // One failed request ends the whole chain; the remaining images are not tried.
    if (!response.succeeded) return fail();
    if (response.kind == Response::Kind::List)
        onListResponse(response);
    else
        onImageResponse(response);
}

void CrossPromotion::onListResponse(const Response& response) {
    std::vector<BlockLink> entries;
    std::string problem;
    // Parsing fills a local list first, so a refused answer adds nothing to the shared one.
    if (!parsePromotionList(response.body, entries, problem)) {
        Log::warning(kTag, "cross-promotion list refused: %s", problem.c_str());
        return fail();
    }
    // Moving the entries empties their strings but not the vector, so the check for an empty list
    // below still holds.
    for (BlockLink& entry : entries) crossPromotionLinks().add(std::move(entry));
    if (entries.empty()) {
        _state = State::Finished;
        return;
    }
    continueDownloads(0);
}

// Handles one download at a time. With entry 0 already unpacked and entry 1 missing, a call with 0
// marks entry 0, requests entry 1 and returns; its response then calls this again with 2.
void CrossPromotion::continueDownloads(int first) {
    const std::string& root = engine::FileSystem::instance().writablePath();
    for (int i = first; i < crossPromotionLinks().count(); ++i) {
        BlockLink& entry = crossPromotionLinks()[i];
        // Tested before the name becomes part of a path, since it comes from the server. One bad
        // name stops the chain instead of being skipped.
        if (!isSafeImageName(entry.imageName)) {
            Log::warning(kTag, "cross-promotion entry %d refused: imageName \"%s\" is not a plain file name",
                         i, entry.imageName.c_str());
            return fail();
        }
        std::error_code error;
        // An error while looking counts as not found, so the archive is fetched again rather than
        // the chain ending.
        if (!root.empty() && fs::exists(fs::path(root) / entry.imageName, error)) {
            entry.downloaded = true;
            continue;
        }
        _state = State::FetchingImages;
        // The index and address are kept so that onImageResponse can check that the entry it finds
        // is still the one requested.
        _imageIndex = i;
        _imageUrl = entry.imageUrl;
        sendRequest(false, entry.imageUrl, std::to_string(i), _settings.maxArchiveBytes);
        return;
    }
    // Reached when no entry from first onwards needs a download, which includes an empty list.
    _state = State::Finished;
    _imageIndex = -1;
    _imageUrl.clear();
}

void CrossPromotion::onImageResponse(const Response& response) {
    int index = _imageIndex;
    // The list can be changed from elsewhere through crossPromotionLinks() while the request runs.
    // The bounds are tested first, then the address, because another entry may now stand at the
    // same index.
    if (index < 0 || index >= crossPromotionLinks().count() ||
        crossPromotionLinks()[index].imageUrl != _imageUrl) {
        Log::warning(kTag, "cross-promotion image %s arrived for an entry that is gone",
                     response.tag.c_str());
        return fail();
    }
    BlockLink& entry = crossPromotionLinks()[index];
    const std::string& root = engine::FileSystem::instance().writablePath();
    const std::string digest = md5Hex(entry.imageUrl);
    // Joined as plain text, so the writable path has to end in a separator. The digest gives each
    // address a fixed-length name without any characters from the address itself.
    const std::string archivePath = root + digest;
    // The order matters: with no root or no digest, nothing is written.
    if (root.empty() || digest.empty() || !writeFile(archivePath, response.body)) {
        Log::warning(kTag, "cross-promotion archive of %s cannot be saved as \"%s\"", entry.imageUrl.c_str(),
                     archivePath.c_str());
        // With an empty digest the path would be the writable folder itself, so deletion is tried
        // just when both parts exist.
        if (!root.empty() && !digest.empty()) removeArchive(archivePath);
        return fail();
    }
    if (!unpackInto(archivePath, entry.imageName)) {
        removeArchive(archivePath);
        return fail();
    }
    entry.downloaded = true;
    // Marking comes first, then the chain moves on to the next missing entry or finishes.
    continueDownloads(index + 1);
}

bool CrossPromotion::unpackInto(const std::string& archivePath, const std::string& folderName) {
    std::string problem;
    const fs::path root = engine::FileSystem::instance().writablePath();
    // The settings are passed along for the unpacking, and problem is filled with the reason that
    // the warning below reports.
    if (unpackPromotionArchive(archivePath, root, folderName, _settings, problem)) return true;
    Log::warning(kTag, "cross-promotion archive \"%s\" refused: %s", archivePath.c_str(), problem.c_str());
    return false;
}
