// The host's command line: accepted forms, refused ones and the default data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/Host.h"

namespace {

// Turns literal argument lists into HostOptions and checks either the parsed fields or the exact
// refusal text. parse puts a program name in front of the list, since parseHostOptions takes an
// argc and argv pair, and hands back its optional and error unchanged. The last test needs no
// arguments: it sets environment variables for the whole process, asks defaultDataDir for the
// folder, then puts saved values back.
std::optional<HostOptions> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "roomvista");
    std::vector<char*> argv;
    // The pointers are taken only after the insert above, which moves the strings and would leave
    // earlier pointers dangling.
    for (std::string& arg : args) argv.push_back(arg.data());
    return parseHostOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(HostOptions, AcceptsEveryOptionInBothForms) {
    std::string error;
    auto options = parse({"--script", "a.script", "--seed=42", "--frames", "600", "--data-dir=/tmp/d",
                          "--resources", "res", "--sandbox-purchases", "decline"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->headless);  // a script plays in the window unless --headless is given
    EXPECT_EQ(options->scriptPath, "a.script");
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->frames, 600u);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->resourcesDir, "res");
    EXPECT_EQ(options->sandboxPurchases, "decline");

    options = parse({"--headless", "--script=a.script"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->scriptPath, "a.script");

    options = parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->seed);
    EXPECT_FALSE(options->frames);
}

TEST(HostOptions, RefusesBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // 4294967296 is 2^32, one more than 32 unsigned bits hold, and gets the same refusal as "ten".
    // An empty value after "=" counts as a missing one.
    const std::vector<Case> cases = {
        {{"--sed", "1"}, "unknown option '--sed'"},
        {{"--seed"}, "option --seed needs a value"},
        {{"--seed", "-1"}, "option --seed needs a whole number, not '-1'"},
        {{"--seed", "4294967296"}, "option --seed needs a whole number, not '4294967296'"},
        {{"--frames", "ten"}, "option --frames needs a whole number, not 'ten'"},
        {{"--script="}, "option --script needs a value"},
        {{"--sandbox-purchases=maybe"}, "option --sandbox-purchases takes approve or decline, not 'maybe'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        EXPECT_FALSE(parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostOptions, DefaultDataFolderFollowsXdgThenHome) {
    // Copied into a string because a pointer from getenv may stop being valid once setenv changes
    // the variable.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/x/data", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(defaultDataDir(), "/x/data/roomvista");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDir(), "/home/p/.local/share/roomvista");
    if (!savedXdg.empty()) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
