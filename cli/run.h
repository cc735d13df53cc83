#pragma once
// quillo run, shell and demo from start to end.
#include <istream>
#include <ostream>

#include "cli/options.h"

namespace cli {

// 1: a command failed, the script made a mistake or the add-in wrote to its error log; 3: the add-in
// folder or a project could not be opened or written.
enum ExitCode : int { kOk = 0, kCommandFailed = 1, kBadCommandLine = 2, kSetupFailed = 3 };

int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);
// The tour on a temporary copy of the examples, removed at the end unless `keep`.
int Demo(bool keep, std::ostream& out, std::ostream& err);

}  // namespace cli
