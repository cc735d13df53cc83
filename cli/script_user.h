#pragma once
// The script is the User: a question asked while a command runs (a message box, an input box, a file
// dialog, an open modal dialog) is answered by the answers queued with `answer`, or else by the next
// commands of the script. A question the script leaves unanswered is a failure that names it.
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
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
  ScriptUser(CommandSource& source, Runner run, std::ostream& log) : source_(source), run_(std::move(run)), log_(log) {}

  // Answers in the order the questions will come; "--all VALUE" answers every message box until the
  // command that asks them has run (a project naming a hundred missing files).
  void Queue(const std::vector<std::string>& answers);
  void EndStanding() { standing_.reset(); }
  size_t Queued() const noexcept { return answers_.size(); }

  // The first question that went unanswered since the last Clear; the add-in may have trapped the
  // error it raised, so the host checks here after each command.
  const std::optional<vb::Error>& Failure() const noexcept { return failure_; }
  void ClearFailure() { failure_.reset(); }

  // What waits for the person right now, for `print dialog`: the innermost open dialog, or the text of
  // the box that asks; "" when nothing waits.
  std::string Waiting() const;

  int32_t MsgBox(const ui::MessageBoxQuestion& question) override;
  std::optional<std::string> InputBox(const ui::InputBoxQuestion& question) override;
  std::optional<ui::FileDialogAnswer> FileDialog(const ui::FileDialogQuestion& question) override;
  std::optional<std::string> BrowseForFolder(const ui::FolderQuestion& question) override;
  void Act(ui::Form& dialog) override;
  // A pop-up menu is answered by `press ENTRY` or `close`.
  std::optional<std::string> PopupMenu(const ui::MenuQuestion& question) override;

 private:
  // The next queued answer, or the next `answer` of the script; other commands that may run while
  // the question waits are run first.
  std::string TakeAnswer(const std::string& question, bool messageBox = false);
  [[noreturn]] void Fail(const std::string& text);

  CommandSource& source_;
  Runner run_;
  std::ostream& log_;
  std::deque<std::string> answers_;
  std::optional<std::string> standing_;  // the answer to every message box, from "answer --all"
  std::vector<ui::Form*> dialogs_;     // open modal dialogs, innermost last
  std::vector<std::string> questions_;  // boxes waiting for an answer, innermost last
  std::optional<vb::Error> failure_;
};

// What a person does that a command names (set, press, dblclick, rclick, drag, keys, close); nullopt
// for any other command. A command short of its arguments raises an error that names it.
std::optional<ui::DialogAction> ActionOf(const Command& command);

// The token that cancels an input box or a file or folder dialog.
inline constexpr const char* kCancel = "<cancel>";
inline constexpr const char* kAll = "--all";

}  // namespace cli
