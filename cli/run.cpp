#include "cli/run.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "cli/diff.h"
#include "cli/host.h"
#include "cli/interrupts.h"
#include "cli/line_editor.h"
#include "cli/session.h"
#include "cli/shown_path.h"
#include "cli/terminal_text.h"
#include "platform/ide/project.h"
#include "platform/ide/project_io.h"
#include "platform/ide/vbe.h"
#include "platform/ui/describe.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/userfolders.h"
#include "platform/win/wholefile.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ReadScript(const std::string& file) {
  try {
    return win::ReadLinuxFile(file, ide::kMaxProjectFileBytes);
  } catch (const vb::Error& e) {
    vb::Raise(e.Number(), "quillo", "script " + vb::FromUtf8(file) + ": " + e.Description());
  }
}

}  // namespace

int Run(const Options& options, std::istream& in, std::ostream& terminalOut, std::ostream& terminalErr) {
  // Everything said below may quote a file.
  TerminalStream out(terminalOut), err(terminalErr);
  // A write past the file-size limit then fails as any failed write does, naming its file, instead
  // of ending the program.
  signal(SIGXFSZ, SIG_IGN);
  if (!PrepareHost({options.addinFolder}, out, err)) return kSetupFailed;
  ListSource list;
  try {
    if (!options.script.empty()) {
      // Checked as a project's members are: a folder, a device or a FIFO is no script.
      list.AddScript(ReadScript(options.script), options.script);
    }
    for (size_t i = 0; i < options.lines.size(); ++i)
      list.AddLine(options.lines[i], "-e " + std::to_string(i + 1));
    if (options.narrate) list.NarrateTo(out);
  } catch (...) {
    err << "quillo: " << ShownCurrentError() << '\n';
    return kBadCommandLine;
  }
  std::unique_ptr<CommandSource> source;
  InteractiveSource* interactive = nullptr;
  const bool shell = options.command == "shell";
  if (shell) {
    out << "quillo " << QUILLO_VERSION << " shell: type help for the commands, exit to leave"
        << (LineEditing() ? "" : " (line editing is not built in)") << '\n';
    // The script and -e options are run first, as if typed.
    auto typed = std::make_unique<InteractiveSource>(in, out, &in == &std::cin && isatty(STDIN_FILENO),
                                                     std::move(list));
    interactive = typed.get();
    source = std::move(typed);
  } else {
    source = std::make_unique<ListSource>(std::move(list));
  }

  Session session(*source, out, err);
  if (interactive) interactive->WhileWaiting([&session](int64_t ms) { return session.LetTimePass(ms); });
  // Without the add-in nothing asks about every procedure at once: each module is indexed when asked.
  session.Ide()->Options().indexCodeAhead = options.connect;
  for (const auto& project : options.projects) {
    Command open = MakeCommand("--project", "open", {project});
    const std::string why = session.Attempt(open).why;
    if (!why.empty()) {
      // The readers name the file that failed; the path is said here only when they could not.
      if (why.find(vb::FromUtf8(fs::path(project).filename().string())) != std::string::npos)
        err << "quillo: --project: " << ShownMessage(why, project) << '\n';
      else
        session.Report(open, why);
      return kSetupFailed;
    }
  }
  if (options.connect) {
    Command connect = MakeCommand("connecting the add-in", "connect", {});
    if (Outcome outcome = session.Attempt(connect); !outcome.why.empty()) {
      session.Report(outcome);
      if (session.User().Failure())
        err << "quillo: the add-in asked this while it connected: answer it before any other command (a "
               "message box: quillo run -e \"answer OK\" ..., or the script's first line; a dialog: its set "
               "and press), or start with --no-connect\n";
      return kCommandFailed;
    }
  }
  bool ok = true;
  if (shell) {
    session.Interactive(!options.save && options.outFolder.empty());
    std::optional<CatchInterrupts> interrupts;
    if (&in == &std::cin) interrupts.emplace();
    // The end of input (Ctrl-D) leaves as `exit` does; the person may still choose to stay.
    Command end = MakeCommand("end of input", "exit", {});
    while (!session.Left()) {
      session.RunAll(true);
      if (!session.Left())
        if (Outcome outcome = session.Attempt(end); !outcome.why.empty()) session.Report(outcome);
    }
  } else {
    // The save at the end may ask before replacing a file (a file in the copy's folder, one a new
    // component is named after): the script's last answers are for it.
    ok = session.RunAll(false, options.save || !options.outFolder.empty());
  }
  // A script that stopped part-way, or whose add-in reported an error, leaves its work half done: none
  // of it is written.
  if ((!ok || session.Failed()) && !shell && (options.save || !options.outFolder.empty())) {
    const char* why = ok ? "the add-in reported an error" : "the script stopped at a failed command";
    // What a save command of the script wrote stays written: only the end's save is left out.
    if (session.SavedBy().empty())
      err << "quillo: nothing saved: " << why << '\n';
    else
      err << "quillo: " << (options.save ? "--save" : "--out") << " left out: " << why
          << "; what the save at " << ui::OnOneLine(session.SavedBy()) << " wrote stays\n";
    return kCommandFailed;
  }
  Command save =
      options.save ? MakeCommand("--save", "save", {}) : MakeCommand("--out", "saveas", {options.outFolder});
  try {
    if (options.save) {
      std::vector<std::shared_ptr<ide::VBProject>> projects;
      for (const auto& project : *session.Ide()->VBProjects()) projects.push_back(project);
      session.SaveInPlace(projects);
    } else if (!options.outFolder.empty()) {
      session.SaveAll(options.outFolder);
    }
  } catch (...) {
    session.Report(save, vb::CurrentError(std::current_exception()).Description());
    session.SaveOutcomeSaid();
    return kSetupFailed;
  }
  session.SaveOutcomeSaid();
  // At the prompt a mistake is put right by the next command: the last one tells how the session ended.
  bool failed = shell ? session.LastFailed() : session.Failed();
  return failed ? kCommandFailed : kOk;
}

int Demo(bool keep, std::ostream& out, std::ostream& err) {
  // The demo works on a copy: the repository is never written.
  fs::path examples = ExamplesFolder();
  std::error_code ec;
  const char* tmpdir = std::getenv("TMPDIR");
  fs::path temp = tmpdir && *tmpdir ? fs::path(tmpdir) : fs::path("/tmp");
  std::string pattern = (temp / "quillo-demo-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    err << "quillo: cannot make a temporary folder in " << ui::OnOneLine(temp.string())
        << (tmpdir && *tmpdir ? " (TMPDIR)" : "") << ": "
        << std::error_code(errno, std::generic_category()).message() << '\n';
    return kSetupFailed;
  }
  fs::path work = pattern;
  fs::copy(examples, work, fs::copy_options::recursive, ec);
  if (ec) {
    err << "quillo: cannot copy " << ui::OnOneLine(examples.string()) << " to "
        << ui::OnOneLine(work.string()) << ": " << ec.message() << '\n';
    fs::remove_all(work, ec);
    return kSetupFailed;
  }
  // Its settings and temporary files stay with the copy too: the person's own are never touched.
  win::SetConfigFolder((work / "config").string());
  win::SetTempFolder((work / "temp").string());
  out << "demo: a copy of " << ui::OnOneLine(examples.string()) << " in " << ui::OnOneLine(work.string())
      << ", with its own settings and temporary files\n\n";

  Options options;
  options.command = "run";
  options.addinFolder = (work / "addin").string();
  options.projects.push_back((work / "sample" / "Sample.vbp").string());
  options.script = (work / "demo" / "tour.txt").string();
  options.save = true;
  options.narrate = true;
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
  if (keep) {
    out << "\nthe copy stays in " << ui::OnOneLine(work.string()) << '\n';
  } else {
    fs::remove_all(work, ec);
  }
  return code;
}

}  // namespace cli
