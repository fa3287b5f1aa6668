// The main of every test program: each test process gets a temporary folder of its own.
// CTest runs every test case as its own process, in parallel; fixtures that write fixtures under
// ::testing::TempDir() must not meet another process's files there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    char pattern[] = "/tmp/roomvista-test-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder) setenv("TEST_TMPDIR", (std::string(folder) + "/").c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    if (folder) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return result;
}
