// Runs the built reference host as a process: its exit code, standard
// output and standard error.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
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
                         const std::string& prefix = "", const std::string& host = DDHOST_PATH) {
    std::string errPath = ::testing::TempDir() + "ddhost_stderr_" + std::to_string(getpid());
    std::string command = prefix + shellQuoted(host);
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

// A copy of the built ddhost, with the library it needs and the module, in a
// fresh folder that every account may enter, for the life of the copy: so
// that a test may run ddhost as another account wherever the build lies (in
// a folder of root's, say, which other accounts may not enter).
class DdhostCopy {
public:
    DdhostCopy() {
        char pattern[] = "/tmp/ddhost-copy.XXXXXX";
        if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a folder for ddhost");
        dir_ = pattern;
        namespace fs = std::filesystem;
        const fs::path built = fs::path(DDHOST_PATH).parent_path();
        for (const fs::path& file : {fs::path(DDHOST_PATH), built / "libddsupport.so", fs::path(DD_MODULE_PATH)})
            fs::copy_file(file, dir_ / file.filename());
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    ~DdhostCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    DdhostCopy(const DdhostCopy&) = delete;
    DdhostCopy& operator=(const DdhostCopy&) = delete;

    // Runs the copy with `args` (after its --module), each command of
    // `prefix` ahead of it, as `setpriv ... ` to run it as another account.
    HostRun run(const std::vector<std::string>& args, const std::string& prefix = "") const {
        std::vector<std::string> all = {"--module", (dir_ / std::filesystem::path(DD_MODULE_PATH).filename()).string()};
        all.insert(all.end(), args.begin(), args.end());
        return detail::runDdhost(all, "", std::string::npos,
                                 prefix + "env LD_LIBRARY_PATH=" + shellQuoted(dir_.string()) + " ",
                                 (dir_ / "ddhost").string());
    }

private:
    std::filesystem::path dir_;
};
