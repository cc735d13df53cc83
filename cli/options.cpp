#include "cli/options.h"

#include "cli/command_words.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace cli {

const char* const kUsage =
    "usage:\n"
    "  quillo demo [--keep]        run the tour on a copy of the sample project (--keep: keep the copy)\n"
    "  quillo run [options]        run commands from a script and -e options\n"
    "  quillo shell [options]      type commands at a prompt\n"
    "  quillo --help | --version\n"
    "\n"
    "options of run and shell:\n"
    "  --addin DIR       the add-in's folder (default: a per-user folder made from examples/addin)\n"
    "  --project FILE    open a .vbp or .vbg first (repeatable)\n"
    "  --script FILE     the commands to run, one a line (the shell runs them, then gives its prompt)\n"
    "  -e COMMAND        a command to run after the script (repeatable)\n"
    "  --save            write the projects back in place at the end, if every command succeeded\n"
    "  --out DIR         write a changed copy of the projects under DIR at the end, likewise\n"
    "  --no-connect      do not connect the add-in before the first command\n"
    "\n"
    "exit codes: 0 every command succeeded, 1 a command failed or the add-in reported an error,\n"
    "            2 bad command line, 3 the add-in folder or a project could not be opened or written\n";

std::string Usage() {
  return std::string(kUsage) + "\n" + CommandHelp();
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  if (args.empty()) vb::Raise(vb::errInvalidCall, "quillo", "no command given");
  options.command = args[0];
  // A dash starts an option, typed before the command it belongs to.
  if (options.command.starts_with("-"))
    vb::Raise(vb::errInvalidCall, "quillo",
              "'" + options.command + "' is an option, not a command: quillo --help lists the commands and " +
                  "their options");
  if (options.command != "run" && options.command != "shell" && options.command != "demo")
    vb::Raise(vb::errInvalidCall, "quillo", "unknown command '" + options.command + "'");
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) vb::Raise(vb::errInvalidCall, "quillo", arg + " needs a value");
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (options.command == "demo") {
      if (arg != "--keep") vb::Raise(vb::errInvalidCall, "quillo", "demo takes no option but --keep");
      options.keep = true;
    } else if (arg == "--addin") {
      options.addinFolder = value();
    } else if (arg == "--project") {
      options.projects.push_back(value());
    } else if (arg == "--script") {
      options.script = value();
    } else if (arg == "-e") {
      options.lines.push_back(value());
    } else if (arg == "--save") {
      options.save = true;
    } else if (arg == "--out") {
      options.outFolder = value();
    } else if (arg == "--no-connect") {
      options.connect = false;
    } else if (!arg.starts_with("-")) {
      // A word of its own is what a person means to open or run.
      const std::string file = vb::LCase(arg);
      vb::Raise(vb::errInvalidCall, "quillo",
                "'" + arg + "' is no option: " +
                    (file.ends_with(".vbp") || file.ends_with(".vbg")
                         ? "open a project with --project " + arg
                         : "open a project with --project FILE, run a script with --script FILE"));
    } else {
      vb::Raise(vb::errInvalidCall, "quillo", "unknown option '" + arg + "'");
    }
  }
  if (options.save && !options.outFolder.empty())
    vb::Raise(vb::errInvalidCall, "quillo", "--save and --out exclude each other");
  return options;
}

}  // namespace cli
