// Tests addin/commands/frmSettings.cpp, frmSettings_windows.cpp.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/globals.h"
#include "addin/codegen/prefix_table.h"
#include "addin/commands/frmSettings.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/window.h"
#include "platform/ui/button.h"
#include "platform/ui/describe.h"
#include "platform/vb/faults.h"
#include "platform/win/app.h"
#include "platform/win/settings.h"
#include "tests/support/support.h"
#include "tests/support/watching_user.h"

namespace {

using modIniVarsQuillo::InitializeGlobalVars;

// The prefix file each test starts from. Tests compare the file's text byte for byte, so the line
// ends and the order of sections and keys count: Byte, Long, String is also the order in which the
// type prefix editor shows them.
const char* const kPrefixIni =
    "[Scope Prefix]\r\nPrefix Module=m\r\nPrefix Global=g\r\n[Argument Prefix]\r\nPrefix ByRef=r\r\nPrefix "
    "ByVal=v\r\n"
    "[Prefix]\r\nByte=byt\r\nLong=lng\r\nString=str\r\n";

// Runs the real settings dialog against files in a sandbox. A test queues the user's actions,
// calls Open(), which returns when the script has closed the dialog, and then checks the two ini
// files, the SettingValues and PrefixTable globals and the tip switches in the settings store. The
// watch callback runs before each action on the dialog, so the first snapshot shows it as opened
// and the last shows it just before the closing action.
class SettingsDialog : public tests::Sandbox {
 protected:
  // The add-in path and the files have to be in place before the globals are loaded from them. The
  // dialog is registered and the user set after that, so this first load must get by without
  // opening the dialog.
  void SetUp() override {
    Sandbox::SetUp();
    std::filesystem::create_directories(Linux("addin"));
    win::App::SetLinuxPath(Linux("addin"));
    WriteRaw("addin/quillo/Fragments/ErrorHandlers/Simple.bas", "Attribute VB_Name = \"Simple\"\r\n");
    WriteRaw("addin/quillo/Fragments/ErrorHandlers/Trace.bas", "Attribute VB_Name = \"Trace\"\r\n");
    WriteRaw("addin/qlotp.ini", kPrefixIni);
    InitializeGlobalVars(false);  // writes qlousr.ini with every default
    basGlobal::TypePrefixFromIniFile();
    frmSettings::Register();
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
  }
  // The windows, the settings and the prefix table are globals that outlive the fixture, so what
  // is left in them would reach the next test.
  void TearDown() override {
    DirectAccessWindow.reset();
    CodeExplorerWindow.reset();
    ui::ResetUi();
    ui::SetUser(nullptr);
    SettingValues = {};
    PrefixTable.clear();
    Sandbox::TearDown();
  }

  // As the Settings command opens it: the shared instance, modal (the settings loader reaches the same
  // instance by its name, below).
  static void Open() { ui::Default<frmSettings>()->Show(ui::vbModal); }
  // Watches the named controls (and whether Apply is enabled) at each step of the open dialog.
  void Watch(std::vector<std::string> controls) {
    // The control names are captured by value because the callback runs during Open(), long after
    // Watch() has returned.
    user->watch = [this, controls](ui::Form& dialog) {
      std::map<std::string, std::string> values;
      for (const auto& name : controls) values[name] = tests::Shown(dialog, name);
      // Stored under its own key in each snapshot, so Watch({}) still records the state of the
      // Apply button.
      values["Apply"] = dialog.Controls().Item("cmdApply").Enabled() ? "on" : "off";
      steps.push_back(values);
    };
  }
  // Looks in the raw text. Callers put \r\n around a key and its value so that a whole line has to
  // match and a longer value doesn't pass.
  bool Contains(const std::string& rel, const std::string& text) const {
    return ReadRaw(rel).find(text) != std::string::npos;
  }
  // Takes the setting's index in SettingValues. The value is turned into text, so a Boolean reads
  // "False" and not "0".
  std::string Setting(int32_t item) const { return vb::CStr(SettingValues[static_cast<size_t>(item)]); }
  // The default "missing" tells a switch that was never written from one saved as "0".
  static std::string Switch(const char* key) { return win::GetSetting("Quillo", "Quillo", key, "missing"); }
  // The write time shows a rewrite even when the new content equals the old.
  std::filesystem::file_time_type Stamp(const std::string& rel) const {
    return std::filesystem::last_write_time(Linux(rel));
  }

  std::shared_ptr<tests::WatchingUser> user;
  std::vector<std::map<std::string, std::string>> steps;
};

TEST_F(SettingsDialog, EachKindOfControlIsSavedAndShownAgain) {
  Watch({"txtDeveloper", "cboDefaultErrorHandle", "chkMakeModuleConstantTrue", "cboAutoPrefixVariableName"});
  // The dialog opens on the Developer tab, so txtDeveloper can be set straight away. The other
  // controls are reached by changing the tab first.
  user->Set("txtDeveloper", "Ann Smith")
      .Set("tabOptions", "Error Handling")
      .Set("cboDefaultErrorHandle", "Trace")
      .Set("chkMakeModuleConstantTrue", "0")
      .Set("tabOptions", "Prefixes")
      .Set("cboAutoPrefixVariableName", "Always Auto Prefix")
      .Click("cmdOK");
  Open();
  ASSERT_FALSE(user->Failure()) << user->Failure()->Description();
  EXPECT_EQ(steps.front().at("Apply"), "off");
  EXPECT_EQ(steps.front().at("cboAutoPrefixVariableName"), "Auto Prefix before capital char");
  EXPECT_EQ(steps.back().at("Apply"), "on");

  // "Always Auto Prefix" is the second choice and is saved by its zero-based position, 1. A
  // cleared check box is saved as 0, and the untouched procedure constant keeps its default of -1,
  // which stands for checked.
  for (const char* line : {"\r\nDeveloper=Ann Smith\r\n", "\r\nDefault Error Handle=Trace\r\n",
                           "\r\nMake Module Constant True=0\r\n", "\r\nAuto Prefix Variable Name=1\r\n",
                           "\r\nMake Procedure Constant True=-1\r\n"})
    EXPECT_TRUE(Contains("addin/qlousr.ini", line)) << line;
  EXPECT_EQ(Setting(0), "Ann Smith");
  EXPECT_EQ(Setting(10), "False");
  EXPECT_EQ(Setting(46), "1");
  EXPECT_FALSE(ui::Default<frmSettings>()->Loaded());

  // Opened again, the dialog shows what was saved.
  steps.clear();
  user->Click("cmdCancel");
  Open();
  // One queued action gives one snapshot, the dialog as it opened.
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0], (std::map<std::string, std::string>{{"txtDeveloper", "Ann Smith"},
                                                          {"cboDefaultErrorHandle", "Trace"},
                                                          {"chkMakeModuleConstantTrue", "0"},
                                                          {"cboAutoPrefixVariableName", "Always Auto Prefix"},
                                                          {"Apply", "off"}}));
}

TEST_F(SettingsDialog, LayoutTabsAndTheErrorHandlerLists) {
  std::string described;
  user->watch = [&](ui::Form& dialog) {
    described = ui::Describe(dialog);
    // The choices are the names of the two files that SetUp puts in the ErrorHandlers folder,
    // without ".bas".
    auto choices = dialog.Controls().Item("cboAddErrorHandlingMethod").Choices();
    EXPECT_EQ(choices, (std::vector<std::string>{"Simple", "Trace"}));
    EXPECT_EQ(dialog.Controls().Item("cboAutoPrefixVariableName").Choices(),
              (std::vector<std::string>{"No Auto Prefix", "Always Auto Prefix",
                                        "Auto Prefix before capital char"}));
  };
  user->Close();
  Open();
  EXPECT_NE(described.find("\"Settings\" (frmSettings)\n"), std::string::npos);
  EXPECT_NE(described.find(
                " = \"Developer\" of [Developer, Error Handling, Files and Folders, Prefixes, Constant "
                "Builder, Other, Procedure Builder, Property Builder, Method Builder, Lines of Code, Select "
                "Case]"),
            std::string::npos);
  for (const char* control :
       {"CheckBox chkViewTipOfTheDay \"View Tip of the Day on Startup\"",
        "Label lblDefaultErrorHandle = \"Default ErrorHandle\"",
        "CheckBox chkSetPickedUpNameUCASE \"Set Picked Up Name Uppercase\"",
        "Frame fraScopePrefixes \"Scope Prefixes\"", "Label lblErrorHandleFile = \"Global ErrorHandle File\"",
        "CommandButton cmdGetPath(7) \"...\"", "Label lblTypePrefix = \"Type Prefixes\"",
        "CommandButton cmdApply \"&Apply\"",
        "CheckBox chkViewQuilloWindow \"View Shortcuts and Search Window\""})
    EXPECT_NE(described.find(control), std::string::npos) << control;
  // The indexes of the path buttons have a gap at 2, so code that walks over them can't assume a
  // full run up to 7.
  EXPECT_EQ(described.find("cmdGetPath(2)"), std::string::npos);
}

TEST_F(SettingsDialog, ApplySavesAtOnceAndCancelKeepsWhatWasApplied) {
  std::string userIni = ReadRaw("addin/qlousr.ini");
  // Cancel alone writes nothing.
  user->Set("txtDeveloper", "X").Click("cmdCancel");
  Open();
  EXPECT_EQ(ReadRaw("addin/qlousr.ini"), userIni);
  EXPECT_EQ(Switch("Show Tips at Startup"), "missing");

  Watch({"txtInitials"});
  user->Set("txtInitials", "AS").Click("cmdApply").Set("txtOrganization", "Org").Click("cmdCancel");
  Open();
  // Four actions, four snapshots: [1] follows the first edit, [2] follows Apply and [3] follows
  // the second edit, which Cancel then drops.
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].at("Apply"), "on");
  EXPECT_EQ(steps[2].at("Apply"), "off");
  EXPECT_EQ(steps[3].at("Apply"), "on");
  // Both keys are matched in one piece: the initials were applied, while the organization typed
  // after Apply stayed out of the file.
  EXPECT_TRUE(Contains("addin/qlousr.ini", "\r\nInitials=AS\r\nOrganization=\r\n"));
  EXPECT_EQ(Setting(1), "AS");
  EXPECT_EQ(Switch("Show Tips at Startup"), "0");
  EXPECT_EQ(Switch("Show Tips at Builder Open"), "0");
}

TEST_F(SettingsDialog, ApplyWithoutChangeWritesOnlyTheTipSwitches) {
  auto userStamp = Stamp("addin/qlousr.ini");
  auto prefixStamp = Stamp("addin/qlotp.ini");
  Watch({});
  // A change undone: Apply is enabled, but there is nothing to save.
  user->Set("txtDeveloper", "X").Set("txtDeveloper", "").Click("cmdApply").Click("cmdOK");
  Open();
  // Apply goes by edits, not by a comparison with the saved values: after X was typed and removed
  // again the button is still on. It goes off once Apply has run.
  EXPECT_EQ(steps[2].at("Apply"), "on");
  EXPECT_EQ(steps[3].at("Apply"), "off");
  EXPECT_EQ(Stamp("addin/qlousr.ini"), userStamp);
  EXPECT_EQ(Stamp("addin/qlotp.ini"), prefixStamp);
  EXPECT_EQ(Switch("Show Tips at Startup"), "0");
  EXPECT_EQ(Switch("Show Tips at Builder Open"), "0");
}

TEST_F(SettingsDialog, TheDockableWindowsFollowTheirSettingsOnApply) {
  DirectAccessWindow = std::make_shared<ide::Window>(ide::vbext_wt_ToolWindow, "Shortcuts and Search");
  CodeExplorerWindow = std::make_shared<ide::Window>(ide::vbext_wt_ToolWindow, "Code Explorer");
  DirectAccessWindow->SetVisible(true);  // shown by the user while its setting is off
  std::vector<std::string> visible;
  // Each entry holds two digits, the shortcuts window first and the Code Explorer second, with 1
  // for visible.
  user->watch = [&](ui::Form&) {
    visible.push_back(std::to_string(DirectAccessWindow->Visible()) +
                      std::to_string(CodeExplorerWindow->Visible()));
  };
  user->Set("tabOptions", "Other").Set("chkViewCodeExplorerWindow", "1").Click("cmdApply").Click("cmdCancel");
  Open();
  // The windows stay as they were through both edits. Apply then turns "10" into "01": the
  // shortcuts window is hidden because its setting is off, and the Code Explorer is shown because
  // its setting was just switched on.
  EXPECT_EQ(visible, (std::vector<std::string>{"10", "10", "10", "01"}));
  EXPECT_TRUE(Contains("addin/qlousr.ini", "\r\nView Code Explorer Window=-1\r\n"));

  user->Set("tabOptions", "Other").Set("chkViewCodeExplorerWindow", "0").Click("cmdOK");
  Open();
  EXPECT_FALSE(CodeExplorerWindow->Visible());

  // Without windows Apply goes on as before.
  user->watch = nullptr;
  // The callback above dereferences both pointers, so it has to be gone before they are reset.
  DirectAccessWindow.reset();
  CodeExplorerWindow.reset();
  user->Set("tabOptions", "Other").Set("chkViewQuilloWindow", "1").Click("cmdOK");
  Open();
  EXPECT_TRUE(Contains("addin/qlousr.ini", "\r\nView Quillo Window=-1\r\n"));
}

TEST_F(SettingsDialog, TipSwitchesThatDisagreeWithSetting49EnableApplyAtOnce) {
  win::SaveSetting("Quillo", "Quillo", "Show Tips at Startup", "0");
  // The two switches differ from each other, and the saved setting 49 is still off by default.
  win::SaveSetting("Quillo", "Quillo", "Show Tips at Builder Open", "1");
  Watch({"chkViewTipOfTheDay"});
  user->Click("cmdOK");
  Open();
  // The box follows the switch that is on, not the saved setting. That difference counts as a
  // change, so OK without an edit writes -1 to the file and brings both switches to 1.
  EXPECT_EQ(steps[0].at("chkViewTipOfTheDay"), "1");
  EXPECT_EQ(steps[0].at("Apply"), "on");
  EXPECT_TRUE(Contains("addin/qlousr.ini", "\r\nView Tip Of The Day=-1\r\n"));
  EXPECT_EQ(Switch("Show Tips at Startup"), "1");
  EXPECT_EQ(Switch("Show Tips at Builder Open"), "1");
}

TEST_F(SettingsDialog, ALetterCaseChangeAndAnUndoneChangeAreSaved) {
  // The prefix was "m", so a comparison that ignored letter case would find nothing to save.
  user->Set("tabOptions", "Prefixes").Set("txtPrefixModule", "M").Click("cmdOK");
  Open();
  EXPECT_TRUE(Contains("addin/qlotp.ini", "\r\nPrefix Module=M\r\n"));

  // Applied, then set back as it was at loading: the second change is saved too.
  user->Set("txtDeveloper", "Bob").Click("cmdApply").Set("txtDeveloper", "").Click("cmdOK");
  Open();
  // The comparison has to be with the value last applied. Against the value at loading, the empty
  // text would look unchanged and Bob would stay in the file.
  EXPECT_TRUE(Contains("addin/qlousr.ini", "[Developer]\r\nDeveloper=\r\n"));
  EXPECT_EQ(Setting(0), "");
}

TEST_F(SettingsDialog, AFailedApplyIsReportedAndTheDialogStaysOpen) {
  tests::ErrorLog reports;
  // The last argument limits the fault to one call, so the second OK gets through.
  vb::InjectFault("win.SaveSetting", vb::errPermissionDenied, {}, 1);
  Watch({"txtDeveloper"});
  user->Set("txtDeveloper", "Zoe").Click("cmdOK").Click("cmdOK");
  Open();
  ASSERT_FALSE(user->Failure());
  // OK saves through the same handler as Apply, which is why the error is logged under
  // cmdApply_Click. 70 is Visual Basic's "Permission denied".
  EXPECT_EQ(reports.entries, std::vector<std::string>{"70 frmSettings.cmdApply_Click"});
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[2].at("Apply"), "on");           // open still, Apply enabled
  EXPECT_EQ(Switch("Show Tips at Startup"), "0");  // the second OK
  EXPECT_EQ(Setting(0), "Zoe");
}

TEST_F(SettingsDialog, ASaveTheFileRefusesKeepsTheDialogOpenAndSaysSoOnce) {
  const std::string userIni = ReadRaw("addin/qlousr.ini");
  tests::ErrorLog reports;
  // The fault is tied to the user's ini file and has no call limit, so it lasts until the callback
  // clears it.
  vb::InjectFault("win.WritePrivateProfileSectionA", vb::errPermissionDenied, "qlousr.ini");
  std::vector<std::string> shown;
  user->watch = [&](ui::Form& dialog) {
    shown.push_back(tests::Shown(dialog, "txtDeveloper") +
                    (dialog.Controls().Item("cmdApply").Enabled() ? " on" : ""));
    // No message box has been shown before the first OK, so the checks below run just at the step
    // before the second OK. Clearing the fault there is early enough, because the callback comes
    // before the click.
    if (user->boxes.empty()) return;
    // Told once, nothing written; then the file can be written again and OK is pressed again.
    EXPECT_EQ(ReadRaw("addin/qlousr.ini"), userIni);
    EXPECT_EQ(Setting(0), "");
    vb::ClearFaults();
  };
  user->Set("txtDeveloper", "Zoe").Click("cmdOK").Answer(ui::vbOK).Click("cmdOK");
  Open();
  ASSERT_FALSE(user->Failure()) << user->Failure()->Description();
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_TRUE(user->boxes[0].prompt.starts_with("The settings could not be saved in "))
      << user->boxes[0].prompt;
  EXPECT_TRUE(user->boxes[0].prompt.ends_with("\\qlousr.ini.")) << user->boxes[0].prompt;
  // Four actions but three snapshots, since the answer goes to the message box and not to the
  // dialog.
  EXPECT_EQ(shown, (std::vector<std::string>{"", "Zoe on", "Zoe on"}));  // open still, with what was typed
  EXPECT_EQ(reports.entries, std::vector<std::string>{});                // said by the dialog alone
  EXPECT_TRUE(Contains("addin/qlousr.ini", "[Developer]\r\nDeveloper=Zoe\r\n"));
  EXPECT_EQ(Setting(0), "Zoe");
}

TEST_F(SettingsDialog, TypePrefixEditorRewritesThePrefixSection) {
  tests::ErrorLog reports;
  Watch({"txtTypePrefix"});
  // Nine lines for the parser. "Long" without an equals sign gives error 9; the empty name, the
  // name in brackets and the value with a bare line feed give error 5 each. The line of blanks is
  // skipped without a report, and "str = x" is cut at the second equals sign. A bad line doesn't
  // stop the lines after it.
  user->Set("tabOptions", "Prefixes")
      .Set("txtTypePrefix",
           "Long = lng, l\r\n  String = str = x\r\nLong\r\n   \r\nByte=byt\r\n = e\r\n[Scope Prefix] = s\r\n"
           "Object = obj\r\nDate = dt\nx\r\n")
      .Click("cmdOK");
  Open();
  EXPECT_EQ(steps[0].at("txtTypePrefix"), "Byte = byt\r\nLong = lng\r\nString = str\r\n");
  EXPECT_EQ(reports.entries,
            (std::vector<std::string>{"9 frmSettings.SaveTypePrefix", "5 frmSettings.SaveTypePrefix",
                                      "5 frmSettings.SaveTypePrefix", "5 frmSettings.SaveTypePrefix"}));
  // The section takes the order of the editor's lines, Long first, and loses the blanks around the
  // equals signs. Byte is kept because it was typed again. The two sections before it are
  // untouched.
  EXPECT_EQ(ReadRaw("addin/qlotp.ini"),
            "[Scope Prefix]\r\nPrefix Module=m\r\nPrefix Global=g\r\n[Argument Prefix]\r\nPrefix ByRef=r\r\n"
            "Prefix ByVal=v\r\n[Prefix]\r\nLong=lng, l\r\nString=str\r\nByte=byt\r\nObject=obj\r\n");
  // The table is read again at once.
  EXPECT_EQ(basGlobal::TypePrefixGet("Object"), "obj");
  // Four types were saved but the table has five rows: Long, the first of them, is at row 1. Its
  // second prefix, "l", is in column 3.
  EXPECT_EQ(PrefixTable.size(), 5u);
  EXPECT_EQ(PrefixTable[1][3], "l");

  // An emptied editor leaves the file's section and the table as they were.
  std::string before = ReadRaw("addin/qlotp.ini");
  // The changed global prefix makes the dialog write to this same file, so the test shows that the
  // save itself leaves the type section alone.
  user->Set("tabOptions", "Prefixes").Set("txtTypePrefix", "").Set("txtPrefixGlobal", "gg").Click("cmdOK");
  Open();
  EXPECT_EQ(ReadRaw("addin/qlotp.ini"), vb::Replace(before, "Prefix Global=g\r\n", "Prefix Global=gg\r\n"));
  EXPECT_EQ(PrefixTable.size(), 5u);
}

TEST_F(SettingsDialog, EnterInTheTypePrefixEditorStartsANewLine) {
  Watch({"txtTypePrefix"});
  // The script never clicks OK, so it is the last Enter, pressed after Tab has moved the focus
  // away, that must save and close the dialog.
  user->Set("tabOptions", "Prefixes")
      .Set("txtTypePrefix", "")
      .Click("txtTypePrefix")
      .Keys("Long = lng{ENTER}Byte = b")
      .Keys("{TAB}")
      .Keys("{ENTER}");  // out of the editor, Enter is OK again
  Open();
  ASSERT_FALSE(user->Failure()) << user->Failure()->Description();
  // Taken just before that last Enter: the first one put a line break into the text and left the
  // dialog open.
  EXPECT_EQ(steps.back().at("txtTypePrefix"), "Long = lng\r\nByte = b");
  EXPECT_FALSE(ui::Default<frmSettings>()->Loaded());
  EXPECT_TRUE(Contains("addin/qlotp.ini", "[Prefix]\r\nLong=lng\r\nByte=b\r\n"));
}

TEST_F(SettingsDialog, AMissingPrefixStandardsFileIsNeitherShownNorCreated) {
  tests::ErrorLog reports;
  std::string userIni = ReadRaw("addin/qlousr.ini");
  // Points the setting at a file that doesn't exist. The reload after it is needed because the
  // dialog works from the loaded settings.
  WriteRaw("addin/qlousr.ini",
           vb::Replace(userIni, "Prefix Standards File=\\qlotp.ini", "Prefix Standards File=\\mine.ini"));
  InitializeGlobalVars(false);
  Watch({"txtTypePrefix"});
  user->Set("tabOptions", "Prefixes").Set("txtTypePrefix", "Long = l\r\n").Click("cmdOK");
  Open();
  EXPECT_EQ(steps[0].at("txtTypePrefix"), "");
  EXPECT_FALSE(std::filesystem::exists(Linux("addin/mine.ini")));
  // The typed prefix doesn't end up in the default file either.
  EXPECT_EQ(ReadRaw("addin/qlotp.ini"), kPrefixIni);
  EXPECT_TRUE(reports.entries.empty());
}

TEST_F(SettingsDialog, PickersPutPathsRelativeToTheAddinFolder) {
  WriteRaw("addin/quillo/Headers/Mine.bas", "");
  WriteRaw("other/X.bas", "");
  std::filesystem::create_directories(Linux("addin/quillo/Library"));
  Watch({"txtModuleHeaderFile", "txtProcedureHeaderFile", "txtBaseFolder", "txtPrefixStandardsFile"});
  // The picks cover a file inside the add-in folder, a file outside it, a folder and one cancelled
  // dialog of each kind. Each answer must follow the click that asks for it.
  user->Set("tabOptions", "Files and Folders")
      .Click("cmdGetPath(4)")
      .ChooseFile(Root("addin\\quillo\\Headers\\Mine.bas"))
      .Click("cmdGetPath(6)")
      .ChooseFile(Root("other\\X.bas"))
      .Click("cmdGetPath(0)")
      .ChooseFolder(Root("addin\\quillo"))
      .Click("cmdGetPath(3)")
      .CancelFile()
      .Click("cmdGetPath(1)")
      .CancelFolder()
      .Close();
  Open();
  ASSERT_FALSE(user->Failure()) << user->Failure()->Description();
  // The add-in folder is cut from the front of a path below it, leaving the backslash, while the
  // path outside stays whole. A picked folder gets a closing backslash, and a cancelled picker
  // leaves its box as it was.
  EXPECT_EQ(steps.back(),
            (std::map<std::string, std::string>{{"txtModuleHeaderFile", "\\quillo\\Headers\\Mine.bas"},
                                                {"txtProcedureHeaderFile", Root("other\\X.bas")},
                                                {"txtBaseFolder", "\\quillo\\"},
                                                {"txtPrefixStandardsFile", "\\qlotp.ini"},
                                                {"Apply", "on"}}));
  ASSERT_EQ(user->fileDialogs.size(), 3u);
  const auto& header = user->fileDialogs[0];
  EXPECT_EQ(header.title, "Module Header File");
  EXPECT_EQ(header.defaultExt, "bas");
  EXPECT_EQ(header.initialDir, Root("addin\\quillo\\Fragments\\Headers And Comments\\"));
  ASSERT_EQ(header.filters.size(), 1u);
  EXPECT_EQ(header.filters[0].second, "*.bas");
  EXPECT_EQ(user->fileDialogs[2].title, "Prefix Standards File");
  EXPECT_EQ(user->fileDialogs[2].defaultExt, "ini");
  EXPECT_EQ(user->fileDialogs[2].initialDir, Root("addin"));
  ASSERT_EQ(user->folderBrowsers.size(), 2u);
  EXPECT_EQ(user->folderBrowsers[0].title, "Base Folder");
  EXPECT_EQ(user->folderBrowsers[1].title, "Library Folder");
  EXPECT_EQ(user->folderBrowsers[1].startFolder, Root("addin\\quillo\\Library\\"));
  // Closed by its close box: nothing written.
  EXPECT_TRUE(Contains("addin/qlousr.ini", "\r\nBase Folder=\\quillo\\\r\n"));
}

TEST_F(SettingsDialog, FirstUseAsksForThePersonalDataOnce) {
  std::filesystem::remove(Linux("addin/qlousr.ini"));  // keys to add: the loader opens the dialog
  // The order follows the screen: the message box is answered before the dialog takes its first
  // edit.
  user->Answer(ui::vbOK).Set("txtDeveloper", "Ann").Click("cmdOK");
  InitializeGlobalVars(true);
  ASSERT_FALSE(user->Failure()) << user->Failure()->Description();
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "Please enter your personal data");
  EXPECT_EQ(user->boxes[0].buttons, ui::vbInformation | ui::vbOKOnly);
  // The loader and the menu share this instance, so a flag left set would bring the question back
  // at the next opening.
  EXPECT_FALSE(ui::Default<frmSettings>()->FirstUse);
  EXPECT_EQ(Setting(0), "Ann");

  // Opened from the menu afterwards: no question.
  user->Close();
  Open();
  EXPECT_EQ(user->boxes.size(), 1u);
}

}  // namespace
