// Running a piece of a test in a child process of its own, for work that may
// end its process (an exception from a library's start-up), block for ever
// (a pipe with no writer) or take memory without end (a device read whole):
// the test sees how the child ended and what it wrote, and goes on. A child
// may also be started to run beside the test, and collected later.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// How a child process ended and what its work returned.
struct Child {
    int status = 0;
    std::string output;

    bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    // What the work returned, when the child ended cleanly; else how it ended.
    std::string outcome() const { return exitedCleanly() ? output : ending(); }
    std::string ending() const {
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "blocked until the alarm";
        if (WIFSIGNALED(status))
            return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                   strsignal(WTERMSIG(status)) + ")";
        return "exit code " + std::to_string(WEXITSTATUS(status)) + ": " + output.substr(0, 200);
    }
};

// What a child may take before it is ended; 0: no bound.
struct ChildBounds {
    unsigned seconds = 0;             // an alarm ends the child after this long
    unsigned long moreMemory = 0;     // bytes it may map beyond what it holds at the start
};

// What a started child inherits of the test's open descriptors: all of them,
// or none (a lock the test holds through one then stays the test's alone).
enum class Descriptors { inherited, closed };

// A child process started by startChild, running until collected: collect()
// reads what its work returned and waits for it to end. One not collected
// is killed when it goes.
class RunningChild {
public:
    RunningChild(pid_t pid, int output) : pid_(pid), output_(output) {}
    ~RunningChild() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            collect();
        }
    }
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    pid_t pid() const { return pid_; }

    Child collect() {
        Child child;
        char buffer[65536];
        for (ssize_t n; (n = ::read(output_, buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            child.output.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(output_);
        while (::waitpid(pid_, &child.status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return child;
    }

private:
    pid_t pid_;
    int output_;
};

// Starts `work` in a child process, which the test may collect later. An
// exception leaving `work` ends the child with code 1 and the exception's
// message. The child writes no core file and leaves by _exit: neither the
// test program's exit handlers nor its buffers run twice.
inline std::unique_ptr<RunningChild> startChild(const std::function<std::string()>& work, ChildBounds bounds = {},
                                                Descriptors descriptors = Descriptors::inherited) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error(std::strerror(errno));
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error(std::strerror(errno));
    if (pid == 0) {
        ::close(pipeEnds[0]);
        int out = pipeEnds[1];
        if (descriptors == Descriptors::closed) {
            out = ::fcntl(pipeEnds[1], F_DUPFD, 1000);
            ::close_range(3, static_cast<unsigned>(out) - 1, 0);
            ::close_range(static_cast<unsigned>(out) + 1, ~0u, 0);
        }
        const rlimit noCore{0, 0};  // an abort must not write a core file each time
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (bounds.seconds != 0) ::alarm(bounds.seconds);
        unsigned long pages = 0;
        if (FILE* statm = bounds.moreMemory != 0 ? std::fopen("/proc/self/statm", "r") : nullptr) {
            if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        if (pages != 0) {
            rlimit memory{};
            memory.rlim_cur = memory.rlim_max =
                pages * static_cast<unsigned long>(::sysconf(_SC_PAGESIZE)) + bounds.moreMemory;
            ::setrlimit(RLIMIT_AS, &memory);
        }
        int code = 0;
        std::string said;
        try {
            said = work();
        } catch (const std::exception& e) {
            said = std::string("exception: ") + e.what();
            code = 1;
        } catch (...) {
            said = "exception";
            code = 1;
        }
        for (std::size_t written = 0; written < said.size();) {
            ssize_t n = ::write(out, said.data() + written, said.size() - written);
            if (n <= 0) ::_exit(2);
            written += static_cast<std::size_t>(n);
        }
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    return std::make_unique<RunningChild>(pid, pipeEnds[0]);
}

// Runs `work` in a child process, as startChild does, and collects what it
// returns.
inline Child inChild(const std::function<std::string()>& work, ChildBounds bounds = {}) {
    return startChild(work, bounds)->collect();
}
