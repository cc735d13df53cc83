#include "cli/run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/diff.h"
#include "cli/host.h"
#include "cli/session.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

std::string Why() { return vb::ToUtf8(vb::CurrentError(std::current_exception()).Description()); }

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    PrepareHost({options.addinFolder}, out);
  } catch (...) {
    err << "quillo: " << Why() << '\n';
    return kSetupFailed;
  }
  std::unique_ptr<CommandSource> source;
  if (options.command == "shell") {
    source = std::make_unique<InteractiveSource>(in, out);
  } else {
    auto list = std::make_unique<ListSource>();
    try {
      if (!options.script.empty()) {
        std::ifstream script(options.script, std::ios::binary);
        if (!script) vb::Raise(vb::errFileNotFound, "quillo", "script not found: " + options.script);
        list->AddScript(script, options.script);
      }
      for (size_t i = 0; i < options.lines.size(); ++i)
        list->AddLine(options.lines[i], "-e " + std::to_string(i + 1));
    } catch (...) {
      err << "quillo: " << Why() << '\n';
      return kBadCommandLine;
    }
    source = std::move(list);
  }

  Session session(*source, out);
  for (const auto& project : options.projects) {
    std::string why = session.Attempt(Command{"--project", "open " + project, "open", {vb::FromUtf8(project)}});
    if (!why.empty()) {
      err << "quillo: " << vb::ToUtf8(why) << '\n';
      return kSetupFailed;
    }
  }
  if (options.connect) {
    std::string why = session.Attempt(Command{"--connect", "connect", "connect", {}});
    if (!why.empty()) {
      err << "quillo: connecting the add-in: " << vb::ToUtf8(why) << '\n';
      return kSetupFailed;
    }
  }
  bool ok = session.RunAll(err, options.command == "shell");
  // A script that stopped part-way leaves its work half done: none of it is written.
  if (!ok && options.command != "shell" && (options.save || !options.outFolder.empty())) {
    err << "quillo: nothing saved: the script stopped at a failed command\n";
    return kCommandFailed;
  }
  try {
    if (options.save) {
      for (const auto& project : *session.Ide()->VBProjects()) project->Save();
    } else if (!options.outFolder.empty()) {
      session.SaveAll(options.outFolder);
    }
  } catch (...) {
    err << "quillo: " << Why() << '\n';
    return kSetupFailed;
  }
  return ok ? kOk : kCommandFailed;
}

int Demo(std::ostream& out, std::ostream& err) {
  // The demo works on a copy: the repository is never written.
  std::string pattern = (fs::temp_directory_path() / "quillo-demo-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    err << "quillo: cannot make a temporary folder\n";
    return kSetupFailed;
  }
  fs::path work = pattern, examples = ExamplesFolder();
  fs::copy(examples, work, fs::copy_options::recursive);
  out << "demo: a copy of " << examples.string() << " in " << work.string() << "\n\n";

  Options options;
  options.command = "run";
  options.addinFolder = (work / "addin").string();
  options.projects.push_back((work / "sample" / "Sample.vbp").string());
  options.script = (work / "demo" / "tour.txt").string();
  options.save = true;
  fs::create_directories(options.addinFolder);
  int code = Run(options, std::cin, out, err);

  out << "\nwhat the tour changed in the sample project:\n";
  bool changed = false;
  for (const auto& entry : fs::directory_iterator(examples / "sample")) {
    fs::path copy = work / "sample" / entry.path().filename();
    std::string diff = UnifiedDiff(DiffLines(ReadText(entry.path())), DiffLines(ReadText(copy)),
                                   "sample/" + entry.path().filename().string());
    if (!diff.empty()) {
      out << vb::ToUtf8(diff);
      changed = true;
    }
  }
  if (!changed) out << "(nothing)\n";
  return code;
}

}  // namespace cli
