#include "cli/script_user.h"

#include <array>

#include "platform/ui/action.h"
#include "platform/ui/describe.h"
#include "platform/vb/convert.h"
#include "platform/ui/form.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace cli {

namespace {

constexpr std::array<std::pair<const char*, int32_t>, 7> kButtons = {{{"OK", ui::vbOK},
                                                                      {"Cancel", ui::vbCancel},
                                                                      {"Abort", ui::vbAbort},
                                                                      {"Retry", ui::vbRetry},
                                                                      {"Ignore", ui::vbIgnore},
                                                                      {"Yes", ui::vbYes},
                                                                      {"No", ui::vbNo}}};

std::string ButtonName(int32_t answer) {
  for (const auto& [name, value] : kButtons)
    if (value == answer) return name;
  return std::to_string(answer);
}

// A path as the person gives it: a Linux path is taken as the file it names.
std::string AsWindowsPath(const std::string& path) {
  return !path.empty() && path[0] == '/' ? win::WindowsPath(path) : path;
}

ui::DialogAction Action(ui::DialogAction::Kind kind, std::string control = {}, std::string value = {}) {
  ui::DialogAction action;
  action.kind = kind;
  action.control = std::move(control);
  action.value = std::move(value);
  return action;
}

int32_t Twips(const Command& command, const std::string& text) {
  if (!vb::IsNumeric(text))
    vb::Raise(vb::errInvalidCall, "quillo", command.origin + ": '" + text + "' is not a number of twips");
  return vb::CLng(text);
}

// Keeps what waits for the person on a stack while the question is open.
template <class T>
class OnStack {
 public:
  OnStack(std::vector<T>& stack, T item) : stack_(stack) { stack_.push_back(std::move(item)); }
  ~OnStack() { stack_.pop_back(); }

 private:
  std::vector<T>& stack_;
};

}  // namespace

std::optional<ui::DialogAction> ActionOf(const Command& command) {
  const auto& args = command.args;
  auto need = [&](size_t n, const char* usage) {
    if (args.size() < n) vb::Raise(vb::errInvalidCall, "quillo", command.origin + ": usage: " + usage);
  };
  auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
  const std::string& name = command.name;
  if (name == "set") {
    need(2, "set CONTROL VALUE");
    return Action(ui::DialogAction::Set, args[0], args[1]);
  }
  if (name == "press") {
    need(1, "press CONTROL");
    return Action(ui::DialogAction::Click, args[0]);
  }
  if (name == "dblclick") {
    need(1, "dblclick CONTROL [ENTRY]");
    return Action(ui::DialogAction::DblClick, args[0], arg(1));
  }
  if (name == "rclick") {
    need(1, "rclick CONTROL [ENTRY]");
    return Action(ui::DialogAction::RightClick, args[0], arg(1));
  }
  if (name == "drag") {
    need(3, "drag CONTROL DX DY [ENTRY]");
    auto action = Action(ui::DialogAction::Drag, args[0], arg(3));
    action.dx = Twips(command, args[1]);
    action.dy = Twips(command, args[2]);
    return action;
  }
  if (name == "keys") {
    need(1, "keys TEXT");
    return Action(ui::DialogAction::Keys, {}, args[0]);
  }
  if (name == "close") return Action(ui::DialogAction::Close);
  return std::nullopt;
}

void ScriptUser::Queue(const std::vector<std::string>& answers) {
  if (!answers.empty() && answers[0] == kAll) {
    if (answers.size() != 2) Fail(std::string("usage: answer ") + kAll + " VALUE");
    standing_ = answers[1];
    return;
  }
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void ScriptUser::Fail(const std::string& text) {
  vb::Error error(vb::errInvalidCall, "quillo", text);
  if (!failure_) failure_ = error;
  throw error;
}

std::string ScriptUser::TakeAnswer(const std::string& question, bool messageBox) {
  while (answers_.empty() && !(messageBox && standing_)) {
    auto command = source_.Next();
    if (!command) Fail("the script has no answer for " + question);
    if (command->name == "answer") {
      Queue(command->args);
      if (command->args.empty()) Fail(command->origin + ": answer needs a value");
    } else if (command->name == "print" || command->name == "tick") {
      run_(*command);
    } else {
      Fail(command->origin + ": '" + command->text + "' cannot run while " + question + " waits for an answer");
    }
  }
  std::string answer;
  if (answers_.empty()) {
    answer = *standing_;
  } else {
    answer = answers_.front();
    answers_.pop_front();
  }
  log_ << "  " << question << " -> " << vb::ToUtf8(answer) << '\n';
  return answer;
}

std::string ScriptUser::Waiting() const {
  if (!questions_.empty()) return questions_.back();
  if (!dialogs_.empty()) return ui::Describe(*dialogs_.back());
  return {};
}

int32_t ScriptUser::MsgBox(const ui::MessageBoxQuestion& question) {
  std::string asked = "message box \"" + question.prompt + "\"";
  std::string answer;
  {
    OnStack waiting(questions_, ui::Describe(question));
    answer = TakeAnswer(asked, true);
  }
  auto offered = question.Answers();
  if (vb::TextEquals(answer, "default")) return question.DefaultAnswer();
  for (int32_t value : offered)
    if (vb::TextEquals(answer, ButtonName(value)) || answer == std::to_string(value)) return value;
  std::string buttons;
  for (int32_t value : offered) buttons += (buttons.empty() ? "" : ", ") + ButtonName(value);
  Fail("answer \"" + answer + "\" is not a button of " + asked + " (" + buttons + ")");
}

std::optional<std::string> ScriptUser::InputBox(const ui::InputBoxQuestion& question) {
  OnStack waiting(questions_, ui::Describe(question));
  std::string answer = TakeAnswer("input box \"" + question.prompt + "\"");
  if (answer == kCancel) return std::nullopt;
  return answer;
}

std::optional<ui::FileDialogAnswer> ScriptUser::FileDialog(const ui::FileDialogQuestion& question) {
  std::string kind = question.save ? "save dialog" : "open dialog";
  OnStack waiting(questions_, ui::Describe(question));
  std::string answer = TakeAnswer(kind + " \"" + question.title + "\"");
  if (answer == kCancel) return std::nullopt;
  ui::FileDialogAnswer chosen;
  chosen.files.push_back(AsWindowsPath(answer));
  return chosen;
}

std::optional<std::string> ScriptUser::BrowseForFolder(const ui::FolderQuestion& question) {
  OnStack waiting(questions_, "Browse for Folder: " + question.title);
  std::string answer = TakeAnswer("folder browser \"" + question.title + "\"");
  if (answer == kCancel) return std::nullopt;
  return AsWindowsPath(answer);
}

std::optional<std::string> ScriptUser::PopupMenu(const ui::MenuQuestion& question) {
  OnStack waiting(questions_, ui::Describe(question));
  std::string asked = "pop-up menu " + question.menu;
  while (true) {
    auto command = source_.Next();
    if (!command) Fail("the script has no answer for the " + asked);
    if (command->name == "press" && !command->args.empty()) {
      log_ << "  " << asked << ": " << vb::ToUtf8(command->args[0]) << '\n';
      return command->args[0];
    }
    if (command->name == "close") {
      log_ << "  " << asked << ": closed\n";
      return std::nullopt;
    }
    if (command->name == "answer" && !command->args.empty()) {
      Queue(command->args);
    } else if (command->name == "print" || command->name == "tick") {
      run_(*command);
    } else {
      Fail(command->origin + ": '" + command->text + "' cannot run while the " + asked + " is open (press ENTRY or close)");
    }
  }
}

void ScriptUser::Act(ui::Form& dialog) {
  OnStack waiting(dialogs_, &dialog);
  std::string asked = "dialog \"" + dialog.Caption() + "\"";
  while (true) {
    auto command = source_.Next();
    if (!command) {
      log_ << "  " << asked << " left open: closed by its close box\n";
      ui::Perform(dialog, Action(ui::DialogAction::Close));
      if (!failure_) failure_ = vb::Error(vb::errInvalidCall, "quillo", asked + " was left open by the script");
      return;
    }
    std::optional<ui::DialogAction> action;
    try {
      action = ActionOf(*command);
    } catch (const vb::Error& e) {
      Fail(e.Description());
    }
    if (action) {
      log_ << "  " << asked << ": " << vb::ToUtf8(action->Describe()) << '\n';
      ui::Perform(dialog, *action);
      return;
    }
    if (command->name == "answer") {
      if (command->args.empty()) Fail(command->origin + ": answer needs a value");
      Queue(command->args);
    } else if (command->name == "print" || command->name == "tick") {
      run_(*command);
    } else {
      Fail(command->origin + ": '" + command->text + "' cannot run while " + asked + " is open");
    }
  }
}

}  // namespace cli
