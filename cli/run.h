#pragma once
// quillo run, shell and demo from start to end.
#include <istream>
#include <ostream>

#include "cli/options.h"

namespace cli {

enum ExitCode : int { kOk = 0, kCommandFailed = 1, kBadCommandLine = 2, kSetupFailed = 3 };

int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);
int Demo(std::ostream& out, std::ostream& err);

}  // namespace cli
