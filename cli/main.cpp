// quillo: opens VB6 projects in the emulated IDE, connects the add-in and runs its commands.
#include <iostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/process_memory.h"
#include "cli/run.h"
#include "cli/session.h"
#include "platform/vb/error.h"

int main(int argc, char** argv) {
  // Runs before the argument vector is built, so that the heap is tuned while it holds little.
  cli::TuneHeap();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << "quillo " << QUILLO_VERSION << ": the add-in for the VB6 IDE, run in an emulated IDE\n\n"
              << cli::Usage();
    // The same text is a mistake when nothing was typed (exit code 2) and an answer when help was
    // asked for (0).
    return args.empty() ? cli::kBadCommandLine : cli::kOk;
  }
  if (args[0] == "--version" || args[0] == "version") {
    std::cout << "quillo " << QUILLO_VERSION << '\n';
    return cli::kOk;
  }
  cli::Options options;
  try {
    options = cli::ParseOptions(args);
  } catch (const vb::Error& e) {
    std::cerr << "quillo: " << e.Description() << "\n\n" << cli::Usage();
    return cli::kBadCommandLine;
  }
  // Looked at once the whole line has parsed: `run --help --bogus` still ends as a bad command
  // line, while a good line with --help runs nothing.
  if (options.help) {
    std::cout << cli::Usage();
    return cli::kOk;
  }
  if (options.command == "demo") return cli::Demo(options.keep, std::cout, std::cerr);
  cli::LeaveIdeToExit();
  return cli::Run(options, std::cin, std::cout, std::cerr);
}
