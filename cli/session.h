#pragma once
// One quillo run: the emulated IDE with its projects, the add-in connected to it, and the commands of
// a script or of a person carried out one by one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/script.h"
#include "cli/script_user.h"
#include "platform/ide/addins.h"
#include "platform/ide/fwd.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"
#include "platform/win/held_signals.h"

namespace cli {

// For a process that ends when its session does: the IDE's projects and the add-in's model are then
// left to the system, which takes a process's memory back at once, instead of being freed object by
// object (a large project's model takes a while). The add-in is disconnected first, as always;
// nothing else is written when they go.
void LeaveIdeToExit();

// Why a command failed ("" when it did not), and the command the failure is reported on: the command
// itself, or the one in a dialog it opened that raised a question the script left unanswered.
struct Outcome {
  std::string why;
  Command blamed;
};

class Session {
 public:
  // Results go to `out`; failures, mistakes and every report of the add-in's error log to `err`.
  Session(CommandSource& source, std::ostream& out, std::ostream& err);
  ~Session();

  // Carries out one command; a failure raises vb::Error with a text that names the reason.
  void Execute(const Command& command);
  // Carries out one command and says why it failed, counting a question the script left unanswered
  // even when the add-in trapped its error. Answers the command left in the queue are reported as a
  // mistake.
  Outcome Attempt(const Command& command);
  // Time passes while the shell's prompt waits: the timers due fire, as in the IDE's own loop. What
  // they ask or fail is the last command's doing, and is reported as its. False while a question or
  // dialog waits: its prompt is no wait of the IDE's.
  bool LetTimePass(int64_t ms);
  // Every command of the source in turn. Returns false at the first failure (after reporting it)
  // unless keepGoing, as a person at the prompt would want. Answers the commands left are reported,
  // unless kept for a last command (the copy that --out writes).
  bool RunAll(bool keepGoing = false, bool keepAnswers = false);
  // "quillo: ORIGIN: TEXT: WHY" on err; the run then fails.
  void Report(const Command& command, const std::string& why);
  void Report(const Outcome& outcome) { Report(outcome.blamed, outcome.why); }
  // A command failed or the add-in wrote to its error log.
  bool Failed() const { return failed_ || logReports_ > 0; }
  // `exit` or `quit` ended the session (RunAll stops there).
  bool Left() const { return left_; }
  // A person types the commands at a prompt: a message or input box waiting for its answer is shown.
  // With `askBeforeLeaving` (nothing saves the projects at the end), leaving with changes not saved
  // names the files and asks first.
  void Interactive(bool askBeforeLeaving);
  // The last command failed, or the add-in wrote to its error log while it ran.
  bool LastFailed() const { return lastFailed_; }

  std::shared_ptr<ide::VBE> Ide() const { return vbe_; }
  ScriptUser& User() { return *user_; }

  // Saves the projects in place as one, and says what each wrote. A component never saved replaces a
  // file of its name only when the person says so.
  void SaveInPlace(const std::vector<std::shared_ptr<ide::VBProject>>& projects);
  // Where the last `save` or `saveas` that wrote came from ("" when none did).
  const std::string& SavedBy() const { return savedBy_; }
  // A signal to end that came while a save wrote is kept until what the save did, written or failed,
  // has been said: then it ends the program.
  void SaveOutcomeSaid() { keptSignals_.reset(); }

  // Writes every open project under `folder` (a Linux path), keeping the files' layout below the
  // folder the projects share. Nothing is written through a symbolic link inside the folder, and a
  // file there is replaced only when the person says so; else nothing is written. Says where it wrote.
  void SaveAll(const std::string& folder);

 private:
  using Handler = void (Session::*)(const Command&);
  // Attempt's work around `body`, which carries out `command` or what follows from it. With
  // `answersEnd`, the answers `body` left in the queue are reported as a mistake.
  Outcome Carry(const Command& command, const std::function<void()>& body, bool answersEnd);
  static const std::map<std::string, Handler>& Table();

  void Open(const Command& command);
  void Close(const Command& command);
  void Select(const Command& command);
  void Code(const Command& command);
  void Caret(const Command& command);
  void Answer(const Command& command);
  void Tick(const Command& command);
  void Print(const Command& command);
  void ConnectAddin(const Command& command);
  void Disconnect(const Command& command);
  void Click(const Command& command);
  void Mode(const Command& command);
  void Host(const Command& command);
  void Save(const Command& command);
  void SaveAs(const Command& command);
  // set, press, dblclick, rclick, drag, keys and close outside a modal dialog: they act in the window
  // chosen with `window`; keys with none chosen type into the focused IDE window.
  void Act(const Command& command);
  void ChooseWindow(const Command& command);
  void Help(const Command& command);
  void Leave(const Command& command);
  void PrintProjects();
  // The files of the open projects whose changes are not saved (UTF-8, for the terminal).
  std::vector<std::string> UnsavedFiles() const;

  // Before a copy writes `files` under `folder` (Windows paths): refuses a symbolic link on the way,
  // asks before replacing a file.
  void CheckCopyTargets(const std::string& folder, const std::vector<std::string>& files);
  // Before a save writes `files` (Windows paths) that it never read: asks before replacing one that
  // is there (found without case, as the write finds it), and tells the save that the others are not.
  // Any answer but Yes, or an answer no question took, saves nothing.
  void ConfirmReplacing(const std::vector<std::string>& files);
  // The same once the files were looked for: those there (Linux paths, each once), those not.
  void ConfirmReplacing(const std::vector<std::string>& existing, const std::vector<std::string>& missing);

  std::shared_ptr<ide::VBComponent> Component(const std::string& name) const;
  std::shared_ptr<ide::VBProject> Project(const std::string& name) const;
  // A shown tool window's document or a shown modeless form, by caption (without case).
  std::shared_ptr<ui::Form> WindowForm(const std::string& caption) const;

  CommandSource& source_;
  std::ostream& out_;
  std::ostream& err_;
  bool failed_ = false;
  bool lastFailed_ = false;
  bool left_ = false;
  bool askBeforeLeaving_ = false;
  int reports_ = 0;
  int logReports_ = 0;
  vb::ErrorSink addinSink_;
  std::shared_ptr<ide::VBE> vbe_;
  std::shared_ptr<ScriptUser> user_;
  std::shared_ptr<ide::AddIn> addIn_;
  std::weak_ptr<ui::Form> window_;  // the window chosen with `window`
  std::string windowCaption_;       // as the person named it
  std::string savedBy_;
  std::optional<win::KeptSignals> keptSignals_;
  Command last_ = MakeCommand("the prompt", "tick", {});  // the last command attempted
};

}  // namespace cli
