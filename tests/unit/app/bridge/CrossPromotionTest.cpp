// The cross-promotion chain against a loopback server: a good list and archive, malicious lists and archives,
// oversize bodies and failing requests; every refusal or failure is logged, ends the chain and leaves no
// files.
#include "app/services/crosspromo/CrossPromotion.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../../framework/services/ServiceTestFolder.h"
#include "LoopbackServer.h"
#include "app/services/GGBridge.h"
#include "engine/core/Log.h"
#include "engine/schedule/Scheduler.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using State = CrossPromotion::State;

namespace {
// The query belongs to the text: the same string is the server's route and the entry expected in
// its request record.
constexpr const char* kListPath = "/api/blocklinker.php?v=7";

struct ZipEntry {
    std::string name;  // ending in '/': a folder
    std::string content;
};

// Gives "" for a file that cannot be opened as well as for an empty one, so a match with real
// content also proves that the file exists.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A zip archive holding `entries`, as bytes.
std::string makeZip(const std::string& scratchFolder, const std::vector<ZipEntry>& entries) {
    const std::string path = scratchFolder + "/made.zip";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const ZipEntry& entry : entries) {
        if (entry.name.back() == '/') {
            EXPECT_GE(zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // The last argument 0 leaves the bytes with the caller: libzip neither copies nor frees
        // them and reads them in zip_close, so `entries` must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        EXPECT_GE(zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << entry.name;
    }
    EXPECT_EQ(zip_close(archive), 0);
    std::string bytes = readFile(path);
    // made.zip is a fixed name; removing it lets the next call start afresh and leaves no archive
    // of the helper's in the test folder.
    fs::remove(path);
    return bytes;
}

// Joins the fields without escaping, so they must not hold quotes or backslashes. `downloaded` is
// left out, and an empty list gives "[]".
std::string listJson(const std::vector<BlockLink>& entries) {
    std::string text = "[";
    for (const BlockLink& entry : entries) {
        if (text.size() > 1) text += ",";
        text += "{\"link\":\"" + entry.link + "\",\"imageUrl\":\"" + entry.imageUrl + "\",\"imageName\":\"" +
                entry.imageName + "\"}";
    }
    return text + "]";
}

class CrossPromotionTest : public ::testing::Test {
protected:
    CrossPromotionTest() {
        test_support::resetEngine();
        GGBridge::BlockLinker.clear();
    }
    ~CrossPromotionTest() override {
        CrossPromotion::destroyInstance();
        test_support::resetEngine();
        GGBridge::BlockLinker.clear();
    }

    /// The writable folder, ending in "/".
    std::string root() const { return engine::FileSystem::instance().writablePath(); }

    // Overwrites any address in `settings`, keeps the caller's limits and sets them on the one
    // shared chain. Nothing is started, so a test can still add routes or files before start().
    CrossPromotion& chainFor(const std::string& serverAddress, CrossPromotionSettings settings = {}) {
        settings.serverAddress = serverAddress;
        CrossPromotion::getInstance()->setSettings(settings);
        return *CrossPromotion::getInstance();
    }

    /// Frames until no request of the chain is in flight; each waits for the worker first.
    void runChain() {
        CrossPromotion& chain = *CrossPromotion::getInstance();
        // Waiting alone does not move the chain on: the tick after it lets the finished request be
        // handled and the next one begin. The limit of 50 frames turns a chain that stays busy
        // into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 50 && chain.isBusy(); ++frame) {
            chain.waitUntilIdle();
            engine::Scheduler::instance().tick(1.0f / 60);
        }
        ASSERT_FALSE(chain.isBusy());
    }

    /// The chain over one entry "promo" whose archive the server answers with `archive`.
    void runWithArchive(LoopbackServer& server, const LoopbackServer::Reply& archive,
                        const CrossPromotionSettings& settings = {}) {
        // Both routes must stand before start(), and the list can only be written once the server
        // exists, because its archive address comes from server.url().
        server.route(kListPath,
                     {200, listJson({{"https://example.invalid/promo", server.url("/promo.zip"), "promo"}})});
        server.route("/promo.zip", archive);
        ASSERT_TRUE(chainFor(server.url(""), settings).start());
        runChain();
    }

    /// Forgets the chain, its entries and the log between the cases of a table.
    void resetChain() {
        // The settings go with the chain, so each case calls chainFor() again. The log is cleared
        // because contains() would otherwise find the messages of an earlier case.
        CrossPromotion::destroyInstance();
        test_support::resetEngine();
        GGBridge::BlockLinker.clear();
        log.clear();
    }

    ServiceTestFolder folder;
    engine::LogCapture log;
};

}  // namespace

// "..." passes because only "." and ".." name folders; a blank, a line end, either kind of slash
// or a letter outside ASCII is enough to refuse a name.
TEST(CrossPromotionNames, OnlyPlainFileNamesAreUsed) {
    for (const char* good : {"promo", "promo_2.v1-final", "...", ".hidden", "A9"})
        EXPECT_TRUE(isSafeImageName(good)) << good;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "/abs", "a b", "a\\b", "caf\xC3\xA9", "x\n"}) {
        EXPECT_FALSE(isSafeImageName(bad)) << bad;
    }
}

// The scheme is matched without regard to case and needs its slashes: "https:" alone is treated
// like http and gets both protocols.
TEST(CrossPromotionNames, AnHttpsRequestIsRedirectedOnlyToHttps) {
    const std::pair<const char*, std::string> cases[] = {
        {"https://promo.example/list", "https"},
        {"HTTPS://promo.example/list", "https"},
        {"http://promo.example/list", "http,https"},
        {"https:", "http,https"},
    };
    for (const auto& [url, protocols] : cases) EXPECT_EQ(redirectProtocolsFor(url), protocols) << url;
}

TEST(CrossPromotionNames, ArchivesAreNamedByTheMd5OfTheirUrl) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(CrossPromotionTest, TheListIsReadAndMissingArchivesAreDownloadedAndUnpacked) {
    LoopbackServer server;
    const std::string urlA = server.url("/img/a.zip"), urlB = server.url("/img/b.zip");
    server.route(kListPath, {200, listJson({{"https://example.invalid/a", urlA, "promo_a"},
                                            {"https://example.invalid/b", urlB, "promo_b"}})});
    server.route("/img/a.zip", {200, makeZip(folder.root(), {{"promo_a/", ""},
                                                             {"promo_a/index.csb", "{\"root\":{}}"},
                                                             {"promo_a/img/icon.png", "PNG"}})});
    // /img/b.zip has no route, so asking for it would bring a 404 and end the chain in Failed; the
    // existing folder has to prevent the request.
    fs::create_directories(root() + "promo_b");  // unpacked by an earlier run: not fetched again
    chainFor(server.url(""));

    GGBridge::initADsForTarn();
    runChain();

    EXPECT_EQ(CrossPromotion::getInstance()->state(), State::Finished);
    ASSERT_EQ(GGBridge::BlockLinker.count(), 2);
    EXPECT_EQ(GGBridge::BlockLinker[0], (BlockLink{"https://example.invalid/a", urlA, "promo_a", true}));
    EXPECT_EQ(GGBridge::BlockLinker[1], (BlockLink{"https://example.invalid/b", urlB, "promo_b", true}));
    EXPECT_EQ(readFile(root() + "promo_a/index.csb"), "{\"root\":{}}");
    EXPECT_EQ(readFile(root() + "promo_a/img/icon.png"), "PNG");
    EXPECT_TRUE(fs::exists(root() + md5Hex(urlA))) << "the archive is kept under the MD5 of its URL";
    EXPECT_FALSE(fs::exists(root() + ".unpacking-promo_a"));
    EXPECT_EQ(server.requests(), (std::vector<std::string>{kListPath, "/img/a.zip"}));
    EXPECT_TRUE(log.contains("json completed"));
    EXPECT_TRUE(log.contains("response code: 200"));
    EXPECT_TRUE(log.contains("0 completed"));
}

TEST_F(CrossPromotionTest, NothingStartsWithoutAServerAddress) {
    // chainFor() is not called, so the chain has its default settings with no address. start()
    // returns false and the state stays Idle, not Failed, as no chain was begun.
    EXPECT_FALSE(CrossPromotion::getInstance()->start());
    EXPECT_EQ(CrossPromotion::getInstance()->state(), State::Idle);
    EXPECT_TRUE(log.contains("no cross-promotion server is set", engine::LogLevel::Warning));
}

TEST_F(CrossPromotionTest, AMalformedOrUnsafeListIsRefusedWhole) {
    // Nothing is meant to connect to port 1: the list is refused before any archive is asked for.
    const std::string good = R"({"link":"l","imageUrl":"http://127.0.0.1:1/a.zip","imageName":"ok"})";
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"climbing imageName", listJson({{"l", "http://127.0.0.1:1/x.zip", "../evil"}})},
        {"dot imageName", listJson({{"l", "http://127.0.0.1:1/x.zip", "."}})},
        {"dot-dot imageName", listJson({{"l", "http://127.0.0.1:1/x.zip", ".."}})},
        {"imageName with a slash", listJson({{"l", "http://127.0.0.1:1/x.zip", "a/b"}})},
        {"empty imageName", listJson({{"l", "http://127.0.0.1:1/x.zip", ""}})},
        {"imageName with a blank", listJson({{"l", "http://127.0.0.1:1/x.zip", "a b"}})},
        {"a bad entry after a good one",
         "[" + good + "," + R"({"link":"l","imageUrl":"u","imageName":"/etc"}])"},
        {"missing imageUrl", R"([{"link":"l","imageName":"ok"}])"},
        {"number for a text", R"([{"link":"l","imageUrl":7,"imageName":"ok"}])"},
        {"not an object", "[" + good + ",3]"},
        {"an object, not a list", good},
        {"not JSON", "<html>busy</html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetChain();
        // A server for each case keeps requests() free of the requests of the cases before.
        LoopbackServer server;
        server.route(kListPath, {200, c.body});
        ASSERT_TRUE(chainFor(server.url("")).start());
        runChain();
        EXPECT_EQ(CrossPromotion::getInstance()->state(), State::Failed);
        EXPECT_TRUE(log.contains("cross-promotion list refused", engine::LogLevel::Warning));
        // Also 0 in the cases with `good` in front, so no entry may be added until the whole list
        // has passed.
        EXPECT_EQ(GGBridge::BlockLinker.count(), 0);
        EXPECT_EQ(server.requests(), std::vector<std::string>{kListPath}) << "no archive is fetched";
    }
}

TEST_F(CrossPromotionTest, AnUnsafeOrDamagedArchiveIsRefusedAndLeavesNothingBehind) {
    // An absolute path, but inside the test's own folder, so that a file written there would be
    // found by the check below and not land elsewhere on the machine.
    const std::string outside = folder.root() + "/abs";
    auto zip = [this](const std::vector<ZipEntry>& entries) { return makeZip(folder.root(), entries); };
    // The first entry's compressed data with a byte changed (30 header bytes and the 11 of "promo/a.bin").
    auto damaged = [](std::string archive) {
        // Index 43 is the third byte of the compressed data. XOR with a value other than 0 is sure
        // to change it, and the headers stay intact, so the archive opens and the damage shows
        // only when the entry is read. Another entry name would need another length than 11.
        archive[30 + 11 + 2] = static_cast<char>(archive[30 + 11 + 2] ^ 0x5a);
        return archive;
    };
    struct Case {
        const char* what;
        std::string archive;
        const char* logged;
    };
    // Several cases put a good entry before the bad one, so a partly unpacked folder would be
    // noticed. "promo/../../x" begins with the right folder, which a check of the prefix alone
    // would accept. The empty archive is just the 22-byte end record, 4 bytes of signature and 18
    // zeros.
    const std::vector<Case> cases = {
        {"climbing entry", zip({{"promo/index.csb", "{}"}, {"../x", "evil"}}), "climbs out"},
        {"climbing inside the folder", zip({{"promo/../../x", "evil"}}), "climbs out"},
        {"absolute entry", zip({{"promo/index.csb", "{}"}, {outside, "evil"}}), "is an absolute path"},
        {"entry beside the folder", zip({{"promo/index.csb", "{}"}, {"settings.sqlite", "evil"}}),
         "outside the folder"},
        {"empty archive", std::string("PK\x05\x06", 4) + std::string(18, '\0'),
         "holds nothing for the folder"},
        {"unpacks too large", zip({{"promo/big.bin", std::string(256 * 1024, '\0')}}), "unpacks to"},
        {"not an archive", "<html>moved</html>", "not a zip archive"},
        {"damaged entry", damaged(zip({{"promo/a.bin", std::string(4096, 'a')}})), "is damaged"},
    };
    CrossPromotionSettings settings;
    // 65,536 bytes: the 262,144 zeros of big.bin exceed it once unpacked though they compress to
    // far less, while the 4,096 bytes of a.bin stay below, so that case fails by its damage.
    settings.maxUnpackedBytes = 64 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetChain();
        LoopbackServer server;
        runWithArchive(server, {200, c.archive}, settings);
        EXPECT_EQ(CrossPromotion::getInstance()->state(), State::Failed);
        EXPECT_TRUE(log.contains("refused: ", engine::LogLevel::Warning));
        EXPECT_TRUE(log.contains(c.logged, engine::LogLevel::Warning));
        // The list itself was good, so its entry stays, but not marked as downloaded.
        ASSERT_EQ(GGBridge::BlockLinker.count(), 1);
        EXPECT_FALSE(GGBridge::BlockLinker[0].downloaded);
        EXPECT_FALSE(fs::exists(root() + "promo"));
        EXPECT_FALSE(fs::exists(root() + ".unpacking-promo"));
        EXPECT_FALSE(fs::exists(root() + md5Hex(server.url("/promo.zip")))) << "the refused archive is deleted";
        EXPECT_FALSE(fs::exists(folder.root() + "/x"));
        EXPECT_FALSE(fs::exists(outside));
        // A file of this name may exist for other reasons, so only the content "evil" would show
        // that the archive's entry was written.
        EXPECT_FALSE(fs::exists(root() + "settings.sqlite") &&
                     readFile(root() + "settings.sqlite") == "evil");
    }
}

TEST_F(CrossPromotionTest, BodiesOverTheirLimitAreRefused) {
    CrossPromotionSettings settings;
    settings.maxListBytes = 1024;
    settings.maxArchiveBytes = 64 * 1024;
    {
        SCOPED_TRACE("list announced larger than its limit");
        LoopbackServer server;
        // 4,098 bytes of a valid empty list, so that size is the only ground for refusing it.
        server.route(kListPath, {200, "[" + std::string(4096, ' ') + "]"});
        ASSERT_TRUE(chainFor(server.url(""), settings).start());
        runChain();
        EXPECT_EQ(CrossPromotion::getInstance()->state(), State::Failed);
        EXPECT_TRUE(
            log.contains("error buffer: the body is larger than 1024 bytes", engine::LogLevel::Warning));
        EXPECT_EQ(GGBridge::BlockLinker.count(), 0);
    }
    {
        SCOPED_TRACE("archive of unannounced length");
        resetChain();
        LoopbackServer server;
        // `false` makes the server leave out the length, so the limit of 65,536 has to act while
        // the 1,048,576 bytes arrive. The list still has to fit in its own 1,024.
        runWithArchive(server, {200, std::string(1024 * 1024, 'z'), false}, settings);
        EXPECT_EQ(CrossPromotion::getInstance()->state(), State::Failed);
        EXPECT_TRUE(
            log.contains("error buffer: the body is larger than 65536 bytes", engine::LogLevel::Warning));
        EXPECT_FALSE(fs::exists(root() + "promo"));
        EXPECT_FALSE(fs::exists(root() + md5Hex(server.url("/promo.zip"))));
    }
}

TEST_F(CrossPromotionTest, FailedRequestsAreLoggedAndEndTheChain) {
    {
        SCOPED_TRACE("list not found");
        LoopbackServer server;
        ASSERT_TRUE(chainFor(server.url("")).start());
        runChain();
        EXPECT_EQ(CrossPromotion::getInstance()->state(), State::Failed);
        EXPECT_TRUE(log.contains("response code: 404"));
        EXPECT_TRUE(log.contains("response failed", engine::LogLevel::Warning));
        EXPECT_TRUE(log.contains("error buffer: HTTP status 404", engine::LogLevel::Warning));
    }
    {
        SCOPED_TRACE("connection refused");
        resetChain();
        // start() still returns true: a refused connection is found out only by the request, and
        // it ends the chain from there.
        ASSERT_TRUE(chainFor("http://127.0.0.1:" + std::to_string(LoopbackServer::refusedPort())).start());
        runChain();
        EXPECT_EQ(CrossPromotion::getInstance()->state(), State::Failed);
        EXPECT_TRUE(log.contains("response failed", engine::LogLevel::Warning));
        EXPECT_TRUE(log.contains("error buffer: ", engine::LogLevel::Warning));
        EXPECT_FALSE(log.contains("error buffer: HTTP status"));
    }
    {
        SCOPED_TRACE("first archive not found: the second is not asked for");
        resetChain();
        LoopbackServer server;
        // Neither archive has a route. The first 404 has to stop the chain, which the request
        // record shows by the missing /next.zip.
        server.route(kListPath, {200, listJson({{"l", server.url("/gone.zip"), "gone"},
                                                {"l", server.url("/next.zip"), "next"}})});
        ASSERT_TRUE(chainFor(server.url("")).start());
        runChain();
        EXPECT_EQ(CrossPromotion::getInstance()->state(), State::Failed);
        EXPECT_EQ(server.requests(), (std::vector<std::string>{kListPath, "/gone.zip"}));
        ASSERT_EQ(GGBridge::BlockLinker.count(), 2);
        EXPECT_FALSE(GGBridge::BlockLinker[0].downloaded);
        EXPECT_FALSE(GGBridge::BlockLinker[1].downloaded);
    }
    {
        SCOPED_TRACE("an archive address that is not a web address");
        resetChain();
        LoopbackServer server;
        server.route(kListPath,
                     {200, listJson({{"l", "file://" + folder.root() + "/secret.zip", "secret"}})});
        // The archive exists and holds the right folder, so following the file address would
        // succeed and create `secret`; its absence shows that the address was not followed.
        std::ofstream(folder.root() + "/secret.zip") << makeZip(folder.root(), {{"secret/index.csb", "{}"}});
        ASSERT_TRUE(chainFor(server.url("")).start());
        runChain();
        EXPECT_EQ(CrossPromotion::getInstance()->state(), State::Failed);
        EXPECT_TRUE(log.contains("response failed", engine::LogLevel::Warning));
        EXPECT_FALSE(fs::exists(root() + "secret"));
    }
}
