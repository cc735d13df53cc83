#pragma once
// The User: the one way a person acts on the emulated desktop. Message and input boxes, the file and
// folder dialogs ask the current User; a modal dialog asks the User for its next action until it closes.
// A scripted User serves tests and scripts, an interactive one a person at a terminal.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Form;

enum MsgBoxStyle : int32_t {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
  vbDefaultButton4 = 768,
  vbSystemModal = 4096,
};

enum MsgBoxResult : int32_t {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7
};

struct MessageBoxQuestion {
  std::string prompt;
  int32_t buttons = vbOKOnly;
  std::string title;
  // The answers the box offers, in button order, and the one Enter would choose.
  std::vector<int32_t> Answers() const;
  int32_t DefaultAnswer() const;
  std::string IconName() const;  // "", "Critical", "Question", "Exclamation", "Information"
};

struct InputBoxQuestion {
  std::string prompt;
  std::string title;
  std::string defaultText;
};

struct FileDialogQuestion {
  bool save = false;
  std::string title;
  std::vector<std::pair<std::string, std::string>> filters;  // description, patterns ("*.bas;*.cls")
  int32_t filterIndex = 1;
  std::string initialDir;
  std::string fileName;
  std::string defaultExt;
  bool multiSelect = false;
};

struct FileDialogAnswer {
  std::vector<std::string> files;  // full paths; several only when the question allows it
  int32_t filterIndex = 0;         // 0 keeps the question's
  bool readOnly = false;
};

// A pop-up menu shown on a form (Form.PopupMenu), with the entries of the menu.
struct MenuQuestion {
  struct Entry {
    std::string name;
    std::string caption;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
  };
  std::string form;  // the form's caption
  std::string menu;  // the menu's name
  std::vector<Entry> entries;
};

struct FolderQuestion {
  std::string title;
  std::string startFolder;
};

class User {
 public:
  virtual ~User() = default;
  virtual int32_t MsgBox(const MessageBoxQuestion& question) = 0;
  virtual std::optional<std::string> InputBox(const InputBoxQuestion& question) = 0;  // nullopt: Cancel
  virtual std::optional<FileDialogAnswer> FileDialog(const FileDialogQuestion& question) = 0;
  virtual std::optional<std::string> BrowseForFolder(const FolderQuestion& question) = 0;
  // One action in a modal dialog that waits for the person (ui::Perform carries it out).
  virtual void Act(Form& dialog) = 0;
  // The entry picked in a pop-up menu (its name or its caption), nullopt when it was closed.
  virtual std::optional<std::string> PopupMenu(const MenuQuestion& question) = 0;
};

// The current User; without one set, a scripted User with nothing to say.
User& CurrentUser();
std::shared_ptr<User> SetUser(std::shared_ptr<User> user);

// App.Title: the default title of message and input boxes; App.EXEName until the host sets one.
std::string AppTitle();
void SetAppTitle(std::string title);

// MsgBox prompt [, buttons [, title]]: the User's answer, one of the box's buttons.
int32_t MsgBox(std::string_view prompt, int32_t buttons = vbOKOnly, std::string_view title = {});
// InputBox prompt [, title [, default]]: the typed text, nullopt when the person chose Cancel.
std::optional<std::string> InputBox(std::string_view prompt, std::string_view title = {},
                                    std::string_view defaultText = {});

}  // namespace ui
