#pragma once
// The IDE's root object, handed to an add-in when it connects.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/addins.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/enums.h"
#include "platform/ide/events.h"
#include "platform/ide/fwd.h"
#include "platform/ide/windows.h"
#include "platform/vb/collection.h"

namespace ide {

// Settings of the IDE that change what the object model does.
struct IdeOptions {
  bool requireVariableDeclaration = false;  // new modules start with Option Explicit
  int32_t visibleLines = 40;                // lines a code pane shows
  // A project's procedures are indexed while its files are read, on the readers: worth it when an add-in
  // will ask about every procedure; otherwise each module is indexed when first asked.
  bool indexCodeAhead = true;
};

class VBProjects : public std::enable_shared_from_this<VBProjects> {
 public:
  explicit VBProjects(std::weak_ptr<ide::VBE> vbe) : vbe_(std::move(vbe)) {}

  int32_t Count() const noexcept { return projects_.Count(); }
  // By position from 1 or by name without regard to case; a missing one raises 9.
  std::shared_ptr<VBProject> Item(int32_t index) const;
  std::shared_ptr<VBProject> Item(std::string_view name) const;
  auto begin() const { return projects_.begin(); }
  auto end() const { return projects_.end(); }
  std::shared_ptr<ide::VBE> VBE() const { return vbe_.lock(); }

  // A new, never saved project named Project<n>.
  std::shared_ptr<VBProject> Add(vbext_ProjectType type);
  // Opens a .vbp (every project of a .vbg); the first project opened is returned. A group that names
  // no project is refused as a malformed file is (321).
  std::shared_ptr<VBProject> AddFromFile(std::string_view pathName);
  void Remove(const std::shared_ptr<VBProject>& project);
  // The group file the projects were opened from or saved to; "" without one.
  const std::string& FileName() const noexcept { return groupFile_; }
  // Writes a .vbg naming every project (each must have been saved).
  void SaveAs(std::string_view pathName);

  // The IDE's side: a project joins the group (ItemAdded fires).
  void Attach(std::shared_ptr<VBProject> project);

 private:
  std::weak_ptr<ide::VBE> vbe_;
  vb::Collection<std::shared_ptr<VBProject>> projects_;
  std::string groupFile_;
  std::string groupStartup_;
};

class VBE : public std::enable_shared_from_this<VBE> {
 public:
  static std::shared_ptr<VBE> Create();

  std::string Version() const { return "6.00"; }
  std::string Name() const { return "Visual Basic"; }
  vbext_VBADisplayModel DisplayModel() const noexcept { return displayModel_; }
  void SetDisplayModel(vbext_VBADisplayModel model) { displayModel_ = model; }
  const std::string& LastUsedPath() const noexcept { return lastUsedPath_; }
  void SetLastUsedPath(std::string path) { lastUsedPath_ = std::move(path); }

  std::shared_ptr<ide::VBProjects> VBProjects() const { return projects_; }
  std::shared_ptr<VBProject> ActiveVBProject() const { return activeProject_.lock(); }
  void SetActiveVBProject(const std::shared_ptr<VBProject>& project);
  // The component selected in the Project window; Nothing when a project or folder is selected.
  std::shared_ptr<VBComponent> SelectedVBComponent() const { return selected_.lock(); }
  std::shared_ptr<CodePane> ActiveCodePane() const { return codePanes_->Current(); }
  void SetActiveCodePane(const std::shared_ptr<CodePane>& pane);
  std::shared_ptr<ide::CodePanes> CodePanes() const { return codePanes_; }
  std::shared_ptr<ide::Events> Events() const { return events_; }
  std::shared_ptr<ide::Windows> Windows() const { return windows_; }
  std::shared_ptr<Window> MainWindow() const { return windows_->MainWindow(); }
  // The window that has (or last had) the focus; Nothing when none is shown.
  std::shared_ptr<Window> ActiveWindow() const { return windows_->ActiveWindow(); }
  std::shared_ptr<ide::CommandBars> CommandBars() const { return commandBars_; }
  std::shared_ptr<ide::Addins> Addins() const { return addins_; }
  // The IDE closes: the add-ins disconnect (host shutdown) and temporary command bars go.
  void Quit();

  IdeOptions& Options() noexcept { return options_; }

  // The IDE's help, asked for a word (F1 in a code window): a stand-in that keeps the words asked.
  const std::vector<std::string>& HelpAsked() const noexcept { return helpAsked_; }
  void AskHelp(std::string word) { helpAsked_.push_back(std::move(word)); }

  // The IDE's dialogs this emulation does not draw (File > Print..., the project's Properties): each
  // one asked is kept by its caption and what it is for ("Print - Project1, current module Module1",
  // "Project1 - Project Properties") and told to the observer, as help and shell requests are.
  const std::vector<std::string>& DialogsAsked() const noexcept { return dialogsAsked_; }
  void OnDialogAsked(std::function<void(const std::string&)> observer) {
    dialogObserver_ = std::move(observer);
  }

  // The person selects a component in the Project window (ItemSelected fires); nullptr selects a
  // project node.
  void SelectComponent(const std::shared_ptr<VBComponent>& component);
  // The person runs the project and ends it again. While it runs, the commands that change projects
  // are disabled (File's first control among them) and Break and End are enabled.
  bool Running() const noexcept { return running_; }
  void SetRunning(bool running) { running_ = running; }

 private:
  VBE() = default;
  // The built-in commands of the IDE's own command-bar controls.
  void InstallCommands();
  void AskDialog(std::string caption);

  vbext_VBADisplayModel displayModel_ = vbext_dm_MDI;
  std::string lastUsedPath_;
  std::shared_ptr<ide::VBProjects> projects_;
  std::weak_ptr<VBProject> activeProject_;
  std::weak_ptr<VBComponent> selected_;
  std::shared_ptr<ide::CodePanes> codePanes_ = std::make_shared<ide::CodePanes>();
  std::shared_ptr<ide::Events> events_ = std::make_shared<ide::Events>();
  std::shared_ptr<ide::Windows> windows_ = ide::Windows::Create();
  std::shared_ptr<ide::CommandBars> commandBars_ = ide::CommandBars::Create();
  std::shared_ptr<ide::Addins> addins_;
  IdeOptions options_;
  bool running_ = false;
  std::vector<std::string> helpAsked_;
  std::vector<std::string> dialogsAsked_;
  std::function<void(const std::string&)> dialogObserver_;
};

}  // namespace ide
