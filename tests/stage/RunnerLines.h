#pragma once
// Runs the headless runner as a child process and reads the JSON state lines it prints.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace stagetest {

// args follow "marblechain --headless"; stderr goes to errPath. status is the exit status, or -1
// when the runner did not exit normally.
inline std::vector<nlohmann::json> RunRunnerLines(const std::string& args, int* status,
                                                  const std::string& errPath = "/dev/null") {
    const std::string cmd = std::string(MC_RUNNER) + " --headless " + args + " 2>" + errPath;
    std::vector<nlohmann::json> lines;
    *status = -1;
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return lines;
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, out)) > 0) text.append(buf, n);
    const int raw = pclose(out);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
    }
    return lines;
}

}  // namespace stagetest
