// Runs the built reference host as a process: its exit code, standard
// output and standard error.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs ddhost with `args`; with `stdoutFile` (e.g. "/dev/full"), its
// standard output goes there instead of into HostRun::out.
inline HostRun ddhost(const std::vector<std::string>& args, const std::string& stdoutFile = "") {
    std::string errPath = ::testing::TempDir() + "ddhost_stderr_" + std::to_string(getpid());
    std::string command = DDHOST_PATH;
    for (const std::string& arg : args) command += " " + shellQuoted(arg);
    if (!stdoutFile.empty()) command += " >" + shellQuoted(stdoutFile);
    command += " 2>" + shellQuoted(errPath);
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errFile(errPath);
    std::stringstream err;
    err << errFile.rdbuf();
    run.err = err.str();
    std::remove(errPath.c_str());
    return run;
}
