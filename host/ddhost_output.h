// ddhost's standard output: one JSON value per line, and the exit code that
// says whether all of it could be written.
#pragma once

#include <cstdio>
#include <string>

#include "host/json.h"

class JsonLines {
public:
    void line(const Json& value) {
        std::string text = jsonLine(value);
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    // 0, or 1 with a message if standard output could not be written.
    int finish() {
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "ddhost: cannot write the output\n");
            return 1;
        }
        return 0;
    }
};
