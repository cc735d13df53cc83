#pragma once
// The emulated machine as quillo sets it up for a run: the user's folders, the add-in's folder and its
// resources, and what the shell does with a request to open a file or page.
#include <ostream>
#include <string>

namespace cli {

struct HostOptions {
  std::string addinFolder;  // Linux path; empty: the per-user folder, made from examples/addin
};

// Returns the add-in folder in use (a Linux path). A missing --addin folder is an error; the
// per-user default is created on first use.
std::string PrepareHost(const HostOptions& options, std::ostream& log);

// The repository's examples folder (the sample project and the default add-in folder).
std::string ExamplesFolder();

}  // namespace cli
