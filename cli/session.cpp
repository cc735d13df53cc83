#include "cli/session.h"

#include <unistd.h>

#include <filesystem>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "addin/commands/addin_classes.h"
#include "addin/model/model_text.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "cli/bar_states.h"
#include "cli/command_words.h"
#include "cli/counted.h"
#include "cli/ide_snapshot.h"
#include "cli/model_summary.h"
#include "cli/options.h"
#include "cli/shown_path.h"
#include "cli/terminal_text.h"
#include "cli/typed_path.h"
#include "platform/com/database_host.h"
#include "platform/ide/addins.h"
#include "platform/ide/bars_view.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/copy_plan.h"
#include "platform/ide/designer_view.h"
#include "platform/ide/module_file.h"
#include "platform/ide/project.h"
#include "platform/ide/project_io.h"
#include "platform/ide/project_paths.h"
#include "platform/ide/stopped_saves.h"
#include "platform/ide/vbe.h"
#include "platform/ide/windows.h"
#include "platform/ui/action.h"
#include "platform/ui/describe.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/keys.h"
#include "platform/ui/treeview.h"
#include "platform/ui/user.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/clipboard.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/process_end.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const Command& command, const std::string& why) {
  vb::Raise(vb::errInvalidCall, "quillo", why);
}

int32_t Number(const Command& command, const std::string& text) {
  if (!vb::IsNumeric(text)) Fail(command, "'" + text + "' is not a number");
  return vb::CLng(text);
}

// Virtual time a tick may cover: an hour is 7200 turns of the add-in's watcher.
constexpr int32_t kMaxTick = 3600000;

// A project's or component's file as the person knows it (UTF-8, for the terminal): its Linux path, or
// its name when it was never saved.
std::string ShownFile(const std::string& windows, const std::string& name) {
  return windows.empty() ? vb::ToUtf8(name) + " (never saved)" : LinuxPathOf(windows);
}

}  // namespace

Session::Session(CommandSource& source, std::ostream& out, std::ostream& err)
    : source_(source), out_(out), err_(err), vbe_(ide::VBE::Create()) {
  user_ = std::make_shared<ScriptUser>(
      source, [this](const Command& command) { Execute(command); }, out);
  user_->OnMistake([this](const Command& command, const std::string& why) { Report(command, why); });
  ui::SetUser(user_);
  // The IDE's dialogs that are not drawn here are shown by what they would be.
  vbe_->OnDialogAsked(
      [this](const std::string& caption) { out_ << "[ide] dialog " << vb::ToUtf8(caption) << '\n'; });
  // What an open or a save found of an earlier save in the folders, and did about it.
  // Each is one line: the names in it are found in the folder, and may hold a line break.
  ide::OnSaveNotice(
      [this](const std::string& text) { err_ << "quillo: " << ui::OnOneLine(ShownMessage(text)) << '\n'; });
  // The add-in as it is registered with the IDE; `connect` connects it.
  addIn_ = addin::RegisterWith(*vbe_);
  // What the add-in traps goes to its own error log, as in the IDE, and is shown as it happens.
  addinSink_ = vb::SetErrorSink([this](const vb::Error& error, int32_t line, const std::string& source,
                                       const std::string& module, const std::string& procedure) {
    // A question the script left unanswered, or its stop at a mistake, is the script's doing, said once
    // as a command's: the add-in's handler only passed it on, and has nothing to report of it.
    if (user_->Raised(error)) return;
    ++logReports_;
    err_ << "quillo: the add-in reported error " << error.Number() << " in "
         << vb::ToUtf8(source + module + procedure);
    if (line > 0) err_ << " line " << line;
    err_ << ": " << vb::ToUtf8(ui::ShownText(error.Description())) << '\n';
    addinSink_(error, line, source, module, procedure);
  });
}

namespace {
bool leaveIdeToExit = false;
}  // namespace

void LeaveIdeToExit() {
  leaveIdeToExit = true;
}

Session::~Session() {
  if (leaveIdeToExit) win::ProcessEnding();
  // The IDE closes: a connected add-in hears it before anything goes.
  vb::TryCall([&] { vbe_->Addins()->Shutdown(); });
  HostApplication.reset();
  ide::OnSaveNotice(nullptr);
  vb::SetErrorSink(addinSink_);
  ui::SetUser(nullptr);
  if (leaveIdeToExit) win::Release(vbe_);
}

const std::map<std::string, Session::Handler>& Session::Table() {
  static const std::map<std::string, Handler> table = {
#define QUILLO_SCRIPT_COMMAND(name, member, least, most, step, usage, what) {name, &Session::member},
#include "cli/script_commands.def"
  };
  return table;
}

void Session::Execute(const Command& command) {
  auto it = Table().find(command.name);
  if (it == Table().end()) Fail(command, UnknownCommand(command.name));
  CheckWords(command);
  (this->*(it->second))(command);
}

Outcome Session::Attempt(const Command& command) {
  last_ = command;
  return Carry(
      command, [&] { Execute(command); }, command.name != "answer");
}

bool Session::LetTimePass(int64_t ms) {
  if (!user_->Waiting().empty()) return false;
  const int reports = reports_ + logReports_;
  // Answers typed ahead are for the next command.
  user_->ShowDialogsOpening(true);
  Outcome outcome = Carry(
      last_, [&] { ui::EventLoop::Advance(ms); }, false);
  user_->ShowDialogsOpening(false);
  if (!outcome.why.empty()) Report(outcome);
  if (reports_ + logReports_ > reports) lastFailed_ = true;
  return true;
}

Outcome Session::Carry(const Command& command, const std::function<void()>& body, bool answersEnd) {
  user_->ClearFailure();
  Outcome outcome{{}, command};
  std::string& why = outcome.why;
  IdeSnapshot before(*vbe_, user_->Asked());
  try {
    body();
  } catch (...) {
    // The script's own is said below, or was as its mistake.
    const vb::Error error = vb::CurrentError(std::current_exception());
    if (!user_->Raised(error)) why = error.Description();
  }
  // A file the command put into a project would otherwise go unnoticed until the project is saved.
  for (const auto& line : IdeSnapshot(*vbe_, user_->Asked()).Added(before)) out_ << line << '\n';
  if (answersEnd) user_->EndStanding();
  // The add-in may have trapped the error of an unanswered question; it still fails the command that
  // raised it.
  if (why.empty() && user_->Failure()) {
    why = user_->Failure()->Description();
    if (user_->Blamed()) outcome.blamed = *user_->Blamed();
  }
  if (answersEnd)
    if (auto left = user_->DropAnswers()) Report(*left, "no question took this answer");
  return outcome;
}

void Session::Report(const Command& command, const std::string& why) {
  // A file the person named to open is named as typed.
  err_ << "quillo: " << ui::OnOneLine(Where(command) + command.text) << ": "
       << (command.name == "open" && !command.typed.empty() ? ShownMessage(why, command.typed[0])
                                                            : ShownMessage(why))
       << '\n';
  failed_ = lastFailed_ = true;
  ++reports_;
}

bool Session::RunAll(bool keepGoing, bool keepAnswers) {
  // An `exit` typed in a dialog closed it, and runs next.
  for (std::optional<Command> command; (command = user_->TakeLeaving()) || (command = source_.Next());) {
    int reports = reports_ + logReports_;
    if (Outcome outcome = Attempt(*command); !outcome.why.empty()) Report(outcome);
    SaveOutcomeSaid();
    lastFailed_ = reports_ + logReports_ > reports;
    if (failed_ && !keepGoing) return false;
    // The input may have ended while a question waited (Ctrl-D at an open dialog): no prompt follows.
    if (left_ || source_.Ended()) break;
  }
  if (!keepAnswers)
    if (auto left = user_->DropAnswers()) Report(*left, "no question took this answer");
  return !failed_;
}

std::shared_ptr<ide::VBProject> Session::Project(const std::string& name) const {
  auto projects = vbe_->VBProjects();
  for (const auto& project : *projects)
    if (vb::TextEquals(project->Name(), name)) return project;
  vb::Raise(vb::errSubscript, "quillo", "no open project is named '" + name + "'");
}

// "Component" in the active project, or "Project.Component".
std::shared_ptr<ide::VBComponent> Session::Component(const std::string& name) const {
  auto dot = name.find('.');
  auto project = dot == std::string::npos ? vbe_->ActiveVBProject() : Project(name.substr(0, dot));
  if (!project) vb::Raise(vb::errObjectNotSet, "quillo", "no project is open");
  std::string component = dot == std::string::npos ? name : name.substr(dot + 1);
  auto found = project->VBComponents()->Find(component);
  if (!found)
    vb::Raise(vb::errSubscript, "quillo",
              "project " + project->Name() + " has no component '" + component + "'");
  return found;
}

void Session::Open(const Command& command) {
  const std::string path = TypedPath(command.typed[0]);
  if (IsFolder(path))
    Fail(command, "'" + command.args[0] + "' is a folder, not a project file (.vbp or .vbg)");
  auto project = vbe_->VBProjects()->AddFromFile(path);
  out_ << "opened " << vb::ToUtf8(project->Name()) << " ("
       << Counted(project->VBComponents()->Count(), "component") << ")\n";
}

void Session::Close(const Command& command) {
  if (!command.args.empty()) {
    vbe_->VBProjects()->Remove(Project(command.args[0]));
    return;
  }
  auto window = window_.lock();
  if (!window)
    Fail(command, "nothing to close: no dialog is open and no window is chosen with window (" +
                      UsageOf("close") + ")");
  // A tool window's close box hides it; a form's unloads the form.
  for (const auto& w : vbe_->Windows()->List())
    if (auto tool = std::dynamic_pointer_cast<ide::ToolWindow>(w); tool && tool->Form() == window.get()) {
      out_ << "  window \"" << vb::ToUtf8(ui::OnOneLine(windowCaption_)) << "\": close\n";
      tool->Close();
      window_.reset();
      return;
    }
  Act(command);
  window_.reset();
}

void Session::Select(const Command& command) {
  vbe_->SelectComponent(Component(command.args[0]));
}

void Session::Code(const Command& command) {
  auto component = Component(command.args[0]);
  vbe_->SelectComponent(component);
  component->CodeModule()->CodePane()->Show();
}

void Session::Caret(const Command& command) {
  auto pane = vbe_->ActiveCodePane();
  if (!pane) Fail(command, "no code window is open (use: code COMPONENT)");
  int32_t line = Number(command, command.args[0]), column = Number(command, command.args[1]);
  int32_t endLine = line, endColumn = column;
  if (command.args.size() == 4) {
    endLine = Number(command, command.args[2]);
    endColumn = Number(command, command.args[3]);
  }
  pane->SetSelection(line, column, endLine, endColumn);
}

void Session::Answer(const Command& command) {
  user_->Queue(command);
}

void Session::Tick(const Command& command) {
  int32_t ms = command.args.empty() ? 500 : Number(command, command.args[0]);
  if (ms < 0 || ms > kMaxTick) Fail(command, "tick takes 0 to " + std::to_string(kMaxTick) + " milliseconds");
  const BarStates before(*vbe_->CommandBars());
  ui::EventLoop::Advance(ms);
  out_ << ms << " ms later\n";
  // What the watcher made of the caret's new place.
  for (const auto& line : BarStates(*vbe_->CommandBars()).Changes(before)) out_ << "  " << line << '\n';
}

void Session::Print(const Command& command) {
  const std::string& what = vb::LCase(command.args[0]);
  if (what == "code") {
    auto module = Component(command.args[1])->CodeModule();
    std::string text;
    if (command.args.size() < 3) {
      if (int32_t count = module->CountOfLines()) text = module->Lines(1, count);
    } else if (vb::TextEquals(command.args[2], "(Declarations)")) {
      if (int32_t count = module->CountOfDeclarationLines()) text = module->Lines(1, count);
    } else {
      // A property shows each of its procedures, as the IDE's procedure list leads to them.
      for (auto kind : {ide::vbext_pk_Proc, ide::vbext_pk_Get, ide::vbext_pk_Let, ide::vbext_pk_Set}) {
        int32_t start = 0, count = 0;
        vb::TryCall([&] {
          start = module->ProcStartLine(command.args[2], kind);
          count = module->ProcCountLines(command.args[2], kind);
        });
        if (count) text += (text.empty() ? "" : "\r\n") + module->Lines(start, count);
      }
      if (text.empty()) Fail(command, command.args[1] + " has no procedure '" + command.args[2] + "'");
    }
    out_ << ForTerminal(text) << '\n';
  } else if (what == "caret") {
    auto pane = vbe_->ActiveCodePane();
    if (!pane) Fail(command, "no code window is open (use: code COMPONENT)");
    int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
    pane->GetSelection(line, column, endLine, endColumn);
    auto module = pane->CodeModule();
    const std::string in = module ? " of " + vb::ToUtf8(module->Name()) : "";
    if (line == endLine && column == endColumn) {
      out_ << "caret at line " << line << ", column " << column << in << '\n';
      // The line it stands on, as the code window shows it.
      if (module && line >= 1 && line <= module->CountOfLines())
        out_ << "  | " << ForTerminal(module->Lines(line, 1)) << '\n';
    } else {
      out_ << "selection from line " << line << ", column " << column << " to line " << endLine << ", column "
           << endColumn << in << '\n';
    }
  } else if (what == "designer") {
    auto designer = Component(command.args[1])->Designer();
    if (!designer) Fail(command, "'" + command.args[1] + "' has no form designer");
    out_ << vb::ToUtf8(ide::Describe(*designer));
  } else if (what == "bars") {
    out_ << vb::ToUtf8(ide::Describe(*vbe_->CommandBars()));
  } else if (what == "windows") {
    out_ << vb::ToUtf8(ide::Describe(*vbe_->Windows()));
  } else if (what == "log") {
    std::string text = vbe_->Windows()->Immediate()->Text();
    out_ << (text.empty() ? std::string("the Immediate window is empty") : ForTerminal(text)) << '\n';
  } else if (what == "model") {
    if (command.args.size() > 1 && !vb::TextEquals(command.args[1], "summary"))
      Fail(command, UsageOf("print model"));
    if (command.args.size() > 1)
      out_ << ModelSummary();
    else if (!ProjectProcs)
      out_ << kNoModelYet << '\n';
    else
      out_ << ForTerminal(basGlobal::ModelText());
  } else if (what == "dialog") {
    std::string waiting = user_->Waiting();
    if (waiting.empty())
      if (auto window = window_.lock()) waiting = ui::Describe(*window);
    // The views end their last line themselves.
    out_ << (waiting.empty() ? std::string("no dialog is open\n") : ForTerminal(waiting));
  } else if (what == "window") {
    out_ << ForTerminal(ui::Describe(*WindowForm(command.args[1])));
  } else if (what == "clipboard") {
    out_ << ForTerminal(win::clipboard::GetText()) << '\n';
  } else if (what == "help") {
    for (const auto& word : vbe_->HelpAsked()) out_ << "help asked for \"" << vb::ToUtf8(word) << "\"\n";
  } else if (what == "projects") {
    PrintProjects();
  } else {
    Fail(command, UnknownForm("print", command.args[0]));
  }
}

void Session::PrintProjects() {
  auto projects = vbe_->VBProjects();
  if (projects->Count() == 0) out_ << "no project is open\n";
  // Files by their Linux path: the one the person typed.
  auto file = [](const std::string& windows) {
    return windows.empty() ? std::string("(never saved)") : LinuxPathOf(windows);
  };
  for (const auto& project : *projects) {
    out_ << vb::ToUtf8(project->Name()) << "  " << file(project->FileName()) << '\n';
    for (const auto& component : *project->VBComponents())
      out_ << "  " << vb::ToUtf8(component->Name()) << "  " << file(component->FileNames(1)) << '\n';
  }
}

void Session::Help(const Command&) {
  out_ << CommandHelp();
}

void Session::Interactive(bool askBeforeLeaving) {
  askBeforeLeaving_ = askBeforeLeaving;
  user_->PersonAnswers();
}

std::vector<std::string> Session::UnsavedFiles() const {
  std::vector<std::string> files;
  for (const auto& project : *vbe_->VBProjects()) {
    for (const auto& component : *project->VBComponents())
      if (component->IsDirty()) files.push_back(ShownFile(component->FileNames(1), component->Name()));
    if (project->OwnFileIsDirty()) files.push_back(ShownFile(project->FileName(), project->Name() + ".vbp"));
  }
  return files;
}

void Session::Leave(const Command&) {
  const auto files = askBeforeLeaving_ ? UnsavedFiles() : std::vector<std::string>();
  if (!files.empty()) {
    out_ << "changes not saved:\n";
    for (const auto& file : files) out_ << "  " << file << '\n';
    int32_t answer = ui::vbNo;
    try {
      answer = ui::MsgBox("Leave without saving these changes?",
                          ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, "quillo");
    } catch (...) {
      // No answer can come any more: the session ends, and the question fails it.
      left_ = source_.Ended();
      throw;
    }
    if (answer != ui::vbYes) return;
  }
  left_ = true;
}

void Session::ConnectAddin(const Command& command) {
  int32_t mode = command.args.empty() ? ide::vbext_cm_Startup : Number(command, command.args[0]);
  if (mode < 0 || mode > 3) Fail(command, "connect modes are 0 to 3");
  if (addIn_->Connect()) Fail(command, "the add-in is connected already");
  vbe_->Addins()->Connect(addIn_, static_cast<ide::vbext_ConnectMode>(mode));
  vbe_->Options().indexCodeAhead = true;  // its model asks about every procedure of what opens next
  // Loaded while the IDE starts: the IDE then finishes starting.
  if (mode == ide::vbext_cm_Startup || mode == ide::vbext_cm_CommandLine) vbe_->Addins()->StartupComplete();
  out_ << "connected the add-in\n";
}

void Session::Disconnect(const Command& command) {
  if (!addIn_->Connect()) Fail(command, "the add-in is not connected");
  vbe_->Addins()->Disconnect(addIn_);
  out_ << "disconnected the add-in\n";
}

// The add-in as it runs inside a host database application, over a database file of this machine.
void Session::Host(const Command& command) {
  if (command.args.size() == 1 && vb::LCase(command.args[0]) == "none") {
    HostApplication.reset();
    out_ << "no host database\n";
    return;
  }
  const std::string kind = command.args.size() > 1 ? vb::LCase(command.args[1]) : "dao";
  if (kind != "dao" && kind != "ado") Fail(command, "a host database is reached through dao or ado");
  const std::string path = TypedPath(command.typed[0]);
  // Messages name the file as the person typed it, not by its emulated Windows path.
  const std::string& typed = command.args[0];
  if (IsFolder(path)) Fail(command, "'" + typed + "' is a folder, not a database file");
  auto [opened, error] = vb::TryCall([&] {
    HostApplication = std::make_shared<com::DatabaseHost>(path, kind == "ado" ? com::acADP : com::acMDB);
  });
  if (!opened) Fail(command, vb::Replace(error.Description(), "'" + path + "'", "'" + typed + "'"));
  out_ << "host database " << ui::OnOneLine(command.typed[0]) << " (" << kind << ")\n";
}

void Session::Mode(const Command& command) {
  std::string mode = vb::LCase(command.args[0]);
  if (mode != "run" && mode != "design") Fail(command, "the IDE's modes are run and design");
  vbe_->SetRunning(mode == "run");
}

void Session::Click(const Command& command) {
  auto control = ide::Clickable(*vbe_->CommandBars(), command.args);
  // Said before the click runs: what the command asks and shows follows it.
  out_ << "clicked " << ui::OnOneLine(command.text.substr(command.text.find_first_of(" \t") + 1)) << '\n';
  IdeSnapshot before(*vbe_, user_->Asked());
  ide::Click(*vbe_->CommandBars(), control);
  if (IdeSnapshot(*vbe_, user_->Asked()).SameAs(before)) out_ << "nothing changed\n";
}

void Session::Save(const Command& command) {
  if (vbe_->VBProjects()->Count() == 0) Fail(command, "no project is open: nothing to save");
  std::vector<std::shared_ptr<ide::VBProject>> projects;
  if (!command.args.empty())
    projects.push_back(Project(command.args[0]));
  else
    for (const auto& project : *vbe_->VBProjects()) projects.push_back(project);
  SaveInPlace(projects);
  savedBy_ = command.origin;
}

void Session::SaveInPlace(const std::vector<std::shared_ptr<ide::VBProject>>& projects) {
  // Every project is checked before any is written.
  std::vector<std::string> created;
  for (const auto& project : projects) {
    project->CheckUnchangedOnDisk();
    if (!project->FileName().empty())
      for (const auto& component : *project->VBComponents())
        if (component->Type() != ide::vbext_ct_Document && component->FileNames(1).empty())
          created.push_back(ide::NewComponentFile(ide::FolderOf(project->FileName()), *component));
  }
  ConfirmReplacing(created);
  // A signal to end that came while the files were written ends the program once what was saved, or
  // why nothing was, has been said.
  keptSignals_.emplace();
  std::unordered_set<std::string> written;
  for (const auto& file : ide::SaveTogether(projects, [](ide::VBProject& project) { project.Save(); }))
    written.insert(vb::LCase(file));
  for (const auto& project : projects) {
    // Each by its path from the project's folder, as the .vbp lists it.
    std::vector<std::string> names;
    auto note = [&](const std::string& file) {
      if (!written.count(vb::LCase(file))) return;
      std::string name = ide::RelativePath(project->Folder(), file);
      names.push_back(name.size() > 1 && name[1] == ':' ? LinuxPathOf(name)
                                                        : vb::ToUtf8(vb::Replace(name, "\\", "/")));
    };
    for (const auto& component : *project->VBComponents())
      for (int16_t i = 1; i <= component->FileCount(); ++i)
        if (!component->FileNames(i).empty()) note(component->FileNames(i));
    note(project->FileName());
    out_ << "saved " << vb::ToUtf8(project->Name()) << ": ";
    if (names.empty()) out_ << "no file had changed, none written";
    constexpr size_t kNamed = 10;
    for (size_t i = 0; i < names.size() && i < kNamed; ++i)
      out_ << (i == 0 ? "wrote " : i + 1 == names.size() ? " and " : ", ") << names[i];
    if (names.size() > kNamed) out_ << " and " << names.size() - kNamed << " more";
    out_ << '\n';
  }
  out_ << std::flush;
}

void Session::SaveAs(const Command& command) {
  if (vbe_->VBProjects()->Count() == 0) Fail(command, "no project is open: nothing to save");
  SaveAll(command.typed[0]);
  savedBy_ = command.origin;
}

namespace {

// The files a save is about to write, by whether one is there now: each there is asked about once.
struct Targets {
  std::vector<std::string> existing;  // Linux paths
  std::vector<std::string> missing;   // Windows paths, as given
  std::set<std::string> seen;

  void Add(const std::string& file, const std::string& native, bool there) {
    if (!there)
      missing.push_back(file);
    else if (seen.insert(native).second)
      existing.push_back(native);
  }
};

}  // namespace

void Session::CheckCopyTargets(const std::string& folder, const std::vector<std::string>& files) {
  Targets targets;
  {
    win::FolderListingScope listings;
    // A folder not there yet holds none of them; each is looked for again under the save's lock.
    const bool folderThere = win::EntryExists(folder);
    for (const auto& file : files) {
      if (!folderThere) {
        targets.Add(file, {}, false);
        continue;
      }
      // Each name below the folder, found as the write finds it: a name there in other letter case is
      // the same name. A link would take the write elsewhere, and a file where a folder must be (or the
      // other way round) would stop the copy half written.
      std::string at = folder, native;
      bool there = true;
      for (const auto& name : vb::Split(file.substr(folder.size() + 1), "\\")) {
        at += "\\" + name;
        native = win::LinuxPath(at);
        std::error_code error;
        const fs::file_status status = fs::symlink_status(native, error);
        if (fs::is_symlink(status))
          vb::Raise(vb::errPathFileAccess, "quillo",
                    vb::FromUtf8(ui::OnOneLine(native)) +
                        " is a symbolic link, and nothing is written through one: nothing saved");
        there = fs::exists(status);
        if (!there) break;
        if (fs::is_directory(status) != (at.size() != file.size()))
          vb::Raise(vb::errPathFileAccess, "quillo",
                    vb::FromUtf8(ui::OnOneLine(native)) +
                        (at.size() == file.size() ? " is a folder" : " is not a folder") + ": nothing saved");
      }
      targets.Add(file, native, there);
    }
  }
  ConfirmReplacing(targets.existing, targets.missing);
}

void Session::ConfirmReplacing(const std::vector<std::string>& files) {
  Targets targets;
  {
    win::FolderListingScope listings;
    for (const auto& file : files) {
      const std::string native = win::LinuxPath(file);
      std::error_code error;
      targets.Add(file, native, fs::exists(fs::symlink_status(native, error)));
    }
  }
  ConfirmReplacing(targets.existing, targets.missing);
}

void Session::ConfirmReplacing(const std::vector<std::string>& existing,
                               const std::vector<std::string>& missing) {
  for (const auto& file : existing) {
    const std::string shown = vb::FromUtf8(ui::OnOneLine(file));
    if (ui::MsgBox(shown + " already exists. Do you want to replace it?",
                   ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, "Confirm Save As") != ui::vbYes)
      vb::Raise(vb::errPathFileAccess, "quillo",
                shown + " already exists and is not replaced: nothing saved");
  }
  // An answer no question took was meant for something else: the save is not what the script expects.
  if (auto left = user_->DropAnswers()) {
    Report(*left, "no question took this answer");
    vb::Raise(vb::errInvalidCall, "quillo", "nothing saved: an answer was left over");
  }
  // Another program may make one of them while the person answers: the save then replaces none.
  for (const auto& file : missing) ide::ExpectNoFile(file);
}

std::shared_ptr<ui::Form> Session::WindowForm(const std::string& caption) const {
  for (const auto& w : vbe_->Windows()->List())
    if (auto tool = std::dynamic_pointer_cast<ide::ToolWindow>(w);
        tool && vb::TextEquals(w->Caption(), caption)) {
      ui::UserDocument* document = tool->Form();
      if (document == nullptr)
        vb::Raise(vb::errInvalidCall, "quillo", "the tool window '" + caption + "' shows nothing to act on");
      if (!w->Visible())
        vb::Raise(vb::errInvalidCall, "quillo", "the tool window '" + caption + "' is hidden");
      return document->shared_from_this();
    }
  for (ui::Form* form : ui::Forms())
    if (form->WindowVisible() && !form->ShownModal() && vb::TextEquals(form->WindowText(), caption))
      if (auto shared = form->weak_from_this().lock()) return shared;
  vb::Raise(vb::errInvalidCall, "quillo",
            "no tool window or open form is captioned '" + caption + "' (print windows lists them)");
}

void Session::ChooseWindow(const Command& command) {
  if (command.args.empty()) {
    window_.reset();
    return;
  }
  window_ = WindowForm(command.args[0]);
  windowCaption_ = command.args[0];
}

void Session::Act(const Command& command) {
  auto action = ActionOf(command);
  auto window = window_.lock();
  // Keys typed into a code window go into its module's file.
  auto pane = window ? nullptr : vbe_->ActiveCodePane();
  auto module = pane && pane->Window().get() == ui::Desktop::Focused() ? pane->CodeModule() : nullptr;
  auto component = module ? module->Parent() : nullptr;
  user_->TellUnspelled(command, component ? ShownFile(component->FileNames(1), component->Name()) : "");
  if (window && !window->WindowVisible()) {
    window_.reset();
    Fail(command, "the window chosen with 'window' is no longer shown");
  }
  if (window) {
    // Said as a dialog's steps are, before what they set off.
    out_ << "  window \"" << vb::ToUtf8(ui::OnOneLine(windowCaption_))
         << "\": " << vb::ToUtf8(ui::OnOneLine(action->Describe())) << '\n';
    const size_t asked = user_->Asked();
    ui::Perform(*window, *action);
    // A tree pops its menu up over the node selected, which a right-click does not change.
    if (action->kind == ui::DialogAction::RightClick && user_->Asked() == asked)
      if (auto* tree = dynamic_cast<ui::TreeView*>(window->Controls().Find(action->control));
          tree && !tree->SelectedItem())
        out_ << "no node selected: no pop-up\n";
    return;
  }
  if (action->kind == ui::DialogAction::Keys) {
    ui::TypeKeys(ui::ParseKeys(action->value), true);
    return;
  }
  Fail(command, "'" + command.name +
                    "' acts in an open dialog or in the window chosen with 'window', and none is open");
}

void Session::SaveAll(const std::string& folder) {
  std::vector<std::shared_ptr<ide::VBProject>> projects;
  for (const auto& project : *vbe_->VBProjects()) projects.push_back(project);
  if (projects.empty()) return;
  ide::CopyPlan plan(std::move(projects), folder);
  CheckCopyTargets(plan.Folder(), plan.Files());
  keptSignals_.emplace();
  plan.Write();
  out_ << "saved a copy under " << ui::OnOneLine(folder) << std::endl;
}

}  // namespace cli
