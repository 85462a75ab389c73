// Runs the built reference host as a process: its exit code, standard
// output and standard error.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct HostRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string shellQuoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

namespace detail {

inline HostRun runDdhost(const std::vector<std::string>& args, const std::string& stdoutFile, std::size_t readLimit,
                         const std::string& prefix = "") {
    std::string errPath = ::testing::TempDir() + "ddhost_stderr_" + std::to_string(getpid());
    std::string command = prefix + DDHOST_PATH;
    for (const std::string& arg : args) command += " " + shellQuoted(arg);
    if (!stdoutFile.empty()) command += " >" + shellQuoted(stdoutFile);
    command += " 2>" + shellQuoted(errPath);
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (run.out.size() < readLimit) {
        std::size_t n = std::fread(buffer, 1, std::min(sizeof buffer, readLimit - run.out.size()), pipe);
        if (n == 0) break;
        run.out.append(buffer, n);
    }
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errFile(errPath);
    std::stringstream err;
    err << errFile.rdbuf();
    run.err = err.str();
    std::remove(errPath.c_str());
    return run;
}

}  // namespace detail

// Runs ddhost with `args`; with `stdoutFile` (e.g. "/dev/full"), its
// standard output goes there instead of into HostRun::out.
inline HostRun ddhost(const std::vector<std::string>& args, const std::string& stdoutFile = "") {
    return detail::runDdhost(args, stdoutFile, std::string::npos);
}

// Runs ddhost with `args` in `folder`, with the environment variables
// `environment` ("NAME=value") set for it.
inline HostRun ddhostIn(const std::string& folder, const std::vector<std::string>& args,
                        const std::vector<std::string>& environment = {}) {
    std::string prefix = "cd " + shellQuoted(folder) + " && env";
    for (const std::string& variable : environment) prefix += " " + shellQuoted(variable);
    return detail::runDdhost(args, "", std::string::npos, prefix + " ");
}

// Runs ddhost with `args` and closes its standard output, a pipe, after
// reading `bytes` of it, as `ddhost ... | head -c bytes` does.
inline HostRun ddhostClosingOutputAfter(const std::vector<std::string>& args, std::size_t bytes) {
    return detail::runDdhost(args, "", bytes);
}
