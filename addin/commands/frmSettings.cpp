/*
 * Builds the settings dialog from a table and carries values between its controls and the stored
 * settings. The constructor walks Layout() to create the controls and collect their captions,
 * which Design sets. Form_Load fills the controls, attaches change watchers and keeps a snapshot
 * of the inputs in state_. cmdApply_Click compares a new snapshot with that one and saves when
 * they differ. Type prefixes go their own way, through LoadTypePrefix and SaveTypePrefix, to a
 * separate ini file.
 */
#include "addin/commands/frmSettings.h"

#include "addin/codegen/error_handlers.h"
#include "addin/codegen/prefix_table.h"
#include "addin/services/ComDlg.h"
#include "addin/services/Ky_IniFile.h"
#include "addin/services/file_utilities.h"
#include "addin/services/late_bound.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modFolderChoose.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/tip_switches.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

using modIniVarsQuillo::Item2ControlType;
using modIniVarsQuillo::Item2Name;
using modIniVarsQuillo::ItemControlName;

namespace {

constexpr const char* kPrefixSection = "Prefix";
// Joins the lines of the type-prefix box on loading and splits them on saving, so both sides must
// use the same break.
constexpr const char* kCrLf = "\r\n";
// The dialog's help topic in the add-in's help file.
constexpr int32_t kHelpContextId = 1160;

// Design casts these controls to ComboBox without a check, so an item may stand here only if
// Item2ControlType gives COMBOBOX for it.
constexpr int32_t kErrorHandlingCombos[] = {Setting::DefaultErrorHandle, Setting::AddErrorHandlingProperty,
                                            Setting::AddErrorHandlingMethod,
                                            Setting::AddErrorHandlingProcedure};

// What a tab holds, in form order: setting items with their captions (a picker's index beside a path
// item), and on the Prefixes tab the type-prefix editor and two frames.
enum Marker : int32_t { kTypePrefixEditor = -1, kFrame = -2, kFrameEnd = -3 };
// One step in building a tab: a setting item makes an input control, while a Marker makes
// something else or changes the container for the entries after it.
struct Entry {
  int32_t item;
  const char* caption;
  // The button's index in cmdGetPath, which must match a case in cmdGetPath_Click; -1 means no
  // button.
  int16_t picker = -1;
};
struct TabLayout {
  const char* caption;
  std::vector<Entry> entries;
};

// A tab's position is its page number, and the order of entries is the order in which controls are
// added. kFrameEnd goes back to the tab page and not to an outer frame, so frames cannot nest.
const std::vector<TabLayout>& Layout() {
  static const std::vector<TabLayout> layout = {
      {"Developer",
       {{Setting::Developer, "Developer"},
        {Setting::Initials, "Initials"},
        {Setting::Organization, "Organization"},
        {Setting::Copyright, "Copyright"}}},
      {"Error Handling",
       {{Setting::DefaultErrorHandle, "Default ErrorHandle"},
        {Setting::ErrorHandleProcedure, "ErrorHandle Procedure"},
        {Setting::ErrorHandleModule, "ErrorHandle Module"},
        {Setting::ErrorHandler, "ErrorHandler"},
        {Setting::ExitHandler, "ExitHandler"},
        {Setting::MakeProcedureConstantTrue, "Make Procedure Constant True"},
        {Setting::MakeModuleConstantTrue, "Make Module Constant True"}}},
      {"Files and Folders",
       {{Setting::BaseFolder, "Base Folder", 0},
        {Setting::LibraryFolder, "Library Folder", 1},
        {Setting::PrefixStandardsFile, "Prefix Standards File", 3},
        {Setting::ModuleHeaderFile, "Module Header File", 4},
        {Setting::CollectionClassTemplate, "Collection Class Template", 5},
        {Setting::ProcedureHeaderFile, "Procedure Header File", 6},
        {Setting::ErrorHandleFile, "Global ErrorHandle File", 7}}},
      {"Prefixes",
       {{Setting::AutoPrefixVariableName, "Auto Prefix Variable Name"},
        {kTypePrefixEditor, "Type Prefixes"},
        {kFrame, "Scope Prefixes"},
        {Setting::PrefixModule, "Prefix Module"},
        {Setting::PrefixGlobal, "Prefix Global"},
        {kFrameEnd, ""},
        {kFrame, "Argument Prefixes"},
        {Setting::PrefixByRef, "Prefix ByRef"},
        {Setting::PrefixByVal, "Prefix ByVal"},
        {kFrameEnd, ""}}},
      {"Constant Builder",
       {{Setting::SetPickedUpNameUCase, "Set Picked Up Name Uppercase"},
        {Setting::ConstTag, "Const Tag"},
        {Setting::ConstTagBeforeTypeTag, "Const Tag Before Type Tag"}}},
      {"Other",
       {{Setting::ViewTipOfTheDay, "View Tip of the Day on Startup"},
        {Setting::ViewCodeExplorerWindow, "View Code Explorer Window"},
        {Setting::ViewQuilloWindow, "View Shortcuts and Search Window"},
        {Setting::DeclarationIndented, "Declaration Indented"},
        {Setting::ModuleNameConstant, "Module Name Constant"},
        {Setting::ProcedureNameConstant, "Procedure Name Constant"}}},
      {"Procedure Builder",
       {{Setting::AddErrorHandlingProcedure, "Add Error Handling"},
        {Setting::AddHeaderProcedure, "Add Header Procedure"},
        {Setting::AddProcedureConstant, "Add Procedure Constant"},
        {Setting::AddModuleConstantProcedure, "Add Module Constant Procedure"},
        {Setting::AddHourglassProcedure, "Add Hourglass Procedure"},
        {Setting::ArgumentsOnSeparateLines, "Arguments on Separate Lines"},
        {Setting::AddReturnStatement, "Add Return Statement"}}},
      {"Property Builder",
       {{Setting::AddErrorHandlingProperty, "Add Error Handling"},
        {Setting::AddPropertyConstant, "Add Property Constant"},
        {Setting::AddModuleConstantProperty, "Add Module Constant"}}},
      {"Method Builder",
       {{Setting::AddErrorHandlingMethod, "Add Error Handling"},
        {Setting::AddHeaderMethod, "Add Header"},
        {Setting::AddMethodConstant, "Add Method Constant"},
        {Setting::AddModuleConstantMethod, "Add Module Constant"},
        {Setting::AddHourglassMethod, "Add Hourglass"}}},
      {"Lines of Code",
       {{Setting::OpenOnCurrentProject, "Open On Current Project"},
        {Setting::IncludeComment, "Include Comment"},
        {Setting::ExplicitArguments, "Explicit Arguments"},
        {Setting::EachArgumentOnANewLine, "Each Argument on a New Line"}}},
      {"Select Case",
       {{Setting::AddCaseElse, "Add Case Else"},
        {Setting::InsertReturnValues, "Insert Return Values"},
        {Setting::CodeCaseElse, "Code Case Else"}}},
  };
  return layout;
}

}  // namespace

// The events are connected after the loop because txtTypePrefix is null until the loop meets
// kTypePrefixEditor; Layout() must therefore keep that entry.
frmSettings::frmSettings() : ui::Form("frmSettings") {
  int16_t page = 0;
  for (const TabLayout& tab : Layout()) {
    tab_captions_.push_back(tab.caption);
    ui::Control* container = tabOptions.get();
    int16_t containerPage = page;
    for (const Entry& entry : tab.entries) {
      if (entry.item == kTypePrefixEditor) {
        captions_.emplace_back(Add<ui::Label>("lblTypePrefix", container, containerPage).get(),
                               entry.caption);
        txtTypePrefix = Add<ui::TextBox>("txtTypePrefix", container, containerPage);
      } else if (entry.item == kFrame) {
        auto frame = Add<ui::Frame>("fra" + vb::Replace(entry.caption, " ", ""), tabOptions.get(), page);
        captions_.emplace_back(frame.get(), entry.caption);
        container = frame.get();
        // Pages belong to the tab control, so controls inside a frame get page 0. The Prefixes tab
        // is page 3, for example: its frames are added on page 3, but Prefix Module goes into
        // fraScopePrefixes with page 0.
        containerPage = 0;
      } else if (entry.item == kFrameEnd) {
        container = tabOptions.get();
        containerPage = page;
      } else {
        AddItemControl(entry.item, entry.caption, container, containerPage, entry.picker);
      }
    }
    ++page;
  }
  cmdOK = Add<ui::CommandButton>("cmdOK");
  cmdCancel = Add<ui::CommandButton>("cmdCancel");
  cmdApply = Add<ui::CommandButton>("cmdApply");
  cmdHelp = Add<ui::CommandButton>("cmdHelp");

  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  // If cancel is already set the form stays open and still needs its watchers and snapshot.
  Unload.Connect([this](int16_t& cancel) {
    if (cancel == 0) Form_Unload();
  });
  cmdOK->Click.Connect([this] { cmdOK_Click(); });
  cmdCancel->Click.Connect([this] { cmdCancel_Click(); });
  cmdApply->Click.Connect([this] { cmdApply_Click(); });
  cmdGetPath.Wire([this](ui::CommandButton& button) {
    int16_t index = button.Index();
    button.Click.Connect([this, index] { cmdGetPath_Click(index); });
  });
  txtTypePrefix->GotFocus.Connect([this] { txtTypePrefix_GotFocus(); });
  txtTypePrefix->LostFocus.Connect([this] { txtTypePrefix_LostFocus(); });
}

// Item2ControlType decides the kind of control, and any answer but CHECKBOX or COMBOBOX makes a
// text box. The name comes from ItemControlName, by which Design, Form_Load and TextBoxOf find the
// control again.
void frmSettings::AddItemControl(int32_t item, const char* caption, ui::Control* container, int16_t page,
                                 int16_t picker) {
  std::string name = ItemControlName(item);
  std::string type = Item2ControlType(item);
  if (type == "CHECKBOX") {
    auto check = Add<ui::CheckBox>(name, container, page);
    // A check box shows its own caption, so it returns before the label is made.
    captions_.emplace_back(check.get(), caption);
    if (item == Setting::ViewTipOfTheDay) chkViewTipOfTheDay = check;
    return;
  }
  // The label's name is the control's with the first three characters replaced: txtName would give
  // lblName. A name shorter than three characters makes substr throw.
  captions_.emplace_back(Add<ui::Label>("lbl" + name.substr(3), container, page).get(), caption);
  if (type == "COMBOBOX")
    Add<ui::ComboBox>(name, container, page);
  else
    Add<ui::TextBox>(name, container, page);
  if (picker >= 0) captions_.emplace_back(cmdGetPath.Add(picker, container, page).get(), "...");
}

void frmSettings::Design() {
  SetCaption("Settings");
  SetBorderStyle(ui::vbFixedDialog);
  SetHelpContextID(kHelpContextId);
  tabOptions->SetTabs(static_cast<int16_t>(tab_captions_.size()));
  for (size_t tab = 0; tab < tab_captions_.size(); ++tab)
    tabOptions->SetTabCaption(static_cast<int16_t>(tab), tab_captions_[tab]);
  // These are raw pointers, valid only while the form keeps its controls.
  for (auto& [control, caption] : captions_) control->SetCaption(caption);
  for (int32_t item : kErrorHandlingCombos)
    static_cast<ui::ComboBox&>(*Controls().Find(ItemControlName(item))).SetStyle(ui::vbComboDropdown);
  // This list accepts only the choices it offers, while the error-handling boxes also take typed
  // text.
  static_cast<ui::ComboBox&>(*Controls().Find(ItemControlName(Setting::AutoPrefixVariableName)))
      .SetStyle(ui::vbComboDropdownList);
  txtTypePrefix->SetMultiLine(true);
  cmdOK->SetCaption("OK");
  cmdOK->SetDefault(true);
  cmdCancel->SetCaption("Cancel");
  cmdCancel->SetCancel(true);
  cmdApply->SetCaption("&Apply");
  cmdApply->SetEnabled(false);
  cmdHelp->SetCaption("Help");
}

// Registers a function and not a form, so the default instance is asked for only when that
// function is called.
void frmSettings::Register() {
  LateBound::RegisterForm(modIniVarsQuillo::SettingsFormName, [] { return ui::Default<frmSettings>(); });
}

// The reference cast throws std::bad_cast for any other kind of control, so pass only items that
// AddItemControl made as text boxes.
ui::TextBox& frmSettings::TextBoxOf(int32_t item) const {
  return dynamic_cast<ui::TextBox&>(Controls().Item(ItemControlName(item)));
}

// Snapshots are compared position by position, which works because each walks Controls() in the
// same order. Labels, buttons and frames add nothing. Because of the trimming, "Ann " and "Ann"
// give the same entry, so outer spaces alone are not a change.
std::vector<std::string> frmSettings::InputState() const {
  std::vector<std::string> state;
  for (const auto& control : Controls()) {
    if (const auto* combo = dynamic_cast<const ui::ComboBox*>(control.get()))
      state.push_back(vb::Trim(combo->Text()));
    else if (const auto* textBox = dynamic_cast<const ui::TextBox*>(control.get()))
      state.push_back(vb::Trim(textBox->Text()));
    else if (const auto* check = dynamic_cast<const ui::CheckBox*>(control.get()))
      state.push_back(std::to_string(check->Value()));
  }
  return state;
}

// The order matters: settings, lists and type prefixes go in before the watchers are attached and
// the snapshot is taken, so that loading them does not pass for a user's change.
void frmSettings::Form_Load() {
  // Report, then go on: one failing step leaves the rest of the dialog filled.
  vb::Handler handler("frmSettings.Form_Load");
  handler.Trap([&] {
    help_ = std::make_unique<clsHtmlHelpForForm>();
    help_->init(*this, *cmdHelp, "");
  });
  handler.Trap([&] { tabOptions->SetTab(0); });
  handler.Trap([&] { modIniVarsQuillo::Form_Load_Settings(*this); });
  handler.Trap([&] {
    auto names = basGlobal::ErrorHandlersList();
    if (!names) return;
    for (int32_t item : kErrorHandlingCombos) {
      auto& combo = dynamic_cast<ui::ComboBox&>(Controls().Item(ItemControlName(item)));
      for (int32_t i = 1; i <= names->Count(); ++i) combo.AddItem(names->Item(i));
    }
  });
  handler.Trap([&] { LoadTypePrefix(); });
  handler.Trap([&] {
    appliers_ = std::make_unique<vb::Collection<std::shared_ptr<clsApply>>>();
    state_.clear();
    for (const auto& control : Controls()) {
      // Watches the same three kinds of control that InputState reads. Keep the two in step, or a
      // change could enable Apply and then not be found by the comparison.
      if (!dynamic_cast<ui::ComboBox*>(control.get()) && !dynamic_cast<ui::TextBox*>(control.get()) &&
          !dynamic_cast<ui::CheckBox*>(control.get()))
        continue;
      auto applier = std::make_shared<clsApply>();
      applier->init(*control, *cmdApply);
      appliers_->Add(applier);
    }
    state_ = InputState();
  });
  handler.Trap([&] {
    // One box edits both switches: ticked unless both are off.
    bool bothOff = vb::Val(TipSwitches::Read(TipSwitches::Startup)) == 0 &&
                   vb::Val(TipSwitches::Read(TipSwitches::BuilderOpen)) == 0;
    chkViewTipOfTheDay->SetValue(bothOff ? ui::vbUnchecked : ui::vbChecked);
  });
}

void frmSettings::Form_Activate() {
  if (!FirstUse) return;
  // Cleared before the message, so a further activation does not ask again.
  FirstUse = false;
  ui::MsgBox("Please enter your personal data", ui::vbInformation | ui::vbOKOnly);
}

void frmSettings::Form_Unload() {
  appliers_.reset();
  state_.clear();
}

void frmSettings::cmdOK_Click() {
  // A failed Apply keeps the dialog open: closing would lose what the user entered.
  if (cmdApply->Enabled() && !cmdApply_Click()) return;
  ui::Unload(*this);
}

void frmSettings::cmdCancel_Click() {
  ui::Unload(*this);
}

bool frmSettings::cmdApply_Click() {
  vb::Handler handler("frmSettings.cmdApply_Click");
  // Set to false when a file could not be written, which raises no error here. Trap runs the
  // lambda before the && below reads this, so both kinds of failure reach the caller.
  bool saved = true;
  return handler.Trap([&] {
    // Compared exactly, item by item: a change of letter case is a change, and so is text moved
    // from one box to the next.
    std::vector<std::string> state = InputState();
    if (state != state_) {
      std::string unsaved = modIniVarsQuillo::Form_Save_Settings(*this);
      // SaveTypePrefix stands first in the condition so that it runs even when the settings
      // failed. The path reported is that of the first failure.
      if (!SaveTypePrefix() && unsaved.empty()) unsaved = modCodeFolders::PrefixStandardsFilePath();
      if (!unsaved.empty()) {
        // Said once, whatever the number of sections that failed; the dialog stays open with what
        // was typed, to be applied again once the file can be written, or cancelled.
        ui::MsgBox("The settings could not be saved in " + unsaved + ".", ui::vbExclamation | ui::vbOKOnly);
        saved = false;
        return;
      }
      // What is saved is the reference now: undoing the change later is a change again.
      state_ = std::move(state);
    }
    // Reached also when the inputs equal the snapshot, as after a change that was undone. It comes
    // after the save because the windows follow the settings just written.
    DockableWindowsFollowSettings();
    // Both switches get the box's value: if they were 0 and 1, the box was loaded ticked, and both
    // become 1 unless the user clears it.
    int16_t tips = chkViewTipOfTheDay->Value();
    TipSwitches::Write(TipSwitches::Startup, tips);
    TipSwitches::Write(TipSwitches::BuilderOpen, tips);
    cmdApply->SetEnabled(false);
    tabOptions->SetFocus();
  }) && saved;
}

// Turns each entry of the section into one line: an entry Long with the value lng becomes "Long =
// lng". Without a file the box is left alone; with a file that lacks the section it is emptied.
void frmSettings::LoadTypePrefix() {
  std::string path = modCodeFolders::PrefixStandardsFilePath();
  if (path.empty() || !basGlobal::FileExists(path)) return;
  auto ini = std::make_shared<Ky_IniFile>();
  ini->SetName(path);
  std::string text;
  if (ini->SectionExists(kPrefixSection)) {
    auto section = ini->Item(kPrefixSection);
    for (int32_t i = 1; i <= section->Count(); ++i) {
      auto item = section->Item(i);
      text += item->Name() + " = " + item->Value() + kCrLf;
    }
  }
  txtTypePrefix->SetText(text);
}

// Clears the section and sets it again from the box, so a line the user deleted disappears from
// the file too. Having no file to write to counts as success.
bool frmSettings::SaveTypePrefix() {
  vb::Handler handler("frmSettings.SaveTypePrefix");
  std::string path = modCodeFolders::PrefixStandardsFilePath();
  // The dialog never creates the prefix standards file.
  if (path.empty() || !basGlobal::FileExists(path)) return true;
  auto ini = std::make_shared<Ky_IniFile>();
  if (!handler.Trap([&] { ini->SetName(path); })) return false;
  // An empty box leaves the file's entries alone, so this test must come before the clearing
  // below.
  if (txtTypePrefix->Text().empty()) return true;
  handler.Trap([&] {
    // A missing section needs no clearing. Otherwise the first entry is removed until none is
    // left, so no index has to be kept up to date.
    if (!ini->SectionExists(kPrefixSection)) return;
    auto section = ini->Item(kPrefixSection);
    while (section->Count() > 0) section->Remove(1);
  });
  for (const std::string& line : vb::Split(txtTypePrefix->Text(), kCrLf)) {
    // Text built by LoadTypePrefix ends in a line break, so the split yields an empty last piece.
    if (vb::Trim(line).empty()) continue;
    // A line without "=" is reported and skipped; the other lines are saved.
    handler.Trap([&] {
      // "Long = lng" splits into "Long " and " lng"; trimming then gives name and value.
      std::vector<std::string> pieces = vb::Split(line, "=");
      if (pieces.size() < 2) vb::Raise(vb::errSubscript, {}, "No \"=\" in the type-prefix line: " + line);
      std::string name = vb::Trim(pieces[0]), value = vb::Trim(pieces[1]);
      // A name the file would read back as a section, a comment or nothing, or a lone line break,
      // would spoil the lines after it.
      if (name.empty() || name[0] == '[' || name[0] == ';' ||
          (name + value).find_first_of("\r\n") != std::string::npos)
        vb::Raise(vb::errInvalidCall, {}, "Not a type name in the type-prefix line: " + line);
      ini->SetValue(kPrefixSection, name, value);
    });
  }
  if (!ini->Save(true)) return false;  // the dialog says which file refused
  // The file is already written, so a failure here is reported and the result stays true.
  handler.Trap([] { basGlobal::TypePrefixFromIniFile(); });
  return true;
}

// Puts the chosen path in the item's text box only; it is stored when Apply runs.
void frmSettings::cmdGetPath_Click(int16_t index) {
  vb::Handler handler("frmSettings.cmdGetPath_Click");
  handler.Trap([&] {
    struct FilePicker {
      int32_t item;
      const char* extension;
      const char* filter;
      std::string (*savedPath)();  // the saved setting's path, or nullptr
    };
    // Starts from the path now in the box, applied or not; an empty box gives the fallback.
    auto folderOfBox = [](const ui::TextBox& box, const std::string& fallback) {
      return box.Text().empty()
                 ? fallback
                 : modCodeFolders::PathOfFile(modCodeFolders::MakeAbsolutePath(box.Text(), ""));
    };
    // Calls savedPath without a null test, so only cases that fill that field may use it, as 5 and
    // 7 do.
    auto savedFolder = [](std::string (*savedPath)()) {
      std::string saved = savedPath();
      return saved.empty() ? modCodeFolders::AppFolder() : modCodeFolders::PathOfFile(saved);
    };
    FilePicker picker{};
    std::string initialFolder;
    switch (index) {
      // The return leaves the whole lambda: SelectFolder finishes the folder items, and the file
      // dialog below is skipped.
      case 0: SelectFolder(TextBoxOf(57), modCodeFolders::BaseFolder(), 57); return;
      case 1: SelectFolder(TextBoxOf(56), modCodeFolders::LibraryFolder(), 56); return;
      case 3:
        picker = {55, "ini", "*.ini|*.ini", nullptr};
        initialFolder = modCodeFolders::AppFolder();
        break;
      case 4:
        picker = {54, "bas", "*.bas|*.bas", nullptr};
        initialFolder = folderOfBox(TextBoxOf(54), modCodeFolders::FragmentsFolder());
        break;
      case 5:
        picker = {52, "cls", "*.cls|*.cls", &modCodeFolders::CollectionClassTemplatePath};
        initialFolder = folderOfBox(TextBoxOf(52), savedFolder(picker.savedPath));
        break;
      case 6:
        picker = {53, "bas", "*.bas|*.bas", nullptr};
        initialFolder = folderOfBox(TextBoxOf(53), modCodeFolders::FragmentsFolder());
        break;
      case 7:
        picker = {51, "bas", "*.bas|*.bas", &modCodeFolders::ErrorHandleFilePath};
        initialFolder = folderOfBox(TextBoxOf(51), savedFolder(picker.savedPath));
        break;
      default: return;
    }
    // An empty result means that nothing was chosen, and the box keeps its text.
    std::string chosen = SelectFile(Item2Name(picker.item), picker.extension, picker.filter, initialFolder);
    if (!chosen.empty()) TextBoxOf(picker.item).SetText(modCodeFolders::MakeRelativeToAppFolder(chosen));
  });
}

std::string frmSettings::SelectFile(const std::string& title, const std::string& extension,
                                    const std::string& filter, const std::string& initialFolder) {
  // Assigned in the last step only, so an error in the dialog leaves it empty, which the caller
  // takes as no choice.
  std::string chosen;
  vb::Handler handler("frmSettings.SelectFile");
  handler.Trap([&] {
    ComDlg dialog;
    dialog.SetDialogTitle(title);
    dialog.SetExtension(extension);
    dialog.SetDirectory(initialFolder);
    dialog.SetFilter(filter);
    dialog.ShowOpen();
    chosen = dialog.FileName();
  });
  return chosen;
}

// The starting folder is the box's text, else the default, else the application folder. There is
// no handler here, so errors go up to the Trap in cmdGetPath_Click.
void frmSettings::SelectFolder(ui::TextBox& textBox, const std::string& defaultFolder, int32_t item) {
  std::string initial = !textBox.Text().empty()  ? modCodeFolders::MakeAbsolutePath(textBox.Text())
                        : !defaultFolder.empty() ? defaultFolder
                                                 : modCodeFolders::AppFolder();
  std::string folder = modFolderChoose::BrowseForFolder(Item2Name(item), initial, 0);
  if (!folder.empty())
    textBox.SetText(modCodeFolders::AddBackslash(modCodeFolders::MakeRelativeToAppFolder(folder)));
}

// Enter should start a new line in this multi-line box; with OK as the default button it would
// press OK. Losing the focus restores the default.
void frmSettings::txtTypePrefix_GotFocus() {
  cmdOK->SetDefault(false);
}

void frmSettings::txtTypePrefix_LostFocus() {
  cmdOK->SetDefault(true);
}

// Lets a caller that knows only member names reach these three. The table is static and shared by
// all instances, so its lambda takes the form as an argument and does not capture this; it also
// drops the bool that SaveTypePrefix returns.
vb::Variant frmSettings::CallByName(std::string_view member, ui::Args& args) {
  static const auto table =
      ui::DispatchTable<frmSettings>()
          .Property("FirstUse", &frmSettings::FirstUse)
          .Add("LoadTypePrefix", &frmSettings::LoadTypePrefix)
          .Add("SaveTypePrefix", 0, [](frmSettings& f, ui::Args&) { f.SaveTypePrefix(); });
  return table.Call(*this, member, args);
}
