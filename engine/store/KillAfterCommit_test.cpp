/*
 * Tests the kill in a forked child, because the process that arms it does not survive. The parent
 * reads the child's end from its wait status, then opens the same store to see which writes
 * lasted. Rejected settings are tested in the test process itself, which must go on running.
 */
#include "engine/store/KillAfterCommit.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/base/Log.h"

using namespace engine;
namespace fs = std::filesystem;

class KillAfterCommitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tovrika-kill-after-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(dir);
        sink = setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        // The store is a singleton, so a hook left in place would reach the next test.
        Settings::instance().setCommitHook(nullptr);
        Settings::instance().close();
        setLogSink(std::move(sink));
        fs::remove_all(dir);
    }
    fs::path dir;
    std::vector<std::string> lines;
    LogSink sink;
};

TEST_F(KillAfterCommitTest, TheProcessDiesRightAfterTheNthCommitAndKeepsIt) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Settings& s = Settings::instance();
        // _exit skips the test framework's clean-up, which belongs to the parent. Code 2 tells a
        // failed setup from a survived run.
        if (!s.open(dir.string()) || !killAfterCommit(s, "2")) _exit(2);
        s.setInteger("a", 1);  // commit 1
        {
            // Both writes share one transaction and so count as a single commit.
            Settings::Batch batch;  // commit 2
            s.setInteger("b", 2);
            s.setInteger("c", 3);
        }
        s.setInteger("d", 4);  // never made
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.getInteger("a", 0), 1);
    EXPECT_EQ(s.getInteger("b", 0), 2);
    EXPECT_EQ(s.getInteger("c", 0), 3);
    EXPECT_FALSE(s.has("d"));
}

TEST_F(KillAfterCommitTest, NoNumberArmsNothingAndAnUnusableOneIsLogged) {
    struct Case {
        const char* setting;
        bool logged;
    } cases[] = {{nullptr, false}, {"", false},  {"0", true},          {"-3", true},
                 {"x", true},      {"2x", true}, {"99999999999", true}};
    Settings& s = Settings::instance();
    ASSERT_TRUE(s.open(dir.string()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(none)");
        lines.clear();
        EXPECT_FALSE(killAfterCommit(s, c.setting));
        EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
        s.setInteger("a", 1);  // this process lives on
    }
    EXPECT_EQ(s.getInteger("a", 0), 1);
}
