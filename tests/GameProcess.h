#pragma once
// Runs the real game binary headless in a child process on a script, with
// its own data folder, assets and environment, and collects its answers, its
// log and how it ended (exit code or signal).

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/RunPrefix.h"

extern char** environ;

namespace testing_support {

struct GameProcess {
    int status = 0;
    std::vector<nlohmann::json> answers;  // dumps and node answers, in order
    std::string log;
    bool killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    bool ended() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    // The dumps among the answers.
    std::vector<nlohmann::json> dumps() const {
        std::vector<nlohmann::json> d;
        for (const auto& a : answers)
            if (a.contains("scene")) d.push_back(a);
        return d;
    }
};

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct GameLaunch {
    std::filesystem::path work;  // scratch folder for the script and the output
    std::filesystem::path data;
    std::string assets = TOVRIKA_ASSET_DIR;
    std::string startScene;   // empty: the splash
    int killAfterCommit = 0;  // > 0: killed right after that store commit
    // Run as nobody when the tests run as root (root ignores permission bits).
    bool withoutRoot = false;
};

// Runs the game on `script`; the log is on (no --quiet) so tests can read it.
inline GameProcess runGame(const GameLaunch& launch, const std::string& script) {
    namespace fs = std::filesystem;
    const fs::path scriptFile = launch.work / "script", out = launch.work / "out",
                   err = launch.work / "err";
    std::ofstream(scriptFile) << script;
    const bool asNobody = launch.withoutRoot && geteuid() == 0;
    std::string binary = TOVRIKA_GAME_BINARY, assets = launch.assets;
    if (asNobody) {
        // Nobody may not reach the build (a clone in a private folder): run
        // copies of the game and its assets from the work folder.
        const fs::path staged = launch.work / "as-nobody";
        if (!fs::exists(staged / "tovrika")) {
            fs::create_directories(staged);
            fs::permissions(staged, fs::perms(0755));
            fs::copy_file(binary, staged / "tovrika", fs::copy_options::overwrite_existing);
            fs::copy(assets, staged / "assets",
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        binary = (staged / "tovrika").string();
        assets = (staged / "assets").string();
    }
    std::vector<std::string> args = {binary,     "--headless",
                                     "--data",   launch.data.string(),
                                     "--assets", assets,
                                     "--seed",   "7",
                                     "--date",   "2026-12-23",
                                     "--frame",  "640x1136",
                                     "--script", scriptFile.string()};
    const std::vector<std::string> prefix = runPrefix();
    args.insert(args.begin(), prefix.begin(), prefix.end());
    if (!launch.startScene.empty()) {
        args.push_back("--start");
        args.push_back(launch.startScene);
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "TOVRIKA_KILL_AFTER_COMMIT=", 26) != 0) env.push_back(*e);
    if (launch.killAfterCommit > 0)
        env.push_back("TOVRIKA_KILL_AFTER_COMMIT=" + std::to_string(launch.killAfterCommit));
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    GameProcess run;
    pid_t pid = 0;
    if (asNobody) {
        const int in = open("/dev/null", O_RDONLY);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid = fork();
        if (pid == 0) {
            dup2(in, 0);
            dup2(o, 1);
            dup2(e, 2);
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(125);
            execvpe(argv[0], argv.data(), envp.data());
            _exit(126);
        }
        close(in);
        close(o);
        close(e);
        if (pid < 0) {
            ADD_FAILURE() << "cannot fork";
            return run;
        }
    } else {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
            return run;
        }
    }
    waitpid(pid, &run.status, 0);
    std::istringstream lines(slurp(out));
    for (std::string l; std::getline(lines, l);)
        if (!l.empty() && l[0] == '{') run.answers.push_back(nlohmann::json::parse(l));
    run.log = slurp(err);
    return run;
}

}  // namespace testing_support
