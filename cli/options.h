#pragma once
// The command line of quillo run, shell and demo.
#include <string>
#include <vector>

namespace cli {

struct Options {
  std::string command;  // "run", "shell", "demo"
  std::string addinFolder;
  std::vector<std::string> projects;
  std::string script;
  std::vector<std::string> lines;  // -e
  bool save = false;
  std::string outFolder;
  bool connect = true;
  bool keep = false;     // demo: keep the temporary copy
  bool narrate = false;  // demo: the script's comments are shown as headings
  bool help = false;     // --help after the command: its usage is shown, nothing run
};

// Raises vb::Error with the reason for a command line it cannot take.
Options ParseOptions(const std::vector<std::string>& args);

// The whole usage: the options, then the commands.
std::string Usage();

}  // namespace cli
