#include "cli/host.h"

#include <cstdlib>
#include <filesystem>

#include "platform/ide/references.h"
#include "platform/ui/beep.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/app.h"
#include "platform/win/resources.h"
#include "platform/win/shell.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

std::string DefaultAddinFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path base = data && *data ? fs::path(data) : fs::path(home && *home ? home : "/tmp") / ".local" / "share";
  return (base / "quillo" / "addin").string();
}

}  // namespace

std::string ExamplesFolder() { return (fs::path(QUILLO_SOURCE_DIR) / "examples").string(); }

std::string PrepareHost(const HostOptions& options, std::ostream& log) {
  std::string folder = options.addinFolder;
  if (folder.empty()) {
    folder = DefaultAddinFolder();
    fs::path source = fs::path(ExamplesFolder()) / "addin";
    if (!fs::exists(folder)) {
      fs::create_directories(folder);
      if (fs::exists(source)) fs::copy(source, folder, fs::copy_options::recursive);
      log << "created the add-in folder " << folder << '\n';
    } else if (fs::exists(source)) {
      // Default files that came with a newer add-in; what the person has is never overwritten.
      fs::copy(source, folder, fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
  } else if (!fs::is_directory(folder)) {
    vb::Raise(vb::errPathNotFound, "quillo", "add-in folder not found: " + folder);
  }
  folder = fs::absolute(folder).lexically_normal().string();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  win::App::SetLinuxPath(folder);
  win::SetResourceFolder((fs::path(QUILLO_SOURCE_DIR) / "addin" / "resources").string());
  // The machine's registered type libraries are the descriptions the type-library reader loads.
  ide::SetReferenceResolver(ide::DescribedLibrary);
  // Nothing is opened for real: what the add-in asks the shell to open is shown to the person.
  win::shell::SetHandler([&log](const win::ShellRequest& request) {
    log << "[shell] " << (request.operation.empty() ? "open" : request.operation) << " " << vb::ToUtf8(request.file);
    if (!request.parameters.empty()) log << " " << vb::ToUtf8(request.parameters);
    log << '\n';
    return win::shell::kOpened;
  });
  // The speaker is heard in the output.
  ui::SetBeepListener([&log] { log << "[beep]\n"; });
  return folder;
}

}  // namespace cli
