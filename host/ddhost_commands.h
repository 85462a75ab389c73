// The subcommands of ddhost, each in its own file. Each takes the arguments
// after its name and the loaded module, prints JSON Lines to standard output
// and returns the process exit code.
#pragma once

#include <string>
#include <vector>

#include "host/module_loader.h"

using Arguments = std::vector<std::string>;

int runDump(const LoadedModule& module, const Arguments& args);
int runRegistration(const LoadedModule& module, const Arguments& args);
int runInfo(const LoadedModule& module, const Arguments& args);
int runRegister(const LoadedModule& module, const Arguments& args);
int runUnregister(const LoadedModule& module, const Arguments& args);
