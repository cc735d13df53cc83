#include "platform/ui/scripted_user.h"

#include <algorithm>

#include "platform/ui/form.h"

namespace ui {

namespace {
const char* StepName(size_t index) {
  static const char* names[] = {"a message box answer", "an input box answer", "a file choice",
                                "a folder choice", "a dialog action"};
  return names[index];
}
}  // namespace

ScriptedUser& ScriptedUser::Answer(int32_t msgBoxResult) {
  steps_.push_back(MsgAnswer{msgBoxResult});
  return *this;
}
ScriptedUser& ScriptedUser::Input(std::string text) {
  steps_.push_back(InputAnswer{std::move(text)});
  return *this;
}
ScriptedUser& ScriptedUser::CancelInput() {
  steps_.push_back(InputAnswer{std::nullopt});
  return *this;
}
ScriptedUser& ScriptedUser::ChooseFiles(std::vector<std::string> paths, int32_t filterIndex) {
  steps_.push_back(FileAnswer{FileDialogAnswer{std::move(paths), filterIndex, false}});
  return *this;
}
ScriptedUser& ScriptedUser::CancelFile() {
  steps_.push_back(FileAnswer{std::nullopt});
  return *this;
}
ScriptedUser& ScriptedUser::ChooseFolder(std::string path) {
  steps_.push_back(FolderAnswer{std::move(path)});
  return *this;
}
ScriptedUser& ScriptedUser::CancelFolder() {
  steps_.push_back(FolderAnswer{std::nullopt});
  return *this;
}
ScriptedUser& ScriptedUser::Do(DialogAction action) {
  steps_.push_back(std::move(action));
  return *this;
}
ScriptedUser& ScriptedUser::Set(std::string control, std::string value) {
  return Do({DialogAction::Set, std::move(control), std::move(value), 0});
}
ScriptedUser& ScriptedUser::Click(std::string control) {
  return Do({DialogAction::Click, std::move(control), {}, 0});
}
ScriptedUser& ScriptedUser::DblClick(std::string control, std::string entry) {
  return Do({DialogAction::DblClick, std::move(control), std::move(entry), 0});
}
ScriptedUser& ScriptedUser::Keys(std::string keys) {
  return Do({DialogAction::Keys, {}, std::move(keys), 0});
}
ScriptedUser& ScriptedUser::Close() {
  return Do({DialogAction::Close, {}, {}, 0});
}
ScriptedUser& ScriptedUser::Wait(int64_t ms) {
  return Do({DialogAction::Wait, {}, {}, ms});
}
ScriptedUser& ScriptedUser::ClickOutside() {
  return Do({DialogAction::ClickOutside, {}, {}, 0});
}

void ScriptedUser::Fail(const std::string& text) {
  if (!failure_) failure_ = vb::Error(vb::errInvalidCall, "ui.ScriptedUser", text);
  transcript_.push_back("failed: " + text);
  throw vb::Error(vb::errInvalidCall, "ui.ScriptedUser", text);
}

template <class T>
T ScriptedUser::Take(const std::string& question) {
  transcript_.push_back(question);
  if (failure_)
    Fail("The script had already failed (" + failure_->Description() + "); no answer for " + question);
  if (steps_.empty()) Fail("The script has no answer for " + question);
  if (!std::holds_alternative<T>(steps_.front()))
    Fail("The script has " + std::string(StepName(steps_.front().index())) + " next, not an answer for " +
         question);
  T step = std::get<T>(std::move(steps_.front()));
  steps_.pop_front();
  return step;
}

int32_t ScriptedUser::MsgBox(const MessageBoxQuestion& question) {
  std::string text = "the message box \"" + question.prompt + "\"";
  int32_t result = Take<MsgAnswer>(text).result;
  auto answers = question.Answers();
  if (std::find(answers.begin(), answers.end(), result) == answers.end())
    Fail("The answer " + std::to_string(result) + " is not a button of " + text);
  transcript_.back() += " -> " + std::to_string(result);
  return result;
}

std::optional<std::string> ScriptedUser::InputBox(const InputBoxQuestion& question) {
  auto answer = Take<InputAnswer>("the input box \"" + question.prompt + "\"").text;
  transcript_.back() += answer ? " -> \"" + *answer + "\"" : " -> Cancel";
  return answer;
}

std::optional<FileDialogAnswer> ScriptedUser::FileDialog(const FileDialogQuestion& question) {
  auto answer = Take<FileAnswer>(std::string(question.save ? "the Save dialog" : "the Open dialog") + " \"" +
                                 question.title + "\"")
                    .answer;
  if (answer && answer->files.size() > 1 && !question.multiSelect)
    Fail("The dialog \"" + question.title + "\" takes one file, the script chose " +
         std::to_string(answer->files.size()));
  if (answer && answer->files.empty())
    Fail("The script chose no file in the dialog \"" + question.title + "\"");
  transcript_.back() += answer ? " -> " + answer->files.front() : " -> Cancel";
  return answer;
}

std::optional<std::string> ScriptedUser::BrowseForFolder(const FolderQuestion& question) {
  auto answer = Take<FolderAnswer>("the folder browser \"" + question.title + "\"").path;
  transcript_.back() += answer ? " -> " + *answer : " -> Cancel";
  return answer;
}

std::optional<std::string> ScriptedUser::PopupMenu(const MenuQuestion& question) {
  auto action = Take<DialogAction>("the pop-up menu " + question.menu);
  transcript_.back() += ": " + action.Describe();
  if (action.kind == DialogAction::Close) return std::nullopt;
  if (action.kind != DialogAction::Click)
    Fail("A pop-up menu is answered by a click or a close, not " + action.Describe());
  return action.control;
}

void ScriptedUser::Act(Form& dialog) {
  auto action = Take<DialogAction>("the dialog \"" + dialog.WindowText() + "\" (" + dialog.Name() + ")");
  transcript_.back() += ": " + action.Describe();
  Perform(dialog, action);
}

}  // namespace ui
