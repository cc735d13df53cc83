#include "cli/host.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "cli/page_text.h"
#include "cli/shown_path.h"
#include "platform/com/htmlhelp.h"
#include "platform/com/typelib_folder.h"
#include "platform/ide/references.h"
#include "platform/ui/beep.h"
#include "platform/ui/describe.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/app.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/resources.h"
#include "platform/win/shell.h"
#include "platform/win/userfolders.h"
#include "platform/win/wholefile.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

constexpr size_t kPageLines = 6;

bool IsPage(const std::string& file) {
  std::string name = vb::LCase(file);
  return name.ends_with(".htm") || name.ends_with(".html");
}

void Check(const std::error_code& ec) {
  if (ec) vb::Raise(vb::errPathFileAccess, "quillo", ec.message());
}

// Copies the files of `from` that `to` lacks, each written whole and renamed into place, and never
// replaces one that is there: the person may have changed it. Returns how many were added.
int CopyMissing(const fs::path& from, const fs::path& to) {
  int added = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    fs::path target = to / it->path().lexically_relative(from);
    if (it->is_directory()) {
      fs::create_directories(target, ec);
      Check(ec);
    } else if (!fs::exists(target)) {
      win::WriteLinuxFile(target.string(), win::ReadLinuxFile(it->path().string()), target.string());
      ++added;
    }
  }
  Check(ec);
  return added;
}

// A folder made from nothing is filled beside its place and then renamed into it, so that a run that
// stops half-way leaves no folder that looks complete; one that exists gets the files it lacks, as a
// folder of an older version gets the new templates.
void FillAddinFolder(const fs::path& folder, const fs::path& defaults, std::ostream& log) {
  std::error_code ec;
  if (!fs::is_directory(defaults))
    vb::Raise(vb::errPathNotFound, "quillo", "the default add-in files are missing");
  if (fs::is_directory(folder)) {
    if (int added = CopyMissing(defaults, folder))
      log << "added " << added << " default file(s) to the add-in folder " << ui::OnOneLine(folder.string())
          << '\n';
    return;
  }
  fs::create_directories(folder.parent_path(), ec);
  Check(ec);
  std::string temp = (folder.parent_path() / ".addin-XXXXXX").string();
  if (!mkdtemp(temp.data())) Check(std::error_code(errno, std::generic_category()));
  try {
    CopyMissing(defaults, temp);
    fs::rename(temp, folder, ec);
    // Another run started at the same time made it first, whole: that one is used.
    if (ec && fs::is_directory(folder)) {
      fs::remove_all(temp, ec);
      return;
    }
    Check(ec);
  } catch (...) {
    fs::remove_all(temp, ec);
    throw;
  }
  log << "created the add-in folder " << ui::OnOneLine(folder.string()) << '\n';
}

}  // namespace

std::string DataFolder() {
  static const std::string folder = [] {
    std::error_code ec;
    const fs::path binary = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (const fs::path& share : {binary / "share", binary.parent_path() / "share"})
      if (fs::is_directory(share / "quillo" / "resources", ec)) return (share / "quillo").string();
    return std::string();
  }();
  return folder;
}

std::string ExamplesFolder() {
  return (fs::path(DataFolder()) / "examples").string();
}

std::string DefaultAddinFolder() {
  return (fs::path(win::DataFolder()) / "quillo" / "addin").string();
}

std::optional<std::string> PrepareHost(const HostOptions& options, std::ostream& log, std::ostream& err) {
  if (DataFolder().empty()) {
    std::error_code ec;
    err << "quillo: its files (resources, examples, type libraries) are missing: no share/quillo beside "
        << ui::OnOneLine(fs::read_symlink("/proc/self/exe", ec).string()) << " or its folder\n";
    return std::nullopt;
  }
  std::string folder = options.addinFolder;
  fs::path defaults = fs::path(ExamplesFolder()) / "addin";
  auto shown = [&] { return ui::OnOneLine(folder); };
  try {
    if (folder.empty()) {
      folder = DefaultAddinFolder();
      FillAddinFolder(folder, defaults, log);
    } else if (std::error_code error; !fs::is_directory(folder, error)) {
      if (error && error != std::errc::no_such_file_or_directory)
        err << "quillo: the add-in folder " << shown() << ": " << error.message() << '\n';
      else if (fs::exists(folder, error))
        err << "quillo: --addin " << shown() << " is a file: it takes the add-in's folder\n";
      else
        err << "quillo: add-in folder not found: " << shown() << '\n';
      return std::nullopt;
    }
    folder = fs::absolute(folder).lexically_normal().string();
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    win::App::SetLinuxPath(folder);
  } catch (...) {
    err << "quillo: the add-in folder " << shown();
    if (options.addinFolder.empty()) err << " (made from " << ui::OnOneLine(defaults.string()) << ")";
    err << ": " << ShownCurrentError() << '\n';
    return std::nullopt;
  }
  // The settings folder holds the registry, where the add-in keeps its place and tips: without it
  // every setting it reads or writes would fail.
  try {
    const std::string settings = win::ConfigFolder();
    if (access(settings.c_str(), R_OK | W_OK | X_OK) != 0)
      vb::Raise(vb::errPathFileAccess, "quillo", vb::FromUtf8(settings) + ": " + std::strerror(errno));
  } catch (...) {
    err << "quillo: the settings folder " << ShownCurrentError() << '\n';
    return std::nullopt;
  }
  // A damaged registry file is said once; the settings then start from their defaults. One that cannot
  // be read at all (a folder in its place) could not keep a setting either: that stops the start.
  try {
    win::registry::Load();
  } catch (...) {
    if (!win::registry::Usable()) {
      err << "quillo: " << ShownCurrentError() << '\n';
      return std::nullopt;
    }
    err << "quillo: " << ShownCurrentError()
        << "; the settings start from their defaults, and the file is kept as "
        << "registry.reg.damaged when one is saved\n";
  }
  win::SetResourceFolder((fs::path(DataFolder()) / "resources").string());
  // The machine's registered type libraries are the descriptions the type-library reader loads.
  com::SetTypeLibFolder((fs::path(DataFolder()) / "typelibs").string());
  ide::SetReferenceResolver(ide::DescribedLibrary);
  // Nothing is opened for real: what the add-in asks the shell to open is shown to the person.
  win::shell::SetHandler([&log](const win::ShellRequest& request) {
    log << "[shell] " << (request.operation.empty() ? "open" : request.operation) << " "
        << ShownPath(request.file);
    if (!request.parameters.empty()) log << " " << vb::ToUtf8(ui::OnOneLine(request.parameters));
    log << '\n';
    // A page is shown by its first lines of text, as the browser would show them.
    std::string page;
    if (IsPage(request.file) &&
        vb::TryCall([&] { page = win::ReadLinuxFile(win::LinuxPath(request.file)); }).first)
      for (const auto& line : PageText(page, kPageLines)) log << "  | " << vb::ToUtf8(line) << '\n';
    return win::shell::kOpened;
  });
  // The speaker is heard in the output.
  ui::SetBeepListener([&log] { log << "[beep]\n"; });
  com::SetHelpObserver([&log](const com::HtmlHelpCall& call, const std::string& showing) {
    log << "[help] " << vb::ToUtf8(showing) << " of " << ShownPath(call.file)
        << (call.window ? "" : " (no such file)") << '\n';
  });
  return folder;
}

}  // namespace cli
