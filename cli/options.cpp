/*
 * Holds the usage texts and turns the words after the program's name into an Options. ParseOptions
 * takes the first word as the command and walks the rest once from left to right, filling in
 * fields as it goes. A mistake raises vb::Error at once, so a caller gets either a complete
 * Options or a message. Nothing is opened or looked up here: a file that does not exist passes.
 */
#include "cli/options.h"

#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace cli {

const char* const kCommandHelp =
    "commands (arguments with blanks in double quotes, # starts a comment):\n"
    "  open FILE | close PROJECT | connect [MODE] | disconnect | select COMPONENT | code COMPONENT\n"
    "  caret LINE COL [ENDLINE ENDCOL] | tick [MS] | answer VALUE... | answer --all VALUE\n"
    "  answer PATH         to a file dialog: a bare name or a relative Windows path (a\\b) lies in the\n"
    "                      dialog's folder, C:\\... is a Windows path, any other a Linux path\n"
    "  mode run|design\n"
    "  set CONTROL VALUE | press CONTROL | dblclick CONTROL [ENTRY] | rclick CONTROL [ENTRY]\n"
    "  drag CONTROL DX DY [ENTRY] | keys TEXT | close     (in a dialog, or the window chosen below)\n"
    "  window [CAPTION]    act in a tool window or an open form (alone: stop); keys without one go to\n"
    "                      the focused IDE window, such as the code window after `code COMPONENT`\n"
    "  click CAPTION... | click BAR CAPTION...   (BAR when several bars hold the control)\n"
    "  print code COMPONENT [PROCEDURE] | designer COMPONENT | bars | windows | window CAPTION\n"
    "  print log | dialog | model [summary] | projects | clipboard\n"
    "  print caret         the active code window's caret and the line it stands on, or its selection\n"
    "  print help          the words the IDE's help was asked for (F1 in a code window)\n"
    "  save [PROJECT] | saveas DIR | help\n"
    "  host FILE [dao|ado] the add-in runs inside a host database application over the SQLite FILE\n"
    "                      (dao by default), which the Class Builder copies tables from\n"
    "  host none           no host database application (the start)\n";

// Written by hand beside the code it describes: an option added to ParseOptions or a changed value
// in ExitCode has to be changed here too.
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
    "  --script FILE     the commands to run, one a line\n"
    "  -e COMMAND        a command to run after the script (repeatable)\n"
    "  --save            write the projects back in place at the end, if every command succeeded\n"
    "  --out DIR         write a changed copy of the projects under DIR at the end, likewise\n"
    "  --no-connect      do not connect the add-in before the first command\n"
    "\n"
    "exit codes: 0 every command succeeded, 1 a command failed or the add-in reported an error,\n"
    "            2 bad command line, 3 the add-in folder or a project could not be opened or written\n";

std::string Usage() {
  // kUsage ends in a line break already, so the one added here leaves a blank line before the
  // commands.
  return std::string(kUsage) + "\n" + kCommandHelp;
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  // Keeps args[0] below valid for a caller that has not looked for an empty list itself.
  if (args.empty()) vb::Raise(vb::errInvalidCall, "quillo", "no command given");
  options.command = args[0];
  if (options.command != "run" && options.command != "shell" && options.command != "demo")
    vb::Raise(vb::errInvalidCall, "quillo", "unknown command '" + options.command + "'");
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the word after the option and steps i past it, so the loop does not read it as an
    // option: with `run --project a.vbp --save`, i goes from 1 to 2 here and the loop goes on at
    // 3. The word is taken as it stands, even with a dash in front: `--script --save` names a
    // script called --save.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) vb::Raise(vb::errInvalidCall, "quillo", arg + " needs a value");
      return args[++i];
    };
    // Stands before the demo branch, so that `demo --help` is taken too. The walk goes on after
    // it, and a later mistake still raises.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (options.command == "demo") {
      // Demo turns away the options of run and shell here, before their branches are reached.
      if (arg != "--keep") vb::Raise(vb::errInvalidCall, "quillo", "demo takes no option but --keep");
      options.keep = true;
    } else if (arg == "--addin") {
      options.addinFolder = value();
    } else if (arg == "--project") {
      // Projects and -e lines add up in the order given; for --script, --addin and --out the last
      // one given wins.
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
      // The lower-case copy serves the look at the ending alone, so Sample.VBP gets the --project
      // hint too, and the message quotes the word as it was typed.
      vb::Raise(vb::errInvalidCall, "quillo",
                "'" + arg + "' is no option: " +
                    (file.ends_with(".vbp") || file.ends_with(".vbg")
                         ? "open a project with --project " + arg
                         : "open a project with --project FILE, run a script with --script FILE"));
    } else {
      vb::Raise(vb::errInvalidCall, "quillo", "unknown option '" + arg + "'");
    }
  }
  // Checked after the walk, so the order of the two does not matter. An empty --out value counts
  // as no --out, here as in Run.
  if (options.save && !options.outFolder.empty())
    vb::Raise(vb::errInvalidCall, "quillo", "--save and --out exclude each other");
  return options;
}

}  // namespace cli
