// pro::Debugger: its file in the writable folder, one prefixed line per call, lines cut to the buffer.
#include "framework/Debugger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ServiceTestFolder.h"

namespace {

// Each test makes the debugger inside a temporary writable folder, logs through it and reads the
// file back while it is still open, so a line has to reach the file before the call returns. The
// debugger is a single shared instance that picks its path when it is made, so tests prepare the
// folder before the first getInstance and the fixture destroys the instance afterwards.
std::string readFile(const std::string& path) {
    // Binary mode keeps the \r\n endings as they were written.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DebuggerTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the log is closed while its folder still
    // exists.
    ~DebuggerTest() override { pro::Debugger::destroyInstance(); }
    ServiceTestFolder folder;
};

TEST_F(DebuggerTest, TheLogLivesInTheWritableFolderAndStartsEmpty) {
    const std::string path = folder.root() + "/data/debugger.log";
    std::filesystem::create_directories(folder.root() + "/data");
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the debugger opens the file.
    std::ofstream(path) << "an earlier run\n";
    pro::Debugger* debugger = pro::Debugger::getInstance();
    EXPECT_EQ(debugger->path(), path);
    EXPECT_TRUE(debugger->isOpen());
    EXPECT_EQ(readFile(path), "");
}

TEST_F(DebuggerTest, EachCallWritesOnePrefixedLineAndClearEmptiesTheFile) {
    pro::Debugger* debugger = pro::Debugger::getInstance();
    debugger->LogInfo("level %d", 12);
    debugger->LogWarning("%s left", "3 moves");
    // The text is a format even without arguments, so %% becomes a single %.
    debugger->LogError("100%% sure");
    EXPECT_EQ(readFile(debugger->path()), "INFO: level 12\r\nWARNING: 3 moves left\r\nERROR: 100% sure\r\n");
    EXPECT_TRUE(debugger->ClearLog());
    EXPECT_EQ(readFile(debugger->path()), "");
    debugger->LogInfo("again");
    EXPECT_EQ(readFile(debugger->path()), "INFO: again\r\n");
}

TEST_F(DebuggerTest, ALongTextIsCutSoThatTheLineFitsTheBuffer) {
    pro::Debugger* debugger = pro::Debugger::getInstance();
    const std::string text(10000, 'x');
    debugger->LogError("%s", text.c_str());
    const std::string written = readFile(debugger->path());
    // Prefix, cut text and line ending fill the buffer together, so room for \r\n is set aside
    // before the text is cut.
    ASSERT_EQ(written.size(), std::size_t(pro::Debugger::kLineBytes) - 1);  // the terminator is not written
    EXPECT_EQ(written.substr(0, 7), "ERROR: ");
    EXPECT_EQ(written.substr(written.size() - 3), "x\r\n");
}

TEST_F(DebuggerTest, NothingIsWrittenWhileTheFileCannotBeOpened) {
    // The writable folder is a file: the log cannot be made there.
    std::ofstream(folder.root() + "/blocked") << "";
    // Has to come before getInstance, which opens the file.
    engine::FileSystem::instance().setWritablePath(folder.root() + "/blocked");
    pro::Debugger* debugger = pro::Debugger::getInstance();
    EXPECT_FALSE(debugger->isOpen());
    debugger->LogInfo("lost");  // no crash, no file
    EXPECT_FALSE(std::filesystem::exists(folder.root() + "/blocked/debugger.log"));
}

}  // namespace
