#pragma once
// A scripted User that looks at each modal dialog before its next scripted step, so a test can see
// what the dialog showed while it was open.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/scripted_user.h"

namespace tests {

class WatchingUser : public ui::ScriptedUser {
 public:
  std::function<void(ui::Form&)> watch;
  // Every message box asked, whole: prompt, buttons and icon, title.
  std::vector<ui::MessageBoxQuestion> boxes;
  int32_t MsgBox(const ui::MessageBoxQuestion& question) override {
    boxes.push_back(question);
    return ScriptedUser::MsgBox(question);
  }
  // Every input box asked.
  std::vector<ui::InputBoxQuestion> inputBoxes;
  std::optional<std::string> InputBox(const ui::InputBoxQuestion& question) override {
    inputBoxes.push_back(question);
    return ScriptedUser::InputBox(question);
  }
  // Every file dialog and folder browser asked.
  std::vector<ui::FileDialogQuestion> fileDialogs;
  std::vector<ui::FolderQuestion> folderBrowsers;
  std::optional<ui::FileDialogAnswer> FileDialog(const ui::FileDialogQuestion& question) override {
    fileDialogs.push_back(question);
    return ScriptedUser::FileDialog(question);
  }
  std::optional<std::string> BrowseForFolder(const ui::FolderQuestion& question) override {
    folderBrowsers.push_back(question);
    return ScriptedUser::BrowseForFolder(question);
  }
  void Act(ui::Form& dialog) override {
    if (watch) watch(dialog);
    ScriptedUser::Act(dialog);
  }
};

// The value a person sees in a control of the open dialog.
inline std::string Shown(const ui::Form& dialog, const std::string& control) {
  return dialog.Controls().Item(control).ValueText();
}

}  // namespace tests
