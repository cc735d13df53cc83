#pragma once
// The script is the User: a question asked while a command runs (a message box, an input box, a file
// dialog, an open modal dialog) is answered by the answers queued with `answer`, or else by the next
// commands of the script. A question the script leaves unanswered is a failure that names it, blamed on
// the command that raised it. A mistake of the script (a control the dialog lacks, keys that are no
// SendKeys text, an answer that is no button of the box, a command that cannot run while a box waits)
// is reported, and the script stops there, also inside an add-in's event handler: what was open is
// closed as its close box would close it, and a question then asked is left unanswered. At the prompt
// the box or dialog stays as it was, waiting for the next command (PersonAnswers).
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/script.h"
#include "platform/ui/action.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"

namespace cli {

class ScriptUser : public ui::User {
 public:
  // `run` carries out a command that may come while a dialog waits (print, tick ...).
  using Runner = std::function<void(const Command&)>;
  // `mistake` hears a command the script got wrong and why; unset, it is written to the log.
  using Mistakes = std::function<void(const Command&, const std::string& why)>;
  ScriptUser(CommandSource& source, Runner run, std::ostream& log)
      : source_(source), run_(std::move(run)), log_(log) {}
  void OnMistake(Mistakes mistake) { mistake_ = std::move(mistake); }
  // A person answers at a prompt: a message or input box is shown when it waits for its answer, a
  // dialog stays open after a mistake, and `exit` (or the end of input) in a dialog closes it to leave.
  // Without one, the script stops at its first mistake in a dialog: the dialog is closed as its close
  // box would close it, and nothing after the mistake runs.
  void PersonAnswers() { person_ = true; }
  // While set, a dialog that opens is shown whole first, as `print dialog` shows it: one that opens by
  // itself while the prompt waits would otherwise go unseen.
  void ShowDialogsOpening(bool show) {
    showOpening_ = show;
    opening_ = nullptr;
  }
  // The `exit` or `quit` typed in a dialog, which closed it to leave: the session runs it next.
  std::optional<Command> TakeLeaving() { return std::exchange(leaving_, std::nullopt); }

  // The answers of an `answer` command, as typed (UTF-8); each question converts the one it takes.
  // "--all VALUE" answers every message box until the command that asks them has run (a project
  // naming a hundred missing files).
  void Queue(const Command& answer);
  void EndStanding() { standing_.reset(); }
  size_t Queued() const noexcept { return answers_.size(); }
  // Empties the queue and returns the `answer` command no question took (nullopt when none waits, or
  // when the script stopped at its mistake: what it queued was for what the mistake would have done).
  std::optional<Command> DropAnswers();

  // The first question that went unanswered since the last Clear; the add-in may have trapped the
  // error it raised, so the host checks here after each command. Clear also ends a stop at a mistake.
  const std::optional<vb::Error>& Failure() const noexcept { return failure_; }
  // The command the failure is blamed on: the one acting in a dialog when the question came (a press
  // that asked), or nullopt for the command the host carries out.
  const std::optional<Command>& Blamed() const noexcept { return blamed_; }
  // An error this User raised since the last Clear (a question left unanswered, a stop at a mistake):
  // the script's doing, though an add-in's event handler trapped it, never the add-in's fault.
  bool Raised(const vb::Error& error) const;
  void ClearFailure() {
    failure_.reset();
    blamed_.reset();
    raised_.clear();
    stopped_ = false;
  }

  // What waits for the person right now, for `print dialog`: the innermost open dialog, or the text of
  // the box that asks; "" when nothing waits.
  std::string Waiting() const;
  // How many questions (boxes, dialogs, file dialogs, menus) have been put to the person so far.
  size_t Asked() const noexcept { return asked_; }

  // Text Windows-1252 cannot spell (set, keys, an input box's answer) is written with "?" for each
  // character it lacks: said once a run, naming the script's line, and the file the text goes into
  // when that is known (`into`, as shown), as typed text is converted.
  void TellUnspelled(const Command& command, const std::string& into = {});  // every word of the command
  void TellUnspelledText(const Command& command, const std::string& typed, const std::string& into = {});

  int32_t MsgBox(const ui::MessageBoxQuestion& question) override;
  std::optional<std::string> InputBox(const ui::InputBoxQuestion& question) override;
  std::optional<ui::FileDialogAnswer> FileDialog(const ui::FileDialogQuestion& question) override;
  std::optional<std::string> BrowseForFolder(const ui::FolderQuestion& question) override;
  void Act(ui::Form& dialog) override;
  // A pop-up menu is answered by `press ENTRY` or `close`.
  std::optional<std::string> PopupMenu(const ui::MenuQuestion& question) override;

 private:
  struct Answer {
    std::string value;  // UTF-8
    Command from;
    bool standing = false;  // from "answer --all"
  };
  // The next queued answer, or the next `answer` of the script; other commands that may run while
  // the question waits are run first. A message box also takes the standing answer of "answer --all".
  // The caller logs the answer once the question took it (Took).
  Answer TakeAnswer(const std::string& question, bool messageBox = false);
  void Took(const std::string& question, const std::string& answer);
  // A file or folder path taken from the answers, until one maps; with nameStays, a bare name stays
  // one, for the file dialog to take from its folder.
  std::optional<std::string> TakePath(const std::string& question, bool nameStays = false);
  // The question gets no answer: the script is over, or stopped at its mistake.
  [[noreturn]] void Unanswered(const std::string& question);
  // Raises an error of the script's; `failure` makes it the one the host reports, unless one is already.
  [[noreturn]] void Fail(const std::string& text, bool failure = true);
  void Failed(const vb::Error& error);
  void Mistake(const Command& command, const std::string& why);
  // print and tick may run while a question waits; false for any other command.
  bool RunWhileWaiting(const Command& command);
  // The next command of the source, or nullopt once the script stopped at a mistake.
  std::optional<Command> NextCommand();

  CommandSource& source_;
  Runner run_;
  std::ostream& log_;
  Mistakes mistake_;
  std::deque<Answer> answers_;
  std::optional<Answer> standing_;      // the answer to every message box, from "answer --all"
  std::vector<ui::Form*> dialogs_;      // open modal dialogs, innermost last
  std::vector<std::string> questions_;  // boxes waiting for an answer, innermost last
  std::vector<Command> acting_;         // the commands acting in open dialogs, innermost last
  std::vector<std::string> ending_;     // dialogs closed because the script ended, innermost last
  std::optional<vb::Error> failure_;
  std::optional<Command> blamed_;
  std::vector<vb::Error> raised_;
  size_t asked_ = 0;
  bool toldUnspelled_ = false;
  bool person_ = false;
  bool showOpening_ = false;
  const ui::Form* opening_ = nullptr;  // the last dialog shown so
  bool stopped_ = false;               // the script made a mistake: nothing more of it runs
  std::optional<Command> leaving_;
};

// What a person does that a command names (set, press, dblclick, rclick, drag, keys, close); nullopt
// for any other command, and for `close PROJECT`. Its words are counted first (CheckWords).
std::optional<ui::DialogAction> ActionOf(const Command& command);

// The token that cancels an input box or a file or folder dialog.
inline constexpr const char* kCancel = "<cancel>";
inline constexpr const char* kAll = "--all";

}  // namespace cli
