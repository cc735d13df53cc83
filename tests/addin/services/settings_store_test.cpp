// Tests addin/services/modIniVarsQuillo.cpp, settings_loader.cpp, settings_form.cpp.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "addin/services/late_bound.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/window.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/scripted_user.h"
#include "platform/ui/textbox.h"
#include "platform/win/app.h"
#include "tests/support/support.h"

namespace {

using namespace modIniVarsQuillo;

// Stands in for the settings dialog: it shows only that it was opened, and in which mode.
class frmSettingsStandIn : public ui::Form {
 public:
  // Set from outside through CallByName, since the settings code knows the dialog by its form name
  // and not by its C++ type.
  bool FirstUse = false;
  // One entry for each activation, so the list shows both how often the dialog came up and in
  // which mode.
  std::vector<bool> openedWithFirstUse;
  frmSettingsStandIn() : Form("frmSettings") {
    // FirstUse is read at activation, so an opener that set it only after showing the dialog would
    // be recorded as false.
    Activate.Connect([this] { openedWithFirstUse.push_back(FirstUse); });
  }
  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    // FirstUse acts as a property: without an argument the call reads it, with one it sets it
    // through CBool. The table is static and shared by all instances, so the handler works on the
    // form passed to it and captures nothing.
    static const auto table = ui::DispatchTable<frmSettingsStandIn>().Add(
        "FirstUse", 1, [](frmSettingsStandIn& f, ui::Args& a) -> vb::Variant {
          if (a.empty()) return vb::Variant(f.FirstUse);
          f.FirstUse = vb::CBool(a[0]);
          return {};
        });
    return table.Call(*this, member, args);
  }
};

// The reports as "number line n source".
std::vector<std::string> Lines(const tests::ErrorLog& log) {
  std::vector<std::string> lines;
  for (const auto& r : log.reports)
    lines.push_back(std::to_string(r.number) + " line " + std::to_string(r.line) + " " + r.source);
  return lines;
}

// SettingValues, the form registry and the scripted user outlive a single test, so whatever SetUp
// or a test puts there is taken back in TearDown. The ini files lie in the sandbox's add-in
// folder.
class SettingsStore : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    std::filesystem::create_directories(Linux("addin"));
    win::App::SetLinuxPath(Linux("addin"));
    user = std::make_shared<ui::ScriptedUser>();
    ui::SetUser(user);
    dialog = std::make_shared<frmSettingsStandIn>();
    // The factory hands out the fixture's own dialog each time, so a test can look at
    // openedWithFirstUse after the settings code has closed it.
    LateBound::RegisterForm(SettingsFormName, [this] { return dialog; });
  }
  void TearDown() override {
    // Unregistered before the dialog is dropped, because the factory captures this and would
    // otherwise hand out a null form.
    LateBound::UnregisterForm(SettingsFormName);
    dialog.reset();
    ui::ResetUi();
    ui::SetUser(nullptr);
    // The values are global; left filled, they would let a later test pass on what this one
    // loaded.
    SettingValues = {};
    Sandbox::TearDown();
  }
  // The text is that of CStr, so it shows the kind as well: a Boolean reads "True" or "False", a
  // whole number "-1" or "0". The item must be a valid index, as nothing is checked here.
  std::string Text(int32_t item) const { return vb::CStr(SettingValues[static_cast<size_t>(item)]); }
  vb::VbVarType Type(int32_t item) const { return SettingValues[static_cast<size_t>(item)].Type(); }
  std::filesystem::file_time_type Stamp(const std::string& rel) const {
    return std::filesystem::last_write_time(Linux(rel));
  }

  std::shared_ptr<ui::ScriptedUser> user;
  std::shared_ptr<frmSettingsStandIn> dialog;
};

// The whole of qlousr.ini after a first connection, byte for byte, with sections and keys in the
// order they are written. Other tests use it as input and change it by searching for a key, so a
// changed default here has to be followed in their search texts and lengths. True stands for a
// Boolean default, -1 and 0 for whole numbers.
const char* const kUserIniWritten =
    "[Developer]\r\nDeveloper=\r\nInitials=\r\nOrganization=\r\nCopyright=\r\n"
    "[Error Handling]\r\nDefault Error Handle=On Error GoTo HandleError\r\nErrorHandle "
    "Procedure=ErrorHandle\r\n"
    "ErrorHandle Module=basErrorHandle\r\nErrorHandler=HandleError\r\nExitHandler=HandleExit\r\n"
    "Make Procedure Constant True=True\r\nMake Module Constant True=True\r\n"
    "[Property Builder]\r\nAdd Error Handling Property=On Error GoTo ExitLabel\r\nAdd Property Constant=\r\n"
    "Add Module Constant Property=\r\n"
    "[Const Builder]\r\nSet Picked Up Name UCASE=0\r\nConst Tag=c\r\nConst Tag Before Type Tag=-1\r\n"
    "[Method Builder]\r\nAdd Error Handling Method=On Error GoTo HandleError\r\nAdd Header Method=-1\r\n"
    "Add Method Constant=-1\r\nAdd Module Constant Method=-1\r\nAdd Hourglass Method=0\r\n"
    "[Procedure Builder]\r\nAdd Error Handling Procedure=On Error GoTo HandleError\r\nAdd Header "
    "Procedure=-1\r\n"
    "Add Procedure Constant=-1\r\nAdd Module Constant Procedure=-1\r\nAdd Hourglass Procedure=0\r\n"
    "Arguments on Separate Lines=-1\r\nAdd Return Statement=0\r\n"
    "[Lines Of Code Builder]\r\nOpen On Current Project=-1\r\nInclude Comment=0\r\nExplicit Arguments=0\r\n"
    "Each Argument on a New Line=0\r\n"
    "[Select Case From Enum Builder]\r\nAdd Case Else=-1\r\nInsert Return Values=0\r\n"
    "Code Case Else=Msgbox \"Missing Case\"\r\n"
    "[Other]\r\nDeclaration Indented=-1\r\nModule Name Constant=cstrModule\r\nProcedure Name "
    "Constant=cstrProcedure\r\n"
    "Auto Prefix Variable Name=2\r\nView Quillo Window=0\r\nView Code Explorer Window=0\r\nView Tip Of The "
    "Day=0\r\n"
    "[File Locations]\r\nErrorHandle File=\\quillo\\ErrorHandlers\\basErrorHandle.bas\r\n"
    "Collection Class Template=\\quillo\\Templates\\CollectionClass\\CollectionClass.cls\r\n"
    "Procedure Header File=\\quillo\\Fragments\\Headers And Comments\\ProcedureHeader.bas\r\n"
    "Module Header File=\\quillo\\Fragments\\Headers And Comments\\ModuleHeader.bas\r\n"
    "Prefix Standards File=\\qlotp.ini\r\nLibrary Folder=\\quillo\\Library\\\r\nBase Folder=\\quillo\\\r\n";

// The same for qlotp.ini, which holds the four prefix items, 11 to 14.
const char* const kPrefixIniWritten =
    "[Scope Prefix]\r\nPrefix Module=m\r\nPrefix Global=g\r\n[Argument Prefix]\r\nPrefix ByRef=r\r\nPrefix "
    "ByVal=v\r\n";

TEST_F(SettingsStore, ItemTableGivesEveryDialogControlName) {
  // The controls of the settings dialog, item by item; the names follow from key and type alone.
  const std::vector<std::pair<int32_t, std::string>> controls = {{0, "txtDeveloper"},
                                                                 {1, "txtInitials"},
                                                                 {2, "txtOrganization"},
                                                                 {3, "txtCopyright"},
                                                                 {4, "cboDefaultErrorHandle"},
                                                                 {5, "txtErrorHandleProcedure"},
                                                                 {6, "txtErrorHandleModule"},
                                                                 {7, "txtErrorHandler"},
                                                                 {8, "txtExitHandler"},
                                                                 {9, "chkMakeProcedureConstantTrue"},
                                                                 {10, "chkMakeModuleConstantTrue"},
                                                                 {11, "txtPrefixModule"},
                                                                 {12, "txtPrefixGlobal"},
                                                                 {13, "txtPrefixByRef"},
                                                                 {14, "txtPrefixByVal"},
                                                                 {18, "cboAddErrorHandlingProperty"},
                                                                 {19, "chkAddPropertyConstant"},
                                                                 {20, "chkAddModuleConstantProperty"},
                                                                 {21, "chkSetPickedUpNameUCASE"},
                                                                 {22, "txtConstTag"},
                                                                 {23, "chkConstTagBeforeTypeTag"},
                                                                 {24, "cboAddErrorHandlingMethod"},
                                                                 {25, "chkAddHeaderMethod"},
                                                                 {26, "chkAddMethodConstant"},
                                                                 {27, "chkAddModuleConstantMethod"},
                                                                 {28, "chkAddHourglassMethod"},
                                                                 {29, "cboAddErrorHandlingProcedure"},
                                                                 {30, "chkAddHeaderProcedure"},
                                                                 {31, "chkAddProcedureConstant"},
                                                                 {32, "chkAddModuleConstantProcedure"},
                                                                 {33, "chkAddHourglassProcedure"},
                                                                 {34, "chkArgumentsonSeparateLines"},
                                                                 {35, "chkAddReturnStatement"},
                                                                 {36, "chkOpenOnCurrentProject"},
                                                                 {37, "chkIncludeComment"},
                                                                 {38, "chkExplicitArguments"},
                                                                 {39, "chkEachArgumentonaNewLine"},
                                                                 {40, "chkAddCaseElse"},
                                                                 {41, "chkInsertReturnValues"},
                                                                 {42, "txtCodeCaseElse"},
                                                                 {43, "chkDeclarationIndented"},
                                                                 {44, "txtModuleNameConstant"},
                                                                 {45, "txtProcedureNameConstant"},
                                                                 {46, "cboAutoPrefixVariableName"},
                                                                 {47, "chkViewQuilloWindow"},
                                                                 {48, "chkViewCodeExplorerWindow"},
                                                                 {49, "chkViewTipOfTheDay"},
                                                                 {51, "txtErrorHandleFile"},
                                                                 {52, "txtCollectionClassTemplate"},
                                                                 {53, "txtProcedureHeaderFile"},
                                                                 {54, "txtModuleHeaderFile"},
                                                                 {55, "txtPrefixStandardsFile"},
                                                                 {56, "txtLibraryFolder"},
                                                                 {57, "txtBaseFolder"}};
  // The item number is printed on a failure, since the loop gives the same source line for each
  // entry.
  for (const auto& [item, name] : controls) EXPECT_EQ(ItemControlName(item), name) << item;

  EXPECT_EQ(ItemNameStripped(42), "CodeCaseElse");
  // Type names are matched in capitals: "LISTBOX" has a prefix, "checkbox" gives an empty one.
  EXPECT_EQ(ControlTypePrefix("LISTBOX"), "lst");
  EXPECT_EQ(ControlTypePrefix("checkbox"), "");
  EXPECT_EQ(AutoPrefix2Name(2), "Auto Prefix before capital char");
  EXPECT_EQ(AutoPrefix2Name(3), "");
  // Two steps: the section number gives a file number, and that gives the file's name.
  EXPECT_EQ(IniFile2Name(Section2IniFile(14)), "qlorefra.ini");
  EXPECT_EQ(Section2Name(14), "fragments/reference");
  // The unknown type and the unknown prefix mode above gave "" without a message box, unlike the
  // item and section lookups in the next test.
  EXPECT_TRUE(user->Transcript().empty());
}

// Some lookups ask a second one for the name to put in their message. For item 58, ItemInSection
// first runs into Item2Name's own message and gets "" back, so two boxes appear and the second
// ends in a blank.
TEST_F(SettingsStore, LookupsOfMissingNumbersSayWhichCaseIsMissing) {
  struct Case {
    std::function<void()> call;
    std::vector<std::string> messages;
  } cases[] = {
      {[] { EXPECT_EQ(Item2Name(58), ""); }, {"Missing Case in Item2Name58"}},
      {[] { EXPECT_EQ(ItemInSection(58), 0); },
       {"Missing Case in Item2Name58", "Missing Case in ItemInSection "}},
      {[] { EXPECT_EQ(Item2IniItemType(15), 0); },
       {"Missing Case in Item2Name15", "Missing Case in Item2IniItemType "}},
      {[] { EXPECT_EQ(Section2Name(4), ""); }, {"Missing Case in Section2Name for Section 4"}},
      {[] { EXPECT_EQ(Section2IniFile(8), 0); },
       {"Missing Case in Section2Name for Section 8", "Missing Case in Section2IniFile for Section "}},
      {[] { EXPECT_EQ(IniFile2Name(1), ""); }, {"Missing Case in IniFile2Name for IniFile"}},
  };
  for (const auto& c : cases) {
    // A fresh user for each case keeps the transcripts apart.
    auto script = std::make_shared<ui::ScriptedUser>();
    ui::SetUser(script);
    // One OK is scripted for each box expected.
    for (size_t i = 0; i < c.messages.size(); ++i) script->Answer(ui::vbOK);
    c.call();
    std::vector<std::string> expected;
    // The 1 is vbOK, the answer given to each box.
    for (const auto& m : c.messages) expected.push_back("the message box \"" + m + "\" -> 1");
    EXPECT_EQ(script->Transcript(), expected);
  }
}

TEST_F(SettingsStore, FirstConnectionWritesEveryKeyAndOpensTheDialogInFirstUseMode) {
  // One step is scripted, so a message box offering a window would find no answer.
  user->Close();  // the first-use dialog
  tests::ErrorLog log;
  // No ini file exists yet, so each key counts as missing and is added with its default.
  InitializeGlobalVars(true);

  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(ReadRaw("addin/qlousr.ini"), kUserIniWritten);
  EXPECT_EQ(ReadRaw("addin/qlotp.ini"), kPrefixIniWritten);
  // qlorefra.ini is a known file name as well, but connecting does not create it.
  EXPECT_FALSE(std::filesystem::exists(Linux("addin/qlorefra.ini")));
  // Keys were added: the dialog opens and nothing is offered.
  EXPECT_EQ(dialog->openedWithFirstUse, std::vector<bool>{true});
  // Nothing pending and a single transcript entry together prove that closing the dialog was the
  // only thing asked of the user.
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_EQ(user->Transcript().size(), 1u);

  // The defaults stay in memory in their own kinds.
  EXPECT_EQ(Type(9), vb::vbBoolean);
  EXPECT_EQ(Text(9), "True");
  EXPECT_EQ(Type(25), vb::vbInteger);
  EXPECT_EQ(Text(25), "-1");
  EXPECT_EQ(Type(46), vb::vbInteger);
  EXPECT_EQ(Text(19), "");

  EXPECT_TRUE(modCodeFolders::EnsureLibraryFolders());
  for (const char* folder : {"addin/quillo/Library", "addin/quillo/Fragments/ErrorHandlers",
                             "addin/quillo/Classes", "addin/quillo/Templates"}) {
    EXPECT_TRUE(std::filesystem::is_directory(Linux(folder))) << folder;
  }
}

TEST_F(SettingsStore, LaterConnectionWithoutPersonalDataOffersTheWindows) {
  // Both files are complete, so no key is added. The empty Developer section is what opens the
  // dialog, and this time the offers follow it.
  WriteRaw("addin/qlousr.ini", kUserIniWritten);
  WriteRaw("addin/qlotp.ini", kPrefixIniWritten);
  // The steps in order: close the dialog, accept the Code Explorer, decline the shortcuts window,
  // confirm the reminder about docking.
  user->Close().Answer(ui::vbYes).Answer(ui::vbNo).Answer(ui::vbOK);
  // When the Code Explorer's window exists, an accepted offer shows it.
  CodeExplorerWindow = std::make_shared<ide::Window>(ide::vbext_wt_ToolWindow, "Code Explorer");
  InitializeGlobalVars(true);
  EXPECT_TRUE(CodeExplorerWindow->Visible());
  // This pointer is global. It is dropped before the first ASSERT, which could end the test early
  // and leave the window to the next one.
  CodeExplorerWindow.reset();

  EXPECT_EQ(dialog->openedWithFirstUse, std::vector<bool>{true});
  const auto& t = user->Transcript();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(
      t[1].rfind("the message box \"Quillo Code Explorer is a replacement of the VB Project Explorer\r\n", 0),
      0u);
  EXPECT_NE(t[1].find("\r\n\r\nDo you want the Code Explorer dockable window opened?\" -> 6"),
            std::string::npos);
  EXPECT_EQ(t[2].rfind("the message box \"Quillo Shortcuts and Search is a dockable window", 0), 0u);
  EXPECT_EQ(t[3], "the message box \"Don't forget to dock it\" -> 1");

  // The accepted offer is saved at once; the other stays off.
  EXPECT_EQ(Text(48), "-1");
  EXPECT_EQ(Text(47), "False");
  std::string written = ReadRaw("addin/qlousr.ini");
  EXPECT_NE(written.find("View Quillo Window=0\r\nView Code Explorer Window=-1\r\n"), std::string::npos);
}

TEST_F(SettingsStore, ConnectionWithEverythingInPlaceWritesNothingAndReadsEachKind) {
  // Each replace below passes the length of the text it looks for: 12 covers "Developer=" and its
  // line end, the others stop before theirs. A wrong number would damage the next line without an
  // error.
  std::string userIni = kUserIniWritten;
  userIni.replace(userIni.find("Developer=\r\n"), 12, "Developer=Ann\r\n");
  userIni.replace(userIni.find("Make Procedure Constant True=True"), 33, "Make Procedure Constant True=0");
  userIni.replace(userIni.find("Add Header Method=-1"), 20, "Add Header Method=");
  userIni.replace(userIni.find("View Quillo Window=0"), 20, "View Quillo Window=1");
  userIni.replace(userIni.find("Const Tag Before Type Tag=-1"), 28, "Const Tag Before Type Tag=TRUE");
  WriteRaw("addin/qlousr.ini", userIni);
  WriteRaw("addin/qlotp.ini", kPrefixIniWritten);
  // The time is compared along with the text, since rewriting the file with the same bytes would
  // leave the text equal.
  auto before = Stamp("addin/qlousr.ini");

  InitializeGlobalVars(true);  // no dialog, no offer: the script is empty
  EXPECT_TRUE(user->Transcript().empty());
  EXPECT_EQ(ReadRaw("addin/qlousr.ini"), userIni);
  EXPECT_EQ(Stamp("addin/qlousr.ini"), before);

  // The values read go through different ways of writing true and false: 0 gives False, while 1,
  // True and TRUE give True. Item 25 is empty in the file and keeps its default, still a whole
  // number. Item 46 comes back as the text "2", although its default is a whole number. Item 19
  // has no default to fall back on and stays empty.
  struct Case {
    int32_t item;
    vb::VbVarType type;
    std::string text;
  } cases[] = {
      {0, vb::vbString, "Ann"},         {1, vb::vbString, ""},
      {9, vb::vbBoolean, "False"},      {10, vb::vbBoolean, "True"},
      {23, vb::vbBoolean, "True"},      {25, vb::vbInteger, "-1"},  // empty: default
      {47, vb::vbBoolean, "True"},      {46, vb::vbString, "2"},
      {19, vb::vbString, ""},           {11, vb::vbString, "m"},
      {57, vb::vbString, "\\quillo\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Type(c.item), c.type) << c.item;
    EXPECT_EQ(Text(c.item), c.text) << c.item;
  }
}

TEST_F(SettingsStore, AMissingKeyIsAddedAndTheDialogOpens) {
  std::string userIni = kUserIniWritten;
  // With a developer named, the personal data no longer opens the dialog, so the missing key is
  // the only reason left.
  userIni.replace(userIni.find("Developer=\r\n"), 12, "Developer=Ann\r\n");
  // 13 is the length of the line with its line end, so no blank line stays behind.
  userIni.erase(userIni.find("Const Tag=c\r\n"), 13);
  WriteRaw("addin/qlousr.ini", userIni);
  WriteRaw("addin/qlotp.ini", kPrefixIniWritten);
  // Only the dialog is scripted: after keys were added, no window is offered.
  user->Close();
  InitializeGlobalVars(true);
  EXPECT_EQ(dialog->openedWithFirstUse, std::vector<bool>{true});
  std::string expected = kUserIniWritten;
  expected.replace(expected.find("Developer=\r\n"), 12, "Developer=Ann\r\n");
  // The key goes to the end of its section.
  expected.erase(expected.find("Const Tag=c\r\n"), 13);
  // 30 is the length of the searched line with its line end, so the key lands behind it, as the
  // last one of [Const Builder].
  expected.insert(expected.find("Const Tag Before Type Tag=-1\r\n") + 30, "Const Tag=c\r\n");
  EXPECT_EQ(ReadRaw("addin/qlousr.ini"), expected);
}

TEST_F(SettingsStore, ABooleanThatIsNoBooleanEndsTheLoadingAndLosesNothing) {
  // The tip switch is no true/false text; the fragment key before it is missing.
  std::string userIni = kUserIniWritten;
  userIni.replace(userIni.find("View Tip Of The Day=0"), 21, "View Tip Of The Day=yes");
  // Item 42 loses its key and is reached before item 49 fails, so the test can tell whether
  // missing keys are written before all values are read.
  userIni.erase(userIni.find("Code Case Else="), userIni.find("[Other]") - userIni.find("Code Case Else="));
  WriteRaw("addin/qlousr.ini", userIni);
  WriteRaw("addin/qlotp.ini", "[Scope Prefix]\r\nPrefix Module=x\r\n");
  tests::ErrorLog log;
  InitializeGlobalVars(true);

  // Error 13 is a type mismatch. The key and the value that failed are appended to the source
  // without a separator, which is why the procedure's name runs into "View".
  EXPECT_EQ(Lines(log), std::vector<std::string>{
                            "13 line 50 modIniVarsQuillo.InitializeGlobalVarsView Tip Of The Day: yes"});
  EXPECT_EQ(ReadRaw("addin/qlousr.ini"), userIni);  // the missing key is not written
  EXPECT_EQ(ReadRaw("addin/qlotp.ini"), "[Scope Prefix]\r\nPrefix Module=x\r\n");
  // The defaults are in place before the files are read, so a load that breaks off still leaves
  // usable values. Item 11 proves it: the file says x, the value is still the default m.
  EXPECT_EQ(Text(49), "0");
  EXPECT_EQ(Text(11), "m");  // the prefix file was never read
  EXPECT_EQ(Text(57), "\\quillo\\");
  EXPECT_TRUE(user->Transcript().empty());  // no first-use step
}

// A dialog with some of the item controls, as the settings dialog has them.
class frmSomeSettings : public ui::Form {
 public:
  // The names have to equal what ItemControlName gives, because the settings code finds the
  // controls by name. Items without a control on this form are passed over and not reported.
  std::shared_ptr<ui::TextBox> txtDeveloper = Add<ui::TextBox>("txtDeveloper");
  std::shared_ptr<ui::ComboBox> cboDefaultErrorHandle = Add<ui::ComboBox>("cboDefaultErrorHandle");
  std::shared_ptr<ui::CheckBox> chkMakeProcedureConstantTrue =
      Add<ui::CheckBox>("chkMakeProcedureConstantTrue");
  std::shared_ptr<ui::CheckBox> chkAddHeaderMethod = Add<ui::CheckBox>("chkAddHeaderMethod");
  std::shared_ptr<ui::TextBox> txtPrefixModule = Add<ui::TextBox>("txtPrefixModule");
  std::shared_ptr<ui::ComboBox> cboAutoPrefixVariableName = Add<ui::ComboBox>("cboAutoPrefixVariableName");
  std::shared_ptr<ui::TextBox> txtBaseFolder = Add<ui::TextBox>("txtBaseFolder");
  frmSomeSettings() : Form("frmSettings") {}
};

TEST_F(SettingsStore, DialogControlsTakeTheValuesAndGiveThemBack) {
  WriteRaw("addin/qlousr.ini", kUserIniWritten);
  WriteRaw("addin/qlotp.ini", kPrefixIniWritten);
  // Form_Load_Settings takes its values from SettingValues and not from the files, so these must
  // be filled first.
  SetDefaultValues();
  SettingValues[Setting::Developer] = vb::Variant(std::string("Ann"));
  frmSomeSettings form;
  Form_Load_Settings(form);
  EXPECT_EQ(form.txtDeveloper->Text(), "Ann");
  EXPECT_EQ(form.cboDefaultErrorHandle->Text(), "On Error GoTo HandleError");
  // A check box knows 0 and 1, so both a Boolean True and the whole number -1 have to become 1.
  EXPECT_EQ(form.chkMakeProcedureConstantTrue->Value(), 1);  // a true/false true
  EXPECT_EQ(form.chkAddHeaderMethod->Value(), 1);            // a whole number -1
  // Loading also fills the list: three modes, numbered from 0, so the stored 2 selects the third
  // text.
  EXPECT_EQ(form.cboAutoPrefixVariableName->ListCount(), 3);
  EXPECT_EQ(form.cboAutoPrefixVariableName->Text(), "Auto Prefix before capital char");

  form.txtDeveloper->SetText("Bob");
  form.chkMakeProcedureConstantTrue->SetValue(0);
  form.txtPrefixModule->SetText("mod");
  // The position in the list is what gets saved, so index 1 becomes "Auto Prefix Variable Name=1".
  form.cboAutoPrefixVariableName->SetListIndex(1);
  Form_Save_Settings(form);

  std::string userIni = ReadRaw("addin/qlousr.ini");
  EXPECT_NE(userIni.find("[Developer]\r\nDeveloper=Bob\r\nInitials=\r\n"), std::string::npos);
  EXPECT_NE(userIni.find("Make Procedure Constant True=0\r\n"), std::string::npos);
  // The check box holds 1, but -1 is written, so the file keeps its own form of true.
  EXPECT_NE(userIni.find("Add Header Method=-1\r\n"), std::string::npos);
  EXPECT_NE(userIni.find("Auto Prefix Variable Name=1\r\n"), std::string::npos);
  EXPECT_NE(ReadRaw("addin/qlotp.ini").find("Prefix Module=mod\r\n"), std::string::npos);
  // Reloaded: the values now come from the files.
  EXPECT_EQ(Text(0), "Bob");
  // The 0 just saved for this item comes back as a Boolean, so saving does not change its kind.
  EXPECT_EQ(Type(9), vb::vbBoolean);
  EXPECT_EQ(Text(9), "False");
  EXPECT_EQ(Text(46), "1");
  EXPECT_EQ(Text(11), "mod");
}

TEST_F(SettingsStore, AnUnusableValueIsReportedAndTheOtherControlsAreFilled) {
  SetDefaultValues();
  // The list has the positions 0 to 2, so 7 cannot be selected, and the control answers with error
  // 380, an invalid property value.
  SettingValues[Setting::AutoPrefixVariableName] = vb::Variant(std::string("7"));
  SettingValues[Setting::BaseFolder] = vb::Variant(std::string("D:\\Data\\"));
  tests::ErrorLog log;
  frmSomeSettings form;
  Form_Load_Settings(form);
  EXPECT_EQ(Lines(log), std::vector<std::string>{"380 line 0 modIniVarsQuillo.Form_Load_Settings"});
  // Item 57 comes after the failing item 46, so its text shows that loading went on after the
  // report.
  EXPECT_EQ(form.txtBaseFolder->Text(), "D:\\Data\\");
}

}  // namespace
