// app/services/crosspromo/CrossPromotion.h: the cross-promotion chain: a list of promoted apps from a server, then each app's
// image archive downloaded and unpacked into the writable folder.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "framework/ProcessService.h"

/// Where the chain asks and how much it accepts. No server is built in: without an address nothing starts.
struct CrossPromotionSettings {
    /// "http://host[:port]" or "https://..."; the list is asked for at this + "/api/blocklinker.php?v=7".
    std::string serverAddress;
    std::size_t maxListBytes = 64 * 1024;             ///< the list's body
    std::size_t maxArchiveBytes = 4 * 1024 * 1024;    ///< one downloaded image archive
    std::size_t maxUnpackedBytes = 16 * 1024 * 1024;  ///< all files of one archive, unpacked
    int maxArchiveEntries = 256;
    long timeoutSeconds = 30;  ///< one request, connecting included
};

/// The chain, one step at a time; every failed or refused step is logged and ends it:
///   1. GET <server>/api/blocklinker.php?v=7 (tag "json").
///   2. The body must be a JSON array of objects with the texts "link", "imageUrl" and "imageName"; an
///      imageName that is not a plain file name ([A-Za-z0-9._-]+, not "." or "..") refuses the whole list.
///      The entries are appended to GGBridge::BlockLinker (not downloaded).
///   3. Entry by entry: one whose folder exists in the writable folder is marked downloaded; otherwise its
///      imageUrl is fetched (tag: the entry's index) and the next entry waits for it.
///   4. The archive is saved in the writable folder under the lowercase MD5 of its URL and unpacked: every
///      entry must lie inside the folder named imageName (no absolute names, no ".."), within the size and
///      entry limits. It is unpacked aside and moved into place whole, so a refused or damaged archive leaves
///      nothing behind; a refused archive is deleted. The entry is then marked downloaded.
/// Requests run on a worker thread (libcurl, http and https only; an https request is never redirected to
/// http); their responses are handed to the main
/// thread (engine::Scheduler::performInMainThread), where every step above runs. Main thread only.
///
/// A process-wide service (getInstance / destroyInstance); destroying it aborts the request in flight (its
/// response is dropped), joins the worker and deletes the chain.
class CrossPromotion : public pro::ProcessService<CrossPromotion> {
public:
    enum class State { Idle, FetchingList, FetchingImages, Finished, Failed };

    void setSettings(const CrossPromotionSettings& settings) { _settings = settings; }
    const CrossPromotionSettings& settings() const { return _settings; }

    /// Step 1 (GGBridge::initADsForTarn): empties BlockLinker and asks for the list. False (logged) without
    /// a server address or while a request of the chain is in flight.
    bool start();
    /// Step 3 over GGBridge::BlockLinker as it stands (GGBridge::downloadImage); ignored while a request is
    /// in flight.
    void downloadImages();

    State state() const { return _state; }
    /// A request of the chain is in flight or its response has not been handled yet.
    bool isBusy() const { return _state == State::FetchingList || _state == State::FetchingImages; }

    /// Blocks the caller until no request is in flight; their responses are then queued for the main
    /// thread. For tests, which then run a frame.
    void waitUntilIdle();

    ~CrossPromotion();

private:
    friend class pro::ProcessService<CrossPromotion>;
    struct Response;
    class Worker;

    CrossPromotion();

    /// Queues one GET on the worker (made on first use); its response comes back through onResponse.
    void sendRequest(bool isList, const std::string& url, const std::string& tag, std::size_t maxBytes);
    /// Main thread: a response of this chain (responses of a destroyed chain never arrive).
    void onResponse(const Response& response);
    void onListResponse(const Response& response);
    void onImageResponse(const Response& response);
    /// Step 3 from entry `first` on.
    void continueDownloads(int first);
    bool unpackInto(const std::string& archivePath, const std::string& folderName);
    void fail();

    CrossPromotionSettings _settings;
    State _state = State::Idle;
    int _imageIndex = -1;   // the entry whose archive is in flight
    std::string _imageUrl;  // and its URL, to notice a list changed meanwhile
    std::unique_ptr<Worker> _worker;
    unsigned _generation = 0;  // tells this chain's responses from those of a chain deleted before
};

/// Lowercase hexadecimal MD5 digest (RFC 1321) of `text`.
std::string md5Hex(const std::string& text);
/// Whether the server's imageName may be used as a file name: [A-Za-z0-9._-]+ and not "." or "..".
bool isSafeImageName(const std::string& name);
/// The protocols a request for `url` may be redirected to: "https" for an https address (the scheme in any
/// case), "http,https" for any other.
const char* redirectProtocolsFor(const std::string& url);
