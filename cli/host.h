#pragma once
// The emulated machine as quillo sets it up for a run: the user's folders, the add-in's folder and its
// resources, and what the shell does with a request to open a file or page.
#include <optional>
#include <ostream>
#include <string>

namespace cli {

struct HostOptions {
  std::string addinFolder;  // Linux path; empty: the per-user folder, made from examples/addin
};

// Returns the add-in folder in use (a Linux path), or nullopt after saying on `err` why there is
// none. A missing --addin folder is refused; the per-user default gets the default files it lacks.
std::optional<std::string> PrepareHost(const HostOptions& options, std::ostream& log, std::ostream& err);

// quillo's own files: share/quillo beside the binary (the build tree) or beside its folder (an
// installed bin/quillo), holding the add-in's resources, the examples and the type-library
// descriptions. "" when neither is there.
std::string DataFolder();

// The examples in the data folder: the sample project, the demo and the default add-in folder.
std::string ExamplesFolder();

// The per-user add-in folder: quillo/addin in the user's data folder.
std::string DefaultAddinFolder();

}  // namespace cli
