#include "platform/ui/user.h"

#include "platform/ui/scripted_user.h"
#include "platform/vb/error.h"
#include "platform/win/app.h"

namespace ui {

namespace {
std::shared_ptr<User>& Current() {
  static std::shared_ptr<User> user;
  return user;
}
std::string& Title() {
  static std::string title;
  return title;
}
}  // namespace

std::vector<int32_t> MessageBoxQuestion::Answers() const {
  switch (buttons & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
  }
}

int32_t MessageBoxQuestion::DefaultAnswer() const {
  auto answers = Answers();
  size_t i = static_cast<size_t>((buttons >> 8) & 3);
  return answers[i < answers.size() ? i : 0];
}

std::string MessageBoxQuestion::IconName() const {
  switch (buttons & 0x70) {
    case vbCritical: return "Critical";
    case vbQuestion: return "Question";
    case vbExclamation: return "Exclamation";
    case vbInformation: return "Information";
    default: return {};
  }
}

User& CurrentUser() {
  if (!Current()) Current() = std::make_shared<ScriptedUser>();
  return *Current();
}

std::shared_ptr<User> SetUser(std::shared_ptr<User> user) {
  return std::exchange(Current(), std::move(user));
}

std::string AppTitle() {
  return Title().empty() ? win::App::EXEName() : Title();
}
void SetAppTitle(std::string title) {
  Title() = std::move(title);
}

int32_t MsgBox(std::string_view prompt, int32_t buttons, std::string_view title) {
  if ((buttons & 7) > vbRetryCancel) vb::Raise(vb::errInvalidCall, "MsgBox");
  MessageBoxQuestion q{std::string(prompt), buttons, title.empty() ? AppTitle() : std::string(title)};
  int32_t answer = CurrentUser().MsgBox(q);
  auto answers = q.Answers();
  // An answer no button gives would send the caller down a road no person could take.
  if (std::find(answers.begin(), answers.end(), answer) == answers.end())
    vb::Raise(vb::errInvalidCall, "MsgBox",
              "The answer " + std::to_string(answer) + " is no button of the message box");
  return answer;
}

std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText) {
  InputBoxQuestion q{std::string(prompt), title.empty() ? AppTitle() : std::string(title),
                     std::string(defaultText)};
  return CurrentUser().InputBox(q);
}

}  // namespace ui
