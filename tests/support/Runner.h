#pragma once
// Runs the built marblechain as a child process, through the shell as a player would start it,
// and hands back its exit status and what it printed. Every runner test starts it through here.
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ScratchDir.h"

namespace testsupport {

struct RunnerRun {
    int status = -1;  // the exit status; -1 when the runner did not exit normally (a crash)
    std::string out;
    std::string err;
    // The JSON lines of stdout; a line that is not JSON fails the test.
    std::vector<nlohmann::json> lines() const { return JsonLines(out); }
};

// args follow the program's name, shell-quoted where needed; env ("NAME=value ...") goes in
// front of it. Sound goes to the dummy driver. stdout and stderr pass through files of the run's
// own scratch folder, so runs in parallel never share one.
inline RunnerRun RunRunner(const std::string& args, const std::string& env = "") {
    ScratchDir scratch;
    const std::string cmd = env + " SDL_AUDIODRIVER=dummy '" + std::string(MC_RUNNER) + "' " + args + " >'" +
                            scratch.file("out") + "' 2>'" + scratch.file("err") + "'";
    const int raw = std::system(cmd.c_str());
    RunnerRun run;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = scratch.read("out");
    run.err = scratch.read("err");
    return run;
}

}  // namespace testsupport
