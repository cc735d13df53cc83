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
};

// Raises vb::Error with the reason for a command line it cannot take.
Options ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace cli
