/*
 * Tests option parsing at two levels: by calling RunOptions::parse directly, and by running the
 * built game in a shell and reading its exit code and output. The refusal table goes through both,
 * which ties the program's first error line to the text parse produced. The table of accepted
 * values uses parse alone, with a small check per case. The help test compares the program's
 * output with usage() and with the README.
 */
#include "app/RunOptions.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/RunPrefix.h"

namespace fs = std::filesystem;

namespace {

bool parse(const std::vector<std::string>& args, RunOptions& options, std::string& error) {
    // The first entry fills the place of the program's name, which parse skips. The other pointers
    // borrow from args, so args must live until parse returns.
    std::vector<const char*> argv{"tovrika"};
    for (const auto& a : args) argv.push_back(a.c_str());
    return options.parse(static_cast<int>(argv.size()), argv.data(), error);
}

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    // Gives the failing case in a trace as one line, such as "--frame 63x800".
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the game program with `args`; returns its exit code and what it wrote.
struct ProgramRun {
    // Stays -1 when the program did not exit normally, for instance when a signal ended it, so it
    // matches no expected code.
    int code = -1;
    std::string out, err;
};
ProgramRun runProgram(const std::vector<std::string>& args) {
    // The process id keeps test programs that run side by side from sharing the output files.
    const fs::path dir =
        fs::temp_directory_path() / ("tovrika-options-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string command = testing_support::runPrefixForShell() + "'" + TOVRIKA_GAME_BINARY + "'";
    // Single quotes keep spaces and empty arguments whole through the shell. An argument with a
    // single quote in it would break the command, so cases must not use one.
    for (const auto& a : args) command += " '" + a + "'";
    // Standard input is empty, so a run that reads it ends at once instead of waiting for the
    // terminal.
    command += " </dev/null >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    ProgramRun run;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself, so the code has to be taken out
    // of it.
    if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
    run.out = readText(dir / "out");
    run.err = readText(dir / "err");
    // Both files have been read into strings by now, so the folder can go.
    fs::remove_all(dir);
    return run;
}

}  // namespace

// Each refused option: parse says why naming the flag, and the program exits
// with code 2 and that line on standard error, before opening anything.
TEST(RunOptions, RefusesBadValuesNamingTheFlag) {
    // A folder that exists but has none of the asset folders in it; its missing child "none"
    // serves as the case of a path that does not exist.
    const fs::path emptyFolder =
        fs::temp_directory_path() / ("tovrika-options-no-assets-" + std::to_string(getpid()));
    fs::create_directories(emptyFolder);
    // `flag` is the option the message must name. It differs from the first argument where the
    // fault lies in another one, as in the doubled --quiet with --frame between.
    struct Case {
        std::vector<std::string> args;
        std::string flag;
    } cases[] = {
        {{"--frame", "16384x16384"}, "--frame"},
        {{"--frame", "4097x800"}, "--frame"},
        {{"--frame", "63x800"}, "--frame"},
        {{"--frame", "720x1280x2"}, "--frame"},
        {{"--frame", "720X1280"}, "--frame"},
        {{"--frame", "-720x1280"}, "--frame"},
        {{"--frame", "0x10"}, "--frame"},
        {{"--frame", "720x"}, "--frame"},
        {{"--date", "2026-02-30"}, "--date"},
        {{"--date", "2026-13-01"}, "--date"},
        {{"--date", "2026-1-1x"}, "--date"},
        {{"--date", "2026-1-1"}, "--date"},
        {{"--date", "2025-02-29"}, "--date"},
        {{"--date", "2026-04-31"}, "--date"},
        {{"--date", "2026-00-10"}, "--date"},
        {{"--date", "1899-12-31"}, "--date"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--seed", "1e3"}, "--seed"},
        {{"--seed", "+5"}, "--seed"},
        {{"--seed", "5 "}, "--seed"},
        {{"--zoom", "0"}, "--zoom"},
        {{"--zoom", "0.09"}, "--zoom"},
        {{"--zoom", "4.5"}, "--zoom"},
        {{"--zoom", "nan"}, "--zoom"},
        {{"--zoom", "inf"}, "--zoom"},
        {{"--zoom", "2x"}, "--zoom"},
        {{"--zoom", "3", "--frame", "4096x4096"}, "--zoom"},
        {{"--screenshot-at", "-1", "a.png"}, "--screenshot-at"},
        {{"--screenshot-at", "7200.5", "a.png"}, "--screenshot-at"},
        {{"--screenshot-at", "nan", "a.png"}, "--screenshot-at"},
        {{"--screenshot-at", "1e9", "a.png"}, "--screenshot-at"},
        {{"--screenshot-at", "1", "shot.jpg"}, "--screenshot-at"},
        {{"--screenshot-at", "1"}, "--screenshot-at"},
        {{"--screenshot-at", "1", "--quiet"}, "--screenshot-at"},
        {{"--start", "SceneNothing"}, "--start"},
        {{"--start"}, "--start"},
        {{"--script"}, "--script"},
        {{"--data", "--quiet"}, "--data"},
        {{"--assets", ""}, "--assets"},
        {{"--assets", emptyFolder.string()}, "--assets"},
        {{"--assets", (emptyFolder / "none").string()}, "--assets"},
        {{"--assets", TOVRIKA_ASSET_DIR "/catalogue.tsv"}, "--assets"},
        {{"--bogus"}, "--bogus"},
        // Each option once: a second value would silently win.
        {{"--seed", "1", "--seed", "2"}, "--seed"},
        {{"--headless", "--headless"}, "--headless"},
        {{"--quiet", "--frame", "720x1280", "--quiet"}, "--quiet"},
        {{"--assets", TOVRIKA_ASSET_DIR, "--assets", TOVRIKA_ASSET_DIR}, "--assets"},
        {{"--start", "SceneMenu", "--start", "SceneMenu"}, "--start"},
        {{"--date", "2026-01-01", "--date", "2026-01-02"}, "--date"},
        {{"--screenshot-at", "1", "a.png", "--screenshot-at", "2", "b.png"}, "--screenshot-at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        RunOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error));
        // The flag may open the message, as in "--frame wants ...", or follow a space, as in
        // "unknown option --bogus".
        EXPECT_TRUE(error.rfind(c.flag, 0) == 0 || error.find(" " + c.flag) != std::string::npos)
            << error;

        // Were an option taken by mistake, the run stays in a folder of its own.
        const fs::path data =
            fs::temp_directory_path() / ("tovrika-options-data-" + std::to_string(getpid()));
        // The refused option comes first: a flag of the case may also be one of these.
        std::vector<std::string> args = c.args;
        // --data comes last in this list because its folder is the next argument added. A case
        // that ends in a flag without its value is followed by --headless, which is not taken as
        // the value, so the message stays the same as in the direct call.
        for (const char* extra : {"--headless", "--quiet", "--data"}) args.push_back(extra);
        args.push_back(data.string());
        args.push_back("--assets");
        // The added options have to be valid themselves: the zoom with frame case is refused only
        // after the whole line has been walked, and a bad folder here would be reported first.
        args.push_back(TOVRIKA_ASSET_DIR);
        const ProgramRun run = runProgram(args);
        EXPECT_EQ(run.code, 2);
        const std::string firstLine = run.err.substr(0, run.err.find('\n'));
        // The program puts its name before the line parse gave. Only the first line is compared,
        // so more text may follow it.
        EXPECT_EQ(firstLine, "tovrika: " + error);
        EXPECT_EQ(run.out, "");
        // The data folder is never made by the test, so finding it would mean that the refused run
        // had got as far as opening its store.
        EXPECT_FALSE(fs::exists(data));
        fs::remove_all(data);
    }
    fs::remove_all(emptyFolder);
}

// The counterpart of the refusal table: values on the edge of a range, such as a side of 64 or
// 4096, must be taken and stored unchanged.
TEST(RunOptions, TakesValuesUpToTheirBounds) {
    struct Case {
        std::vector<std::string> args;
        std::function<void(const RunOptions&)> check;
    } cases[] = {
        {{},
         [](const RunOptions& o) {
             EXPECT_EQ(o.frameWidth, 720);
             EXPECT_EQ(o.frameHeight, 1280);
             // One expectation covers four flags, since the OR is false only when none of them is
             // set.
             EXPECT_FALSE(o.hasSeed || o.hasDate || o.headless || o.help);
         }},
        {{"--frame", "64x4096"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.frameWidth, 64);
             EXPECT_EQ(o.frameHeight, 4096);
         }},
        {{"--date", "2024-02-29"},
         [](const RunOptions& o) {
             EXPECT_TRUE(o.hasDate);
             // Packs the date into one number so that a single comparison covers all three fields:
             // 2024 × 10000 + 2 × 100 + 29 = 20240229.
             EXPECT_EQ(o.year * 10000 + o.month * 100 + o.day, 20240229);
         }},
        {{"--date", "2000-02-29"}, [](const RunOptions& o) { EXPECT_EQ(o.day, 29); }},
        {{"--date", "2026-12-31"}, [](const RunOptions& o) { EXPECT_EQ(o.month, 12); }},
        {{"--seed", "4294967295"},
         [](const RunOptions& o) {
             EXPECT_TRUE(o.hasSeed);
             EXPECT_EQ(o.seed, 4294967295u);
         }},
        {{"--seed", "0"}, [](const RunOptions& o) { EXPECT_TRUE(o.hasSeed); }},
        {{"--zoom", "0.1"}, [](const RunOptions& o) { EXPECT_FLOAT_EQ(o.zoom, 0.1f); }},
        {{"--frame", "4096x4096", "--zoom", "2"},
         [](const RunOptions& o) { EXPECT_FLOAT_EQ(o.zoom, 2.0f); }},
        {{"--screenshot-at", "7200", "end.png"},
         [](const RunOptions& o) {
             EXPECT_FLOAT_EQ(o.screenshotAt, 7200.0f);
             EXPECT_EQ(o.screenshotFile, "end.png");
         }},
        {{"--screenshot-at", "0.5", "dir with space/a.png"},
         [](const RunOptions& o) { EXPECT_EQ(o.screenshotFile, "dir with space/a.png"); }},
        {{"--start", "SceneMenu"},
         [](const RunOptions& o) { EXPECT_EQ(o.startScene, "SceneMenu"); }},
        {{"--assets", TOVRIKA_ASSET_DIR},
         [](const RunOptions& o) { EXPECT_EQ(o.assetDir, TOVRIKA_ASSET_DIR); }},
        {{"--script", "-", "--headless"},
         [](const RunOptions& o) {
             EXPECT_EQ(o.script, "-");
             // The dash was taken as the script's name, and the flag after it was still read as a
             // flag.
             EXPECT_TRUE(o.headless);
         }},
        {{"--help", "--frame", "1x1"}, [](const RunOptions& o) { EXPECT_TRUE(o.help); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        RunOptions options;
        std::string error;
        EXPECT_TRUE(parse(c.args, options, error)) << error;
        // Runs even if parse failed, since EXPECT does not stop the test; the message above then
        // tells which case it was.
        c.check(options);
    }
}

TEST(RunOptions, HelpListsEveryFlagAsTheReadmeShowsIt) {
    const ProgramRun run = runProgram({"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, RunOptions::usage());
    for (const char* flag :
         {"--headless", "--frame", "--zoom", "--data", "--assets", "--seed", "--date", "--script",
          "--screenshot-at", "--start", "--every-frame", "--quiet", "--help"}) {
        // Looks for the flag at the start of a line with its two-space indent, so a mention inside
        // another option's description does not count.
        const size_t at = run.out.find(std::string("\n  ") + flag);
        ASSERT_NE(at, std::string::npos) << flag;
        // The 3 skips the newline and the two spaces before the flag. The next character must end
        // the name, so a longer flag with the same beginning is not accepted; the comma is for
        // "--help, -h".
        const char after = run.out[at + 3 + std::strlen(flag)];
        EXPECT_TRUE(after == ' ' || after == ',') << flag;
    }

    // README's "Running" section opens with the same list.
    const std::string readme = readText(fs::path(TOVRIKA_SOURCE_DIR) / "README.md");
    const size_t section = readme.find("## Running\n");
    ASSERT_NE(section, std::string::npos);
    // The opening fence must have no language tag. With one, this search would pass over it and
    // stop at the closing fence.
    const size_t open = readme.find("```\n", section);
    ASSERT_NE(open, std::string::npos);
    const size_t close = readme.find("```\n", open + 4);
    ASSERT_NE(close, std::string::npos);
    // The 4 is the length of the fence with its newline, so the text compared starts on the first
    // line inside the block and ends before the closing fence, with its last newline kept as in
    // usage().
    EXPECT_EQ(readme.substr(open + 4, close - open - 4), RunOptions::usage());
}
