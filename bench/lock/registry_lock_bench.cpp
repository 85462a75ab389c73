// ddlockbench: how long a change of the Linux registry store waits for the
// store's lock while other processes keep changing the store, whether it
// gets the lock at all before it gives up, and whether changes made under
// that lock survive writers being killed midway.
//
// Every change of the store rewrites the whole file under one lock file, so
// a writer that changes the store back to back can keep others out; a change
// that waits longer than platform::registryLockWait answers 33. The modes:
//
//   ddlockbench wait [--rounds 7] [--store-mib 0] [--busy-pause-ms 0] [--ddhost PATH]
//       One process changes the store back to back (setText of one key, or
//       with --ddhost `ddhost register` in a loop); meanwhile one other
//       change (setText of another key, or one `ddhost register`) is timed.
//   ddlockbench together --ddhost PATH [--count 3] [--store-mib 8] [--rounds 3]
//       `count` `ddhost register` started at once; each one timed.
//   ddlockbench stress [--writers 12] [--seconds 20] [--kill-every-ms 150] [--store-mib 1]
//       Writers create, renumber and delete keys of their own, one of them
//       killed and replaced every kill-every-ms (0: none); afterwards the
//       store is checked for changes that answered 0 and are not there, and
//       the store's folder for files left behind.
//
// Each round works on a fresh store in a folder of its own under /tmp, named
// to every process by DD_REGISTRY_FILE, prefilled to about --store-mib MiB
// so that a change costs what it costs in a large store; the folder is
// removed afterwards. The figures are printed; the exit code is 0 unless the
// program itself fails (1) or its command line is wrong (2).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_file.h"
#include "platform/store_lock.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The key every filler key lives below, and the text each holds: about 150
// bytes a key in the file, so a MiB is some 7000 keys, which is what a store
// of some thousand registered modules would hold.
const char kFillKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Fill\\K";
const std::string kFillText(100, 'x');

// The keys of `wait`: the busy process changes one, the timed change the
// other, so that neither change is a no-op nor touches the other's key.
const char kBusyKey[] = "SOFTWARE\\Bench\\Busy";
const char kTimedKey[] = "SOFTWARE\\Bench\\Timed";

// How long the busy process runs before the timed change starts, so that the
// timed change meets it in its stride rather than at its start.
const milliseconds kBusyHeadStart{300};

// How long a poll of the stress pipe waits at most when no kill is due: the
// parent also looks at the clock for the end of the run.
const int kPollMs = 20;

// A system call failed: what was being done, and errno's meaning.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// ---------------------------------------------------------------------------
// Command line: a mode, then "--name value" or "--name=value" options.

class Options {
public:
    Options(int argc, char** argv, const std::set<std::string>& known) {
        for (int i = 2; i < argc; ++i) {
            std::string arg = argv[i];
            if (arg.rfind("--", 0) != 0) throw std::invalid_argument("unexpected argument " + arg);
            std::string name = arg.substr(2), value;
            if (auto eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                throw std::invalid_argument("--" + name + " needs a value");
            }
            if (!known.count(name)) throw std::invalid_argument("unknown option --" + name);
            values_[name] = value;
        }
    }
    long number(const std::string& name, long fallback, long least) const {
        auto found = values_.find(name);
        if (found == values_.end()) return fallback;
        char* end = nullptr;
        errno = 0;
        long value = std::strtol(found->second.c_str(), &end, 10);
        if (errno || end == found->second.c_str() || *end != '\0' || value < least)
            throw std::invalid_argument("--" + name + " wants a whole number of at least " + std::to_string(least));
        return value;
    }
    std::string text(const std::string& name) const {
        auto found = values_.find(name);
        return found == values_.end() ? std::string() : found->second;
    }

private:
    std::map<std::string, std::string> values_;
};

// ---------------------------------------------------------------------------
// A fresh store in a folder of its own, named by DD_REGISTRY_FILE for this
// process and every process it starts; removed with its folder when it goes.

class ScratchStore {
public:
    explicit ScratchStore(long mib, const std::vector<std::string>& keys = {}) {
        char pattern[] = "/tmp/ddlockbench.XXXXXX";
        if (::mkdtemp(pattern) == nullptr) fail("mkdtemp");
        folder_ = pattern;
        path_ = folder_ + "/registry.reg";
        platform::RegistryDocument document;
        for (const auto& key : keys) document.keys.push_back({"HKEY_LOCAL_MACHINE\\" + key, {}});
        const long long wanted = static_cast<long long>(mib) << 20;
        for (long long n = 0, size = 0; size < wanted; ++n) {
            platform::RegistryValue value;
            value.name = "Value";
            value.text = kFillText;
            document.keys.push_back({kFillKey + std::to_string(n), {value}});
            // "\n[path]\n" and "\"Value\"=\"text\"\n", as formatRegistryText writes them
            size += static_cast<long long>(document.keys.back().path.size() + 4 + 11 + kFillText.size());
        }
        keyCount_ = document.keys.size();
        const std::string text = platform::formatRegistryText(document);
        std::ofstream out(path_, std::ios::binary);
        out << text;
        if (!out.flush()) throw std::runtime_error("cannot write " + path_);
        bytes_ = text.size();
        if (::setenv(platform::kRegistryFileVariable, path_.c_str(), 1) != 0) fail("setenv");
    }
    ~ScratchStore() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }
    std::string describe() const {
        char line[160];
        std::snprintf(line, sizeof line, "%.2f MiB, %zu keys", static_cast<double>(bytes_) / (1 << 20), keyCount_);
        return line;
    }

private:
    std::string folder_, path_;
    std::size_t bytes_ = 0, keyCount_ = 0;
};

// ---------------------------------------------------------------------------
// Processes.

// Set by SIGTERM in a child: finish the operation under way, then stop.
volatile sig_atomic_t stopRequested = 0;

void onStop(int) { stopRequested = 1; }

// Forks a child that runs `body` and leaves with its answer; the child stops
// at its next check of stopRequested after a SIGTERM.
template <typename Body>
pid_t forkChild(Body body) {
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = ::fork();
    if (pid < 0) fail("fork");
    if (pid > 0) return pid;
    struct sigaction action {};
    action.sa_handler = onStop;  // no SA_RESTART: a wait in progress returns EINTR
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    int code = 1;
    try {
        code = body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ddlockbench child: %s\n", error.what());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}

// Waits for `pid`, through interruptions; its wait status.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) fail("waitpid");
    return status;
}

std::string statusText(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// Starts `ddhost register` on the store of the environment, its output
// dropped and its error output to `errors` (empty: dropped too).
pid_t spawnRegister(const std::string& ddhost, const std::string& errors = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.empty() ? "/dev/null" : errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string program = ddhost, command = "register";
    char* argv[] = {program.data(), command.data(), nullptr};
    pid_t pid = 0;
    int error = ::posix_spawn(&pid, ddhost.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        errno = error;
        fail("cannot start " + ddhost);
    }
    return pid;
}

// The first line of a file, for a failing ddhost's message.
std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The store's key `path` below the root, opened; 0 or the code of the failed call.
long openStoreKey(const std::string& path, platform::RegKey* key) {
    platform::RegistryApi& registry = platform::systemRegistry();
    platform::RegKey root = nullptr;
    if (long error = registry.connectLocalMachine(&root)) return error;
    long error = registry.openKey(root, path, platform::kKeyWrite, key);
    registry.closeKey(root);
    return error;
}

void writeAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t put = ::write(fd, at, size);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) fail("write to pipe");
        at += put;
        size -= static_cast<std::size_t>(put);
    }
}

// Reads exactly `size` bytes; false at the end of the pipe.
bool readAll(int fd, void* data, std::size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        ssize_t got = ::read(fd, at, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("read from pipe");
        if (got == 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) fail("pipe");
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void closeRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

// ---------------------------------------------------------------------------
// Summaries.

struct Timing {
    double ms = 0;
    long result = 0;  // the change's answer, or ddhost's exit code (-signal when killed)
};

void printSummary(const std::vector<Timing>& timings, const char* resultName) {
    std::vector<double> ms;
    std::map<long, int> failures;
    for (const auto& timing : timings) {
        ms.push_back(timing.ms);
        if (timing.result != 0) ++failures[timing.result];
    }
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const double median = n == 0 ? 0 : n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    int failed = 0;
    std::string byCode;
    for (const auto& [code, count] : failures) {
        failed += count;
        byCode += " " + std::string(resultName) + " " + std::to_string(code) + ": " + std::to_string(count) + ";";
    }
    std::printf("median %.1f ms, worst %.1f ms, non-zero %d of %zu%s\n", median, n ? ms.back() : 0.0, failed, n,
                byCode.c_str());
}

long resultOfStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

// ---------------------------------------------------------------------------
// wait

// What the busy child tells the parent when it stops.
struct BusyReport {
    long changes = 0;   // changes (or ddhost runs) made
    long failures = 0;  // of which answered non-zero
    long lastFailure = 0;
};

// The busy child of `wait`: changes its key back to back until stopped,
// telling the parent through `pipe` once its first change is under way, and
// at the end what it did.
int busyChanges(const Pipe& pipe, long pauseMs) {
    platform::RegKey key = nullptr;
    if (long error = openStoreKey(kBusyKey, &key))
        throw std::runtime_error("cannot open the busy key: error " + std::to_string(error));
    BusyReport report;
    for (long n = 0; !stopRequested; ++n) {
        long error = platform::systemRegistry().setText(key, "Value", "busy " + std::to_string(n));
        ++report.changes;
        if (error) {
            ++report.failures;
            report.lastFailure = error;
        }
        if (n == 0) writeAll(pipe.write, "r", 1);
        if (pauseMs > 0) std::this_thread::sleep_for(milliseconds(pauseMs));
    }
    platform::systemRegistry().closeKey(key);
    writeAll(pipe.write, &report, sizeof report);
    return 0;
}

// The busy child of `wait --ddhost`: runs `ddhost register` back to back.
int busyRegisters(const Pipe& pipe, const std::string& ddhost, long pauseMs) {
    BusyReport report;
    for (long n = 0; !stopRequested; ++n) {
        pid_t pid = spawnRegister(ddhost);
        if (n == 0) writeAll(pipe.write, "r", 1);
        int status = waitFor(pid);
        ++report.changes;
        if (status != 0) {
            ++report.failures;
            report.lastFailure = resultOfStatus(status);
        }
        if (pauseMs > 0) std::this_thread::sleep_for(milliseconds(pauseMs));
    }
    writeAll(pipe.write, &report, sizeof report);
    return 0;
}

int runWait(const Options& options) {
    const long rounds = options.number("rounds", 7, 1);
    const std::string ddhost = options.text("ddhost");
    const long mib = options.number("store-mib", 0, 0);
    const long pauseMs = options.number("busy-pause-ms", 0, 0);
    std::printf("wait: %s, %ld rounds, store %ld MiB, busy pause %ld ms, lock wait %lld ms\n",
                ddhost.empty() ? "one setText timed beside setText back to back"
                               : "one `ddhost register` timed beside `ddhost register` back to back",
                rounds, mib, pauseMs, static_cast<long long>(platform::registryLockWait.count()));
    std::vector<Timing> timings;
    for (long round = 1; round <= rounds; ++round) {
        ScratchStore store(mib, {kBusyKey, kTimedKey});
        if (round == 1) std::printf("store: %s\n", store.describe().c_str());
        platform::RegKey timedKey = nullptr;
        if (ddhost.empty()) {
            if (long error = openStoreKey(kTimedKey, &timedKey))
                throw std::runtime_error("cannot open the timed key: error " + std::to_string(error));
        }
        Pipe pipe;
        pid_t busy = forkChild([&] {
            pipe.closeRead();
            return ddhost.empty() ? busyChanges(pipe, pauseMs) : busyRegisters(pipe, ddhost, pauseMs);
        });
        pipe.closeWrite();
        char ready = 0;
        if (!readAll(pipe.read, &ready, 1)) throw std::runtime_error("the busy process ended before its first change");
        std::this_thread::sleep_for(kBusyHeadStart);

        Timing timing;
        std::string message;
        const std::string errors = store.folder() + "/timed-errors";
        const auto start = Clock::now();
        if (ddhost.empty()) {
            timing.result = platform::systemRegistry().setText(timedKey, "Value", "timed " + std::to_string(round));
            timing.ms = msSince(start);
        } else {
            int status = waitFor(spawnRegister(ddhost, errors));
            timing.ms = msSince(start);
            timing.result = resultOfStatus(status);
            if (status != 0) message = firstLine(errors);
        }
        ::kill(busy, SIGTERM);
        BusyReport report;
        const bool reported = readAll(pipe.read, &report, sizeof report);
        int busyStatus = waitFor(busy);
        if (timedKey != nullptr) platform::systemRegistry().closeKey(timedKey);
        timings.push_back(timing);

        std::printf("round %ld: %.1f ms, %s %ld", round, timing.ms, ddhost.empty() ? "result" : "exit",
                    timing.result);
        if (reported)
            std::printf("; busy process: %ld %s, %ld non-zero (last %ld)", report.changes,
                        ddhost.empty() ? "changes" : "registers", report.failures, report.lastFailure);
        else
            std::printf("; busy process ended unreported (%s)", statusText(busyStatus).c_str());
        std::printf("\n");
        if (!message.empty()) std::printf("  ddhost: %s\n", message.c_str());
        std::fflush(stdout);
    }
    printSummary(timings, ddhost.empty() ? "result" : "exit");
    return 0;
}

// ---------------------------------------------------------------------------
// together

int runTogether(const Options& options) {
    const std::string ddhost = options.text("ddhost");
    if (ddhost.empty()) throw std::invalid_argument("together needs --ddhost PATH");
    const long count = options.number("count", 3, 1);
    const long mib = options.number("store-mib", 8, 0);
    const long rounds = options.number("rounds", 3, 1);
    std::printf("together: %ld `ddhost register` at once, %ld rounds, store %ld MiB, lock wait %lld ms\n", count,
                rounds, mib, static_cast<long long>(platform::registryLockWait.count()));
    std::vector<Timing> timings;
    int failures = 0;
    for (long round = 1; round <= rounds; ++round) {
        ScratchStore store(mib);
        if (round == 1) std::printf("store: %s\n", store.describe().c_str());
        struct Run {
            pid_t pid;
            Clock::time_point start;
            std::string errors;
            Timing timing;
        };
        std::vector<Run> runs;
        for (long i = 0; i < count; ++i) {
            std::string errors = store.folder() + "/errors" + std::to_string(i);
            runs.push_back({0, Clock::now(), errors, {}});
            runs.back().pid = spawnRegister(ddhost, errors);
        }
        for (std::size_t done = 0; done < runs.size(); ++done) {
            int status = 0;
            pid_t pid = ::waitpid(-1, &status, 0);
            if (pid < 0) {
                if (errno == EINTR) {
                    --done;
                    continue;
                }
                fail("waitpid");
            }
            for (auto& run : runs)
                if (run.pid == pid) {
                    run.timing.ms = msSince(run.start);
                    run.timing.result = resultOfStatus(status);
                }
        }
        std::printf("round %ld:", round);
        for (auto& run : runs) {
            std::printf(" %.1f ms (exit %ld)", run.timing.ms, run.timing.result);
            timings.push_back(run.timing);
            if (run.timing.result != 0) ++failures;
        }
        std::printf("\n");
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].timing.result != 0) std::printf("  ddhost %zu: %s\n", i + 1, firstLine(runs[i].errors).c_str());
        }
        std::fflush(stdout);
    }
    printSummary(timings, "exit");
    std::printf("failures: %d of %zu\n", failures, timings.size());
    return 0;
}

// ---------------------------------------------------------------------------
// stress

enum Kind : std::int32_t { kCreate, kSetNumber, kDelete, kOpen };
const char* const kKindNames[] = {"createKey", "setNumber", "deleteKey", "openKey"};

// One line of a writer's account, written to the shared pipe in one write
// (smaller than PIPE_BUF, so never torn nor mixed with another's): a
// `started` record just before a change, the answer just after it returned.
// A writer killed in between leaves a change started and unanswered, which
// may or may not have been made.
struct Record {
    std::int32_t writer;
    std::int32_t seq;  // of the key: "w<writer>-<seq>"
    std::int32_t kind;
    std::int32_t started;  // 1: about to call; 0: the call returned `result`
    std::uint32_t number;  // setNumber's value
    std::int32_t result;
};

std::string stressKey(long writer, long seq) {
    return "SOFTWARE\\Stress\\w" + std::to_string(writer) + "-" + std::to_string(seq);
}

// A stress writer: creates fresh keys, and now and then sets a number on one
// of its live keys or deletes one, until stopped.
int stressWriter(int fd, std::int32_t writer) {
    platform::RegistryApi& registry = platform::systemRegistry();
    platform::RegKey root = nullptr;
    if (long error = registry.connectLocalMachine(&root))
        throw std::runtime_error("cannot connect: error " + std::to_string(error));
    std::mt19937 dice(static_cast<unsigned>(writer) * 2654435761u ^ static_cast<unsigned>(::getpid()));
    std::vector<std::int32_t> live;  // keys whose create answered 0 and that no delete removed
    std::uint32_t numbers = 0;
    auto note = [&](std::int32_t seq, Kind kind, bool started, std::uint32_t number, long result) {
        Record record{writer, seq, kind, started ? 1 : 0, number, static_cast<std::int32_t>(result)};
        writeAll(fd, &record, sizeof record);
    };
    for (std::int32_t seq = 0; !stopRequested;) {
        const unsigned roll = dice() % 10;
        if (roll < 7 || live.empty()) {
            const std::int32_t made = seq++;
            platform::RegKey key = nullptr;
            note(made, kCreate, true, 0, 0);
            long error = registry.createKey(root, stressKey(writer, made), platform::kKeyWrite, &key);
            note(made, kCreate, false, 0, error);
            if (!error) {
                registry.closeKey(key);
                live.push_back(made);
            }
        } else if (roll < 9) {
            const std::int32_t target = live[dice() % live.size()];
            platform::RegKey key = nullptr;
            long error = registry.openKey(root, stressKey(writer, target), platform::kKeyWrite, &key);
            if (error) {
                note(target, kOpen, false, 0, error);
                continue;
            }
            const std::uint32_t number = ++numbers;
            note(target, kSetNumber, true, number, 0);
            error = registry.setNumber(key, "Number", number);
            note(target, kSetNumber, false, number, error);
            registry.closeKey(key);
        } else {
            const std::size_t at = dice() % live.size();
            const std::int32_t target = live[at];
            note(target, kDelete, true, 0, 0);
            long error = registry.deleteKey(root, stressKey(writer, target));
            note(target, kDelete, false, 0, error);
            if (!error) live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    registry.closeKey(root);
    return 0;
}

// What the parent learns of one key from its writer's records.
struct KeyAccount {
    bool createdOk = false;    // a create answered 0
    bool deleteStarted = false;
    // The last change started on the key, and its answer if it returned.
    Kind lastKind = kCreate;
    bool lastAnswered = false;
    long lastResult = 0;
    std::uint32_t lastNumber = 0;
};

int runStress(const Options& options) {
    const long writers = options.number("writers", 12, 1);
    const long seconds = options.number("seconds", 20, 1);
    const long killEveryMs = options.number("kill-every-ms", 150, 0);
    const long mib = options.number("store-mib", 1, 0);
    std::printf("stress: %ld writers, %ld s, %s, store %ld MiB, lock wait %lld ms\n", writers, seconds,
                killEveryMs ? ("one killed and replaced every " + std::to_string(killEveryMs) + " ms").c_str()
                            : "no kills",
                mib, static_cast<long long>(platform::registryLockWait.count()));
    ScratchStore store(mib);
    std::printf("store: %s\n", store.describe().c_str());

    Pipe pipe;
    if (::fcntl(pipe.read, F_SETFL, O_NONBLOCK) != 0) fail("fcntl");
    std::map<std::pair<std::int32_t, std::int32_t>, KeyAccount> keys;  // by (writer, seq)
    std::map<std::pair<int, long>, long> answers;                      // (kind, result) -> count
    long started = 0, answered = 0;
    std::string pending;  // bytes of a record not yet read whole
    auto drain = [&] {
        char buffer[4096];
        for (;;) {
            ssize_t got = ::read(pipe.read, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(got));
        }
        std::size_t used = 0;
        for (; pending.size() - used >= sizeof(Record); used += sizeof(Record)) {
            Record record;
            std::memcpy(&record, pending.data() + used, sizeof record);
            KeyAccount& key = keys[{record.writer, record.seq}];
            const Kind kind = static_cast<Kind>(record.kind);
            if (record.started) {
                ++started;
                key.lastKind = kind;
                key.lastAnswered = false;
                key.lastNumber = record.number;
                if (kind == kDelete) key.deleteStarted = true;
                continue;
            }
            if (kind != kOpen) ++answered;
            ++answers[{record.kind, record.result}];
            if (kind == kOpen) continue;
            key.lastAnswered = true;
            key.lastResult = record.result;
            if (kind == kCreate && record.result == 0) key.createdOk = true;
        }
        pending.erase(0, used);
    };

    std::map<pid_t, std::int32_t> children;
    std::int32_t nextWriter = 0;
    auto startWriter = [&] {
        const std::int32_t writer = nextWriter++;
        pid_t pid = forkChild([&] {
            ::close(pipe.read);
            return stressWriter(pipe.write, writer);
        });
        children[pid] = writer;
    };
    for (long i = 0; i < writers; ++i) startWriter();

    std::mt19937 pick(12345);
    long kills = 0;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    auto nextKill = Clock::now() + milliseconds(killEveryMs);
    for (auto now = Clock::now(); now < end; now = Clock::now()) {
        if (killEveryMs > 0 && now >= nextKill) {
            auto victim = children.begin();
            std::advance(victim, static_cast<long>(pick() % children.size()));
            ::kill(victim->first, SIGKILL);
            waitFor(victim->first);
            children.erase(victim);
            ++kills;
            startWriter();
            nextKill += milliseconds(killEveryMs);
            continue;
        }
        auto until = std::min(end, killEveryMs > 0 ? nextKill : end);
        auto waitMs = std::chrono::duration_cast<milliseconds>(until - now).count();
        struct pollfd watch {pipe.read, POLLIN, 0};
        ::poll(&watch, 1, static_cast<int>(std::clamp<long long>(waitMs, 0, kPollMs)));
        drain();
    }

    // Stop: each writer finishes the change under way and says how it went;
    // the pipe is read meanwhile so that none blocks on a full pipe.
    for (const auto& [pid, writer] : children) ::kill(pid, SIGTERM);
    while (!children.empty()) {
        struct pollfd watch {pipe.read, POLLIN, 0};
        ::poll(&watch, 1, kPollMs);
        drain();
        int status = 0;
        pid_t pid;
        while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0) {
            if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
                std::printf("writer %d ended with %s\n", children[pid], statusText(status).c_str());
            children.erase(pid);
        }
    }
    drain();

    // The store as it is now, read once.
    std::ifstream in(store.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    platform::RegistryDocument document;
    if (!platform::parseRegistryText(text.str(), &document)) {
        std::printf("the store cannot be read: damaged\n");
        return 0;
    }
    std::map<std::string, const platform::RegistryKeyRecord*> stored;
    for (const auto& key : document.keys) stored[key.path] = &key;

    // Only what is certainly lost: a key whose create answered 0 and on which
    // no delete was even started is missing; a key whose last change started
    // was a setNumber that answered 0 holds another number or none; a key
    // whose last change started was a delete that answered 0 is still there.
    long lostCreates = 0, lostNumbers = 0, undoneDeletes = 0, unanswered = 0;
    std::vector<std::string> examples;
    for (const auto& [id, key] : keys) {
        const std::string path = "HKEY_LOCAL_MACHINE\\" + stressKey(id.first, id.second);
        auto found = stored.find(path);
        if (!key.lastAnswered) ++unanswered;
        if (key.createdOk && !key.deleteStarted && found == stored.end()) {
            ++lostCreates;
            if (examples.size() < 10) examples.push_back("created, missing: " + path);
            continue;
        }
        if (!key.lastAnswered || key.lastResult != 0) continue;
        if (key.lastKind == kSetNumber && found != stored.end()) {
            bool there = false;
            for (const auto& value : found->second->values)
                there |= value.name == "Number" && value.type == platform::RegistryValueType::number &&
                         value.number == key.lastNumber;
            if (!there) {
                ++lostNumbers;
                if (examples.size() < 10)
                    examples.push_back("number " + std::to_string(key.lastNumber) + " not there: " + path);
            }
        }
        if (key.lastKind == kDelete && found != stored.end()) {
            ++undoneDeletes;
            if (examples.size() < 10) examples.push_back("deleted, still there: " + path);
        }
    }

    long lockViolations = 0;
    std::map<long, long> otherCodes;
    for (const auto& [what, count] : answers) {
        if (what.second == platform::kErrorLockViolation)
            lockViolations += count;
        else if (what.second != 0)
            otherCodes[what.second] += count;
    }
    std::vector<std::string> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(store.folder()))
        if (entry.path() != store.path()) leftovers.push_back(entry.path().filename().string());
    std::sort(leftovers.begin(), leftovers.end());

    std::printf("writers started: %d, killed: %ld\n", nextWriter, kills);
    std::printf("operations done (answered): %ld; started but never answered (killed midway): %ld\n", answered,
                started - answered);
    for (const auto& [what, count] : answers)
        std::printf("  %s answered %ld: %ld\n", kKindNames[what.first], what.second, count);
    std::printf("answered 33: %ld\n", lockViolations);
    std::printf("other non-zero:");
    for (const auto& [code, count] : otherCodes) std::printf(" %ld x%ld", code, count);
    std::printf("%s\n", otherCodes.empty() ? " none" : "");
    std::printf("updates lost: %ld (creates missing %ld, numbers not there %ld, deletes undone %ld)\n",
                lostCreates + lostNumbers + undoneDeletes, lostCreates, lostNumbers, undoneDeletes);
    for (const auto& example : examples) std::printf("  %s\n", example.c_str());
    std::printf("keys in the store: %zu; stress keys accounted for: %zu\n", document.keys.size(), keys.size());
    std::printf("files left beside the store: %zu\n", leftovers.size());
    for (const auto& name : leftovers) std::printf("  %s\n", name.c_str());
    return 0;
}

const char kUsage[] =
    "usage: ddlockbench wait [--rounds 7] [--store-mib 0] [--busy-pause-ms 0] [--ddhost PATH]\n"
    "       ddlockbench together --ddhost PATH [--count 3] [--store-mib 8] [--rounds 3]\n"
    "       ddlockbench stress [--writers 12] [--seconds 20] [--kill-every-ms 150] [--store-mib 1]\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        try {
            if (mode == "wait") return runWait(Options(argc, argv, {"rounds", "store-mib", "busy-pause-ms", "ddhost"}));
            if (mode == "together") return runTogether(Options(argc, argv, {"ddhost", "count", "store-mib", "rounds"}));
            if (mode == "stress")
                return runStress(Options(argc, argv, {"writers", "seconds", "kill-every-ms", "store-mib"}));
        } catch (const std::invalid_argument& error) {
            std::fprintf(stderr, "ddlockbench: %s\n", error.what());
            std::fputs(kUsage, stderr);
            return 2;
        }
        std::fputs(kUsage, stderr);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ddlockbench: %s\n", error.what());
        return 1;
    }
}
