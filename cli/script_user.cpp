/*
 * Answers the message boxes, input boxes, file dialogs, menus and modal dialogs that a running
 * command raises, by reading further commands from the same source. Questions take queued answers
 * first and otherwise read on until an `answer` comes; an open dialog instead has each command
 * turned into an action and performed on its form. Such an action can raise another question
 * before it returns, so these methods are re-entered and what is open is kept on stacks. Without a
 * person, a mistake sets stopped_, after which no command is read and every open wait unwinds
 * until the host calls ClearFailure.
 */
#include "cli/script_user.h"

#include <array>

#include "cli/command_words.h"
#include "cli/terminal_text.h"
#include "cli/typed_path.h"
#include "platform/ui/action.h"
#include "platform/ui/describe.h"
#include "platform/ui/form.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"

namespace cli {

namespace {

constexpr std::array<std::pair<const char*, int32_t>, 7> kButtons = {{{"OK", ui::vbOK},
                                                                      {"Cancel", ui::vbCancel},
                                                                      {"Abort", ui::vbAbort},
                                                                      {"Retry", ui::vbRetry},
                                                                      {"Ignore", ui::vbIgnore},
                                                                      {"Yes", ui::vbYes},
                                                                      {"No", ui::vbNo}}};

// A value outside the table is named by its number, so MsgBox can still list it and take it as an
// answer.
std::string ButtonName(int32_t answer) {
  for (const auto& [name, value] : kButtons)
    if (value == answer) return name;
  return std::to_string(answer);
}

// Leaving with a dialog open, by `exit` or Ctrl-D alike.
constexpr const char* kClosedToLeave = ": closed by its close box (as close does) to leave";

ui::DialogAction Action(ui::DialogAction::Kind kind, std::string control = {}, std::string value = {}) {
  ui::DialogAction action;
  action.kind = kind;
  action.control = std::move(control);
  action.value = std::move(value);
  return action;
}

// The check comes first so that a word such as "wide" is reported in the script's terms. Act
// catches the error and reports it as a mistake.
int32_t Twips(const std::string& text) {
  if (!vb::IsNumeric(text))
    vb::Raise(vb::errInvalidCall, "quillo", "'" + text + "' is not a number of twips");
  return vb::CLng(text);
}

// Keeps what waits for the person on a stack while the question is open.
template <class T>
class OnStack {
 public:
  OnStack(std::vector<T>& stack, T item) : stack_(stack) { stack_.push_back(std::move(item)); }
  // Runs on a throw as well as on a return, so a failed question leaves no stale entry. It pops
  // whatever is last, which is right only while these objects are named locals, destroyed in
  // reverse order.
  ~OnStack() { stack_.pop_back(); }

 private:
  std::vector<T>& stack_;
};

}  // namespace

// A word that is missing is read as empty text here, so the words must have been counted before
// the call.
std::optional<ui::DialogAction> ActionOf(const Command& command) {
  auto arg = [&](size_t i) { return i < command.args.size() ? command.args[i] : std::string(); };
  const std::string& name = command.name;
  if (name == "set") return Action(ui::DialogAction::Set, arg(0), arg(1));
  if (name == "press") return Action(ui::DialogAction::Click, arg(0));
  if (name == "dblclick") return Action(ui::DialogAction::DblClick, arg(0), arg(1));
  if (name == "rclick") return Action(ui::DialogAction::RightClick, arg(0), arg(1));
  if (name == "drag") {
    // The optional value comes last, after both distances: `drag Box 300 -150` gives dx 300, dy
    // -150 and an empty value.
    auto action = Action(ui::DialogAction::Drag, arg(0), arg(3));
    action.dx = Twips(arg(1));
    action.dy = Twips(arg(2));
    return action;
  }
  if (name == "keys") return Action(ui::DialogAction::Keys, {}, arg(0));
  // `close PROJECT` closes no dialog.
  if (name == "close" && command.args.empty()) return Action(ui::DialogAction::Close);
  return std::nullopt;
}

// `answer Yes No` queues two answers, each with a copy of the command so that a later complaint
// can name its line. `answer --all Yes` queues nothing and replaces any earlier standing answer.
// Only the first word is compared with --all; further on it is an ordinary value.
void ScriptUser::Queue(const Command& answer) {
  if (answer.typed.empty()) return Mistake(answer, "answer needs a value");
  if (answer.typed[0] == kAll) {
    if (answer.typed.size() != 2)
      Mistake(answer, UsageOf("answer --all"));
    else
      standing_ = Answer{answer.typed[1], answer, true};
    return;
  }
  for (const auto& value : answer.typed) answers_.push_back({value, answer});
}

std::optional<Command> ScriptUser::DropAnswers() {
  if (answers_.empty()) return std::nullopt;
  Command first = answers_.front().from;
  // Emptied before stopped_ is looked at, so that leftovers never reach a later question even when
  // nothing is returned. When several commands left answers, only the first is named.
  answers_.clear();
  if (stopped_) return std::nullopt;
  return first;
}

// Compares number and text, not identity or source, so an error still matches after a handler has
// trapped it and passed it on.
bool ScriptUser::Raised(const vb::Error& error) const {
  for (const auto& raised : raised_)
    if (raised.Number() == error.Number() && raised.Description() == error.Description()) return true;
  return false;
}

void ScriptUser::Failed(const vb::Error& error) {
  // The first failure wins: questions that fail in its wake change neither the error nor the
  // command blamed.
  if (failure_) return;
  failure_ = error;
  if (!acting_.empty()) blamed_ = acting_.back();
}

// The error is remembered before it is thrown, so that Raised knows it again wherever it is
// trapped. `failure` is false for a stop at a mistake, which has already been reported.
void ScriptUser::Fail(const std::string& text, bool failure) {
  vb::Error error(vb::errInvalidCall, "quillo", text);
  raised_.push_back(error);
  if (failure) Failed(error);
  throw error;
}

// Returns normally, so callers loop on after it: a person gets another try, while a script finds
// at its next read that nothing more comes.
void ScriptUser::Mistake(const Command& command, const std::string& why) {
  if (mistake_)
    mistake_(command, why);
  else
    log_ << ui::OnOneLine(Where(command) + command.text) << ": " << vb::ToUtf8(ui::ShownText(why)) << '\n';
  // What follows was meant for what the mistake would have done.
  if (!person_) stopped_ = true;
}

// A stop leaves the source unread, and its Ended() unchanged. Callers that treat a stop and the
// end of the script differently must therefore test stopped_ themselves.
std::optional<Command> ScriptUser::NextCommand() {
  if (stopped_) return std::nullopt;
  return source_.Next();
}

// True means the command was dealt with, even if it failed. What it sets off, such as a timer's
// message box during a tick, may ask questions of its own.
bool ScriptUser::RunWhileWaiting(const Command& command) {
  if (command.name != "print" && command.name != "tick") return false;
  // What fails here is the command's own mistake, not the question's or the dialog's.
  auto [done, error] = vb::TryCall([&] { run_(command); });
  if (!done) Mistake(command, error.Description());
  return true;
}

ScriptUser::Answer ScriptUser::TakeAnswer(const std::string& question, bool messageBox) {
  // Only a person is shown the box, and only if no answer is ready, since the text is written
  // inside the loop.
  bool shown = !person_ || questions_.empty();
  // stopped_ is tested first so that answers queued before a mistake are not used after it: the
  // loop is entered, no command comes, and Unanswered throws.
  while (stopped_ || (answers_.empty() && !(messageBox && standing_))) {
    if (!shown) log_ << ForTerminal(questions_.back()) << "(type answer VALUE to answer it)\n";
    shown = true;
    auto command = NextCommand();
    if (!command) Unanswered(question);
    if (command->name == "answer")
      Queue(*command);
    else if (!RunWhileWaiting(*command))
      Mistake(*command, "it cannot run while " + question + " waits for an answer");
  }
  // Queued answers go before the standing one, which is copied and stays. After `answer --all OK`
  // and `answer Yes No`, three message boxes get Yes, No and OK.
  Answer answer = answers_.empty() ? *standing_ : answers_.front();
  if (!answers_.empty()) answers_.pop_front();
  return answer;
}

// The question is Windows-1252 and the answer already UTF-8, so only the question is converted.
void ScriptUser::Took(const std::string& question, const std::string& answer) {
  log_ << "  " << vb::ToUtf8(ui::ShownText(question)) << " -> " << ui::OnOneLine(answer) << '\n';
}

void ScriptUser::Unanswered(const std::string& question) {
  // The mistake was said, or the first question left unanswered will be: one that follows is only logged.
  const std::string shown = "  " + vb::ToUtf8(ui::ShownText(question)) + ": left unanswered";
  if (stopped_) {
    log_ << shown << ": the script stops at its mistake\n";
    Fail("the script stopped at its mistake, leaving " + question + " unanswered", false);
  }
  if (failure_) log_ << shown << '\n';
  // ending_ is filled only while Act closes a dialog the script left open. A question raised by
  // that closing is then reported together with the dialog's name.
  if (!ending_.empty())
    Fail("the script ended with " + ending_.back() + " open and its question unanswered: " + question);
  Fail("the script has no answer for " + question);
}

// The loop ends with a path, with the cancel word, or by the throw in Unanswered. After a path
// that does not map, a person is asked again, while a script has stopped and the next TakeAnswer
// throws.
std::optional<std::string> ScriptUser::TakePath(const std::string& question, bool nameStays) {
  while (true) {
    Answer answer = TakeAnswer(question);
    if (answer.value == kCancel) {
      Took(question, answer.value);
      return std::nullopt;
    }
    std::string path;
    auto [done, error] = vb::TryCall([&] { path = TypedPath(answer.value, nameStays); });
    if (done) {
      Took(question, answer.value);
      return path;
    }
    Mistake(answer.from, error.Description());
  }
}

std::string ScriptUser::Waiting() const {
  // A box goes before the dialogs, because a dialog whose action raised it can go no further until
  // it is answered.
  if (!questions_.empty()) return questions_.back();
  if (!dialogs_.empty()) return ui::Describe(*dialogs_.back());
  return {};
}

int32_t ScriptUser::MsgBox(const ui::MessageBoxQuestion& question) {
  std::string asked = "message box \"" + question.prompt + "\"";
  // Counted before an answer is sought, so a question left unanswered counts as well.
  ++asked_;
  OnStack waiting(questions_, ui::Describe(question));
  auto offered = question.Answers();
  while (true) {
    Answer answer = TakeAnswer(asked, true);
    std::optional<int32_t> taken;
    if (vb::TextEquals(answer.value, "default")) taken = question.DefaultAnswer();
    // A button fits by its name or by its number as text. With Yes and No offered, "Yes" and "6"
    // both give vbYes, while "06" or "Cancel" is a mistake that lists "Yes, No".
    for (int32_t value : offered)
      if (vb::TextEquals(answer.value, ButtonName(value)) || answer.value == std::to_string(value))
        taken = value;
    if (taken) {
      Took(asked, ButtonName(*taken));
      return *taken;
    }
    std::string buttons;
    for (int32_t value : offered) buttons += (buttons.empty() ? "" : ", ") + ButtonName(value);
    Mistake(answer.from, "\"" + vb::FromUtf8(answer.value) + "\" fits none of the buttons of " + asked +
                             " (" + buttons + ")");
    // A standing answer that fits no button would be given again and again.
    if (answer.standing) standing_.reset();
  }
}

void ScriptUser::TellUnspelledText(const Command& command, const std::string& typed,
                                   const std::string& into) {
  // Text that survives the trip to Windows-1252 and back can be spelled: "é" returns unchanged, a
  // Japanese character does not. The flag is set only once a note is due, so text that converts
  // well does not use it up.
  if (toldUnspelled_ || vb::ToUtf8(vb::FromUtf8(typed)) == typed) return;
  toldUnspelled_ = true;
  log_ << "note: "
       << ui::OnOneLine(into.empty() ? Where(command)
                                     : into + ": the text typed" +
                                           (command.origin.empty() ? "" : " at " + command.origin) + ": ")
       << "Windows-1252 cannot spell some of " << (into.empty() ? "this" : "it")
       << "; \"?\" stands for each character it lacks\n";
}

void ScriptUser::TellUnspelled(const Command& command, const std::string& into) {
  for (const auto& word : command.typed) TellUnspelledText(command, word, into);
}

std::optional<std::string> ScriptUser::InputBox(const ui::InputBoxQuestion& question) {
  ++asked_;
  OnStack waiting(questions_, ui::Describe(question));
  const std::string asked = "input box \"" + question.prompt + "\"";
  Answer answer = TakeAnswer(asked);
  Took(asked, answer.value);
  // Tested on the text as typed, before conversion. An empty answer, typed as "", is not a cancel:
  // it returns empty text.
  if (answer.value == kCancel) return std::nullopt;
  TellUnspelledText(answer.from, answer.value);
  return vb::FromUtf8(answer.value);
}

std::optional<ui::FileDialogAnswer> ScriptUser::FileDialog(const ui::FileDialogQuestion& question) {
  std::string kind = question.save ? "save dialog" : "open dialog";
  ++asked_;
  OnStack waiting(questions_, ui::Describe(question));
  // A bare name is typed into the dialog, in its folder, as a relative Windows path is.
  auto path = TakePath(kind + " \"" + question.title + "\"", true);
  if (!path) return std::nullopt;
  ui::FileDialogAnswer chosen;
  chosen.files.push_back(*path);
  return chosen;
}

std::optional<std::string> ScriptUser::BrowseForFolder(const ui::FolderQuestion& question) {
  ++asked_;
  OnStack waiting(questions_, "Browse for Folder: " + question.title + "\n");
  return TakePath("folder browser \"" + question.title + "\"");
}

// Reads commands directly and takes nothing from the answer queue. Answers queued earlier, or
// while the menu is open, wait for a later question. The entry's name is returned as given,
// without a check that the menu has it.
std::optional<std::string> ScriptUser::PopupMenu(const ui::MenuQuestion& question) {
  ++asked_;
  OnStack waiting(questions_, ui::Describe(question));
  std::string asked = "pop-up menu " + question.menu;
  while (true) {
    auto command = NextCommand();
    // A stop closes the menu with nothing chosen and raises no error, whereas the end of the input
    // is a failure.
    if (!command && stopped_) {
      log_ << "  " << vb::ToUtf8(ui::OnOneLine(asked)) << ": closed: the script stops at its mistake\n";
      return std::nullopt;
    }
    if (!command) Fail("the script has no answer for the " + asked);
    if (command->name == "press") {
      // The words are counted first because args[0] is read below.
      if (auto [checked, wrong] = vb::TryCall([&] { CheckWords(*command); }); !checked) {
        Mistake(*command, wrong.Description());
        continue;
      }
      log_ << "  " << vb::ToUtf8(ui::OnOneLine(asked + ": " + command->args[0])) << '\n';
      return command->args[0];
    }
    if (command->name == "close") {
      log_ << "  " << vb::ToUtf8(ui::OnOneLine(asked)) << ": closed\n";
      return std::nullopt;
    }
    if (command->name == "answer")
      Queue(*command);
    else if (!RunWhileWaiting(*command))
      Mistake(*command, "it cannot run while the " + asked + " is open (press ENTRY or close)");
  }
}

void ScriptUser::Act(ui::Form& dialog) {
  // Acted on again until it closes: shown the first time only.
  if (showOpening_ && std::exchange(opening_, &dialog) != &dialog) log_ << ForTerminal(ui::Describe(dialog));
  // Goes up with each call, so a dialog that is acted on three times counts three.
  ++asked_;
  OnStack waiting(dialogs_, &dialog);
  std::string asked = "dialog \"" + dialog.Caption() + "\"";
  // Closing runs as an ordinary action on the form, so the dialog's own code may still ask
  // questions here.
  auto closeBox = [&](const std::string& how) {
    log_ << "  " << vb::ToUtf8(ui::OnOneLine(asked)) << how << '\n';
    ui::Perform(dialog, Action(ui::DialogAction::Close));
  };
  // A dialog that opened this one goes the same way when the person leaves.
  if (person_ && (leaving_ || source_.Ended())) return closeBox(kClosedToLeave);
  while (true) {
    auto command = NextCommand();
    if (!command && stopped_) return closeBox(": closed by its close box: the script stops at its mistake");
    // The person pressed Ctrl-D: they leave, as `exit` does.
    if (!command && person_) return closeBox(kClosedToLeave);
    if (!command) {
      {
        OnStack ending(ending_, asked);
        closeBox(" left open: closed by its close box");
      }
      // Recorded after the closing, so that a question left unanswered during it stays the first
      // failure. It is not thrown, since the dialog has already been closed.
      Failed(vb::Error(vb::errInvalidCall, "quillo", asked + " was left open by the script"));
      return;
    }
    if (RunWhileWaiting(*command)) continue;
    if (person_ && (command->name == "exit" || command->name == "quit") && command->args.empty()) {
      // Kept, not run: the session can carry it out only after the open dialogs have returned.
      // Until it is taken, outer dialogs see it and close too.
      leaving_ = *command;
      return closeBox(kClosedToLeave);
    }
    // Answers must come before the action that needs them: `answer Yes`, then the `press` that
    // raises the box.
    if (command->name == "answer") {
      Queue(*command);
      continue;
    }
    std::optional<ui::DialogAction> parsed;
    auto [understood, wrong] = vb::TryCall([&] {
      CheckWords(*command);
      parsed = ActionOf(*command);
    });
    if (!understood) {
      Mistake(*command, wrong.Description());
      continue;
    }
    if (!parsed) {
      Mistake(*command, "it cannot run while " + asked + " is open");
      continue;
    }
    const ui::DialogAction& action = *parsed;
    TellUnspelled(*command);
    log_ << "  " << vb::ToUtf8(ui::OnOneLine(asked + ": " + action.Describe())) << '\n';
    // While this entry stands, a question the action leaves unanswered is blamed on this command
    // and not on the one that opened the dialog.
    OnStack acting(acting_, *command);
    try {
      ui::Perform(dialog, action);
    } catch (const vb::Error& error) {
      // The person's mistake, not the dialog's, or the person's interrupt: it stays open with what was
      // typed.
      if (!ui::IsRefusal(error) && error.Number() != vb::errUserInterrupt) throw;
      Mistake(*command, error.Description());
      continue;
    }
    // One action that was carried out ends the call, whether or not it closed the dialog; a
    // mistake, `print`, `tick` or `answer` does not.
    return;
  }
}

}  // namespace cli
