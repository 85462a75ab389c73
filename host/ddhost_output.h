// ddhost's standard output: one JSON value per line. Output that cannot be
// written (a full device, a reader that closed the pipe) is an error that
// ends the subcommand at once: nothing more is computed for nobody to read.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "host/json.h"

// Standard output could not be written; ddhost ends with code 1.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws OutputError if standard output failed; `error` is the errno of the
// failing call (0: unknown). A closed pipe or a full device stays so, so
// nothing more is tried.
[[noreturn]] inline void outputFailed(int error) {
    throw OutputError(std::string("cannot write the output: ") + (error != 0 ? std::strerror(error) : "write error"));
}

// Hands on what stdio still holds for standard output; throws OutputError if
// that or any earlier write to it failed.
inline void flushOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) outputFailed(errno);
}

class JsonLines {
public:
    void line(const Json& value) {
        std::string text = jsonLine(value);
        text += '\n';
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::ferror(stdout))
            outputFailed(errno);
    }
    // 0 once everything reached standard output; throws OutputError otherwise.
    int finish() {
        flushOutput();
        return 0;
    }
};
