// Tests addin/commands/connect_connection.cpp, connect_controls.cpp, command_tree.cpp, startup.cpp.
// Connecting the add-in to the IDE with the sample project open: start-up, the command bar and its
// bindings, testing mode, failing steps, and disconnection.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "addin/codegen/globals.h"
#include "addin/commands/Connect.h"
#include "addin/commands/command_tree.h"
#include "addin/commands/frmTimer.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/bars_view.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_user.h"
#include "platform/win/app.h"
#include "platform/win/clipboard.h"
#include "platform/win/resources.h"
#include "platform/win/settings.h"
#include "tests/support/sample_addin.h"
#include "tests/support/support.h"

namespace {

// Fixture that flattens the add-in's bar into text, so that one string comparison checks order,
// nesting, appearance and bindings together. The tests choose for themselves when to connect,
// because several must first write files, settings or faults that start-up reads.
class ConnectTest : public tests::SampleAddInTest {
 protected:
  // Looks the bar up afresh on each call rather than keeping a pointer, so a test sees null once
  // disconnection has removed the bar and sees the new bar after a reconnection.
  std::shared_ptr<ide::CommandBar> Bar() const { return vbe->CommandBars()->Find("Quillo"); }

  // The bar's controls, one line each: type, caption, group start, style of a button with a face,
  // and the Connect member whose source is the control's CommandBarEvents.
  std::string Tree(Connect& connect, const ide::CommandBarControls& controls, int depth = 0) {
    // The walk is depth first: a control's own line comes first and a popup's children follow it,
    // indented two spaces more per level. "&String..." under "&Variable" under "&Quillo" is at
    // depth 2 and so starts with four spaces, as kTree has it.
    std::string out;
    for (const auto& c : controls) {
      std::string line(static_cast<size_t>(depth) * 2, ' ');
      line += c->Type() == ide::msoControlPopup      ? "popup"
              : c->Type() == ide::msoControlDropdown ? "dropdown"
                                                     : "button";
      line += " \"" + c->Caption() + "\"";
      if (c->BeginGroup()) line += " group";
      // The style is printed only for a control with a face, so a change of style on a faceless
      // button does not show in the text. On the bar itself the faces come with style 1, in the
      // menus with style 3.
      if (!c->Face().Empty()) line += " face style=" + std::to_string(c->Style());
      // A member is named only when something listens to the control's Click. A button whose
      // binding was lost therefore prints without a name and no longer matches its line in kTree,
      // while popups have no name there at all.
      if (c->Events()->Click.HasSinks()) line += " " + MemberOf(connect, *c);
      out += line + "\n";
      // A tag is the chain of captions from the top-level control down, joined by blanks and with
      // the ampersands kept. "&String..." in the variable menu must carry "&Quillo &Variable
      // &String...", which tells it from the "&String..." of the constant and property menus.
      std::string expectedTag = depth == 0 ? c->Caption() : c->Parent()->Owner()->Tag() + " " + c->Caption();
      EXPECT_EQ(c->Tag(), expectedTag);
      if (c->Type() == ide::msoControlPopup) out += Tree(connect, *c->Controls(), depth + 1);
    }
    return out;
  }
  static std::string MemberOf(Connect& connect, ide::CommandBarControl& control) {
    // Compares the event objects by identity, not by caption or tag, so a member bound to the
    // wrong control is found out even where two controls share a caption. Each command name must
    // have a member, as the result of the lookup is dereferenced at once.
    for (std::string_view name : command_tree::CommandNames())
      if (connect.CommandMember(name)->source == control.Events()) return std::string(name);
    // Reached when the control has a listener but no member has its events as source. The question
    // mark occurs nowhere in kTree, so the comparison fails and shows which control it is.
    return "?";
  }
};

// The whole bar outside testing mode, control by control in order: each one's kind, caption, group
// start, face and the Connect member bound to it. A control missing, moved, renamed or bound to
// another command changes it.
const char* const kTree =
    "button \"&Add Variable...\" face style=1 mnuhAddVariable\n"
    "button \"&Add Constant...\" face style=1 mnuhAddConstant\n"
    "button \"&Add Property...\" face style=1 mnuhAddProperty\n"
    "button \"Add C&ontrol...\" face style=1 mnuhControlAdd\n"
    "button \"Insert Varia&ble...\" face style=1 mnuhInsertVariable\n"
    "button \"Add P&rocedure...\" group face style=1 mnuhAddProcedure\n"
    "button \"Add Cl&ass...\" face style=1 mnuhAddClass\n"
    "button \"Insert &Line Of Code...\" group face style=1 mnuhCodeLines\n"
    "button \"Insert Fragme&nt...\" face style=1 mnuhFragmentAdd\n"
    "button \"View &Shortcuts and Search\x85"
    "\" group face style=1 mnuhShortcutsAndSearch\n"
    "button \"View Code &Explorer\x85"
    "\" face style=1 mnuhCodeExplorer\n"
    "popup \"&Quillo\" group\n"
    "  popup \"&Variable\"\n"
    "    button \"&String...\" mnuhDimString\n"
    "    button \"B&yte...\" mnuhDimByte\n"
    "    button \"&Boolean...\" mnuhDimBoolean\n"
    "    button \"&Integer...\" mnuhDimInteger\n"
    "    button \"&Long...\" mnuhDimLong\n"
    "    button \"Sin&gle...\" mnuhDimSingle\n"
    "    button \"&Double...\" mnuhDimDouble\n"
    "    button \"&Currency...\" mnuhDimCurrency\n"
    "    button \"Da&te...\" mnuhDimDate\n"
    "    button \"&Variant...\" mnuhDimVariant\n"
    "    button \"&Object...\" mnuhDimObject\n"
    "    button \"Collectio&n...\" mnuhDimCollection\n"
    "    button \"New &User-Defined Data Type...\" mnuhType\n"
    "    button \"Add Item to User-Defined Data Ty&pe...\" mnuhTypeItem\n"
    "    button \"&Add Variable...\" group face style=3 mnuhDimAdd\n"
    "  popup \"&Constant\"\n"
    "    button \"&String...\" mnuhConstString\n"
    "    button \"B&yte...\" mnuhConstByte\n"
    "    button \"&Boolean...\" mnuhConstBoolean\n"
    "    button \"&Integer...\" mnuhConstInteger\n"
    "    button \"&Long...\" mnuhConstLong\n"
    "    button \"Sin&gle...\" mnuhConstSingle\n"
    "    button \"&Double...\" mnuhConstDouble\n"
    "    button \"&Currency...\" mnuhConstCurrency\n"
    "    button \"Da&te...\" mnuhConstDate\n"
    "    button \"&Filename...\" mnuhFilename\n"
    "    button \"F&older...\" mnuhFolder\n"
    "    button \"New &Enum...\" mnuhEnum\n"
    "    button \"Add Constant to En&um...\" mnuhEnumItem\n"
    "    button \"&Add Constant...\" group face style=3 mnuhConstAdd\n"
    "  popup \"&Property\"\n"
    "    button \"&String...\" mnuhPropString\n"
    "    button \"B&yte...\" mnuhPropByte\n"
    "    button \"&Boolean...\" mnuhPropBoolean\n"
    "    button \"&Integer...\" mnuhPropInteger\n"
    "    button \"&Long...\" mnuhPropLong\n"
    "    button \"Sin&gle...\" mnuhPropSingle\n"
    "    button \"&Double...\" mnuhPropDouble\n"
    "    button \"&Currency...\" mnuhPropCurrency\n"
    "    button \"Da&te...\" mnuhPropDate\n"
    "    button \"&Variant...\" mnuhPropVariant\n"
    "    button \"&Object...\" mnuhPropObject\n"
    "    button \"Collectio&n...\" mnuhPropCollection\n"
    "    button \"&Add Property...\" group face style=3 mnuhPropAdd\n"
    "  button \"Insert Varia&ble...\" group face style=3 mnuhQLOInsertVariable\n"
    "  button \"Explicit Arg&ument...\" mnuhQLOExplicitArgument\n"
    "  button \"&With...\" mnuhWith\n"
    "  button \"Insert &Line Of Code...\" group face style=3 mnuhQLOCodeLines\n"
    "  button \"Add P&rocedure...\" face style=3 mnuhQLOAddProcedure\n"
    "  button \"Add Cl&ass...\" face style=3 mnuhQLOAddClass\n"
    "  popup \"&If\" group\n"
    "    button \"&Then\" mnuhIfThen\n"
    "    button \"Then &Else\" mnuhIfThenElse\n"
    "    button \"Then Else&If...\" mnuhIfThenElseIf\n"
    "    button \"Then ElseIf El&se...\" mnuhIfThenElseIfElse\n"
    "  popup \"&Select\"\n"
    "    button \"Ca&se...\" mnuhSelectCase\n"
    "    button \"Case &Else...\" mnuhSelectCaseElse\n"
    "    button \"Case &UCase...\" mnuhSelectCaseUcase\n"
    "    button \"&From Enum...\" mnuhSelectFromCustomEnum\n"
    "  popup \"&For/While\"\n"
    "    button \"&Each Next\" mnuhForEachNext\n"
    "    button \"&Next\" mnuhForNext\n"
    "    button \"W&hile\" mnuhWhile\n"
    "    popup \"D&o\"\n"
    "      button \"Loop &While\" mnuhDoLoopWhile\n"
    "      button \"Loop &Until\" mnuhDoLoopUntil\n"
    "  button \"&GoTo...\" mnuhGoTo\n"
    "  popup \"&Error\"\n"
    "    button \"On &Error GoTo...\" mnuhErrorGotoLabel\n"
    "    button \"On Error Resume &Next\" mnuhErrorResumeNext\n"
    "    button \"On Error GoTo &0\" mnuhErrorGoto0\n"
    "    button \"&Resume...\" mnuhErrorResume\n"
    "    dropdown \"&Add Error Handling\" group mnuhErrorHandling\n"
    "    popup \"&Line Numbers\" group\n"
    "      button \"&Add\" mnuhLineNumbersAdd\n"
    "      button \"&Remove\" mnuhLineNumbersRemove\n"
    "    popup \"&Comment Lines\" group\n"
    "      button \"&Add\" mnuhCommentLinesAdd\n"
    "      button \"&Remove\" mnuhCommentLinesRemove\n"
    "    button \"&Debug.Print... \" group mnuhDebugPrint\n"
    "  button \"E&xit Procedure\" mnuhExit\n"
    "  button \"Insert Fragme&nt...\" group face style=3 mnuhQLOAddFragment\n"
    "  button \"I&mport File...\" mnuhQLOImportFile\n"
    "  button \"Export File...\" mnuhQLOExportFile\n"
    "  popup \"&Tools\" group\n"
    "    button \"&Verify Shortcuts\" mnuhVerifyShortcuts\n"
    "    button \"&Tab Order...\" mnuhTabOrder\n"
    "    button \"View &Shortcuts and Search\x85"
    "\" face style=3 mnuhDirectAccess\n"
    "    button \"View Code &Explorer\x85"
    "\" face style=3 mnuhQLOCodeExplorer\n"
    "popup \"Hel&p\" group\n"
    "  button \"&Contents...\" face style=3 mnuhHelpContents\n"
    "  popup \"&Tip of the Day\"\n"
    "    button \"&Quillo...\" mnuhTipOfTheDayQuilloStartup\n"
    "    button \"&Variable Builder...\" mnuhTipOfTheDayVarBuilder\n"
    "    button \"&Line of Code Builder...\" mnuhTipOfTheDayCodelineBuilder\n"
    "    button \"&Fragment Builder...\" mnuhTipOfTheDayFragmentBuilder\n"
    "    button \"&Procedure Builder...\" mnuhTipOfTheDayProcBuilder\n"
    "  button \"&Settings...\" mnuhSetting\n"
    "  popup \"&Website\" group\n"
    "    button \"&Check for New Version...\" mnuhWebSiteNewVersion\n"
    "    button \"&Technical Support...\" mnuhWebSiteSupport\n"
    "    button \"&Downloads...\" mnuhWebSiteDownloads\n"
    "    button \"&VB Directory...\" mnuhWebSiteVBDir\n"
    "  button \"&About...\" mnuhAbout\n";

TEST_F(ConnectTest, EachConnectModeBuildsTheBarAndDisconnectionReleasesEverything) {
  // All four modes run in one test against the same IDE, so each pass also checks that the
  // disconnection before it left nothing behind to disturb a new connection.
  for (auto mode : {ide::vbext_cm_AfterStartup, ide::vbext_cm_Startup, ide::vbext_cm_External,
                    ide::vbext_cm_CommandLine}) {
    SCOPED_TRACE(mode);
    // Put there before connecting so that the check after start-up can tell whether the user's
    // clipboard text came through the building of the bar unchanged.
    win::clipboard::SetText("the user's text");
    auto connect = Connected(mode);
    ASSERT_TRUE(connect);
    EXPECT_EQ(ConnectInstance, connect);
    EXPECT_EQ(VBInstance, vbe);
    EXPECT_EQ(ModalFlag, 1);
    EXPECT_FALSE(TestingMode);
    ASSERT_TRUE(Bar());
    EXPECT_TRUE(Bar()->Visible());
    EXPECT_EQ(Tree(*connect, *Bar()->Controls()), kTree);
    EXPECT_EQ(win::clipboard::GetText(), "the user's text");
    EXPECT_TRUE(TimerForm && TimerForm->Loaded());
    EXPECT_TRUE(VarPrefixes && VarPrefixes->Contains("mlng"));
    EXPECT_EQ(KeywordTable[77], "Rem");
    EXPECT_FALSE(user->Failure());  // nothing asked of the person

    vbe->Addins()->Disconnect(addIn);
    EXPECT_EQ(Bar(), nullptr);
    // Disconnection writes the bar's place to the settings, from which the next connection
    // restores it. The 1 is the position docked at the top.
    EXPECT_EQ(win::GetSetting("Quillo", "Quillo", "ToolbarPos"), "1");
    EXPECT_EQ(VBInstance, nullptr);
    EXPECT_EQ(ConnectInstance, nullptr);
    EXPECT_EQ(VarPrefixes, nullptr);
    EXPECT_EQ(ConstPrefixes, nullptr);
    EXPECT_FALSE(TimerForm->Loaded());
    // The test's own pointer must be the last owner. A global, an event sink or the IDE's add-in
    // entry still holding a reference would keep the object alive after disconnection and raise
    // the count above 1.
    EXPECT_EQ(connect.use_count(), 1);  // nothing of the add-in holds on to it
  }
}

TEST_F(ConnectTest, AClickReachesTheBoundMember) {
  auto connect = Connected();
  // The path is given without the ampersands of the captions. The first "Quillo" is the bar, the
  // second the popup of that name on it, and the rest are the menus down to the button.
  auto control = ide::FindControlPath(
      *vbe->CommandBars(), {"Quillo", "Quillo", "Variable", "Add Item to User-Defined Data Type..."});
  ASSERT_FALSE(control.controls.empty());
  int clicks = 0;
  // The counter listens on the source held by the Connect member, while the click below goes to
  // the control on the bar. It can reach 1 only if binding made both the same event object, and a
  // second delivery would make it 2.
  auto sink = connect->mnuhTypeItem.source->Click.Sink([&](auto&&...) { ++clicks; });
  ide::Click(*vbe->CommandBars(), {"Quillo", "Quillo", "Variable", "Add Item to User-Defined Data Type..."});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ConnectTest, WithoutToolWindowsTheIdeEventsAreDropped) {
  tests::ErrorLog log;
  // Must come before connecting, since the tool windows are made during the connection from the
  // classes registered at that moment.
  ide::ResetDocumentClasses();
  Connected();
  EXPECT_EQ(CodeExplorerWindow, nullptr);  // no document class registered for it
  // Drops what start-up itself logged, so the empty list expected at the end speaks for the four
  // IDE events alone.
  log.entries.clear();
  auto project = vbe->VBProjects()->Item(1);
  auto module = project->VBComponents()->Item("modMain");
  vbe->Events()->ComponentRenamed(module, "modOld");
  vbe->Events()->ComponentSelected(module);
  // The control is null on purpose: with no tool window to tell, the handler has to finish without
  // an error being logged.
  vbe->Events()->ControlRenamed(nullptr, "Text1", 0);
  vbe->Events()->ProjectRenamed(project, "Old");
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

TEST_F(ConnectTest, TheErrorHandlingDropDownListsTheTemplatesWithTheDefaultChosen) {
  for (const char* name : {"Resume Next", "On Error GoTo HandleError"})
    WriteRaw(std::string("addin/quillo/Fragments/ErrorHandlers/") + name + ".bas", "' template\r\n");
  Connected();
  // The last control found along the path is the drop-down itself; the ones before it are the
  // popups that lead to it.
  auto list = ide::FindControlPath(*vbe->CommandBars(), {"Quillo", "Quillo", "Error", "Add Error Handling"})
                  .controls.back();
  ASSERT_EQ(list->ListCount(), 2);
  // The list counts from 1 and shows the file names without ".bas". The files were written in the
  // opposite order, so the order seen here is not that of their creation.
  EXPECT_EQ(list->List(1), "On Error GoTo HandleError");
  EXPECT_EQ(list->List(2), "Resume Next");
  EXPECT_EQ(list->ListIndex(), 1);  // setting 29's template
  EXPECT_EQ(list->Width(), 377);
  EXPECT_EQ(list->DropDownWidth(), 240);
}

TEST_F(ConnectTest, TestingModeAddsAndBindsTheControlBuilderToTheMenu) {
  auto connect = Connected();
  EXPECT_FALSE(connect->mnuhQLOAddControl.source);
  // The add-in has to be disconnected before the next connection, as the switch to testing mode is
  // seen only when it connects again.
  vbe->Addins()->Disconnect(addIn);

  // The file is empty: its being there is enough to turn testing mode on.
  WriteRaw("addin/testing.txt", "");
  connect = Connected();
  EXPECT_TRUE(TestingMode);
  EXPECT_EQ(ModalFlag, 0);
  auto item =
      ide::FindControlPath(*vbe->CommandBars(), {"Quillo", "Quillo", "Add Control..."}).controls.back();
  // The path search alone would not show the level, so the owner is checked too: the item sits
  // directly in the &Quillo popup and not in one of its submenus.
  EXPECT_EQ(item->Parent()->Owner()->Caption(), "&Quillo");
  EXPECT_EQ(connect->mnuhQLOAddControl.source, item->Events());
  int count = 0;
  // Entries may be null, so only the filled ones are counted. The 119 are the 118 controls listed
  // in kTree and the one that testing mode adds.
  for (const auto& c : connect->Controls()) count += c != nullptr;
  EXPECT_EQ(count, 119);
}

TEST_F(ConnectTest, TheBarComesBackWhereItWasLeft) {
  Connected();
  Bar()->SetPosition(ide::msoBarFloating);
  Bar()->SetLeft(300);
  Bar()->SetTop(200);
  // Disconnecting stores position, left and top, and the connection after it has only these
  // settings to place the new bar by.
  vbe->Addins()->Disconnect(addIn);
  Connected();
  EXPECT_EQ(Bar()->Position(), ide::msoBarFloating);
  EXPECT_EQ(Bar()->Left(), 300);
  EXPECT_EQ(Bar()->Top(), 200);

  // Docked left or right the left is the IDE's; docked top or bottom the top is.
  for (auto [position, left, top] : {std::tuple{0, 0, 200}, {2, 0, 200}, {1, 300, 0}, {3, 300, 0}}) {
    SCOPED_TRACE(position);
    // Disconnect first and write the settings afterwards: disconnection saves the bar's current
    // place and would overwrite the values under test.
    vbe->Addins()->Disconnect(addIn);
    win::SaveSetting("Quillo", "Quillo", "ToolbarPos", std::to_string(position));
    win::SaveSetting("Quillo", "Quillo", "ToolbarIndex", "2");
    win::SaveSetting("Quillo", "Quillo", "ToolbarLeft", "300");
    win::SaveSetting("Quillo", "Quillo", "ToolbarTop", "200");
    Connected();
    EXPECT_EQ(Bar()->Position(), position);
    EXPECT_EQ(Bar()->RowIndex(), 2);
    // The same 300 and 200 are stored for every position. Position 0 keeps only the top and gives
    // 0 and 200, position 1 keeps only the left and gives 300 and 0.
    EXPECT_EQ(Bar()->Left(), left);
    EXPECT_EQ(Bar()->Top(), top);
  }
}

TEST_F(ConnectTest, AFailingStepIsReportedOnceAndStartUpGoesOn) {
  tests::ErrorLog log;
  win::clipboard::SetText("kept");
  // Makes the loading of the timer form fail with error 7 during the connection, while the steps
  // after it should still be carried out.
  vb::InjectFault("ui.Load", vb::errOutOfMemory, "frmTimer");
  Connected();
  auto reports = [&] {
    std::vector<std::string> mine;
    // Leaves out entries that begin with 429; the same digits further on in an entry would not
    // count. The log is read anew at each call, so the helper serves both halves of the test.
    for (const auto& e : log.entries)
      if (e.find("429") != 0) mine.push_back(e);  // the tool windows' documents are not there yet
    return mine;
  };
  // The Code Explorer's build reads the timer form's interval, and so fails with it.
  EXPECT_EQ(reports(),
            (std::vector<std::string>{"7 AddinInstance_OnConnection", "7 docCodeExplorer.Initialize"}));
  EXPECT_TRUE(Bar());
  EXPECT_EQ(win::clipboard::GetText(), "kept");
  vbe->Addins()->Disconnect(addIn);

  // Path not found is passed over without a report.
  log.entries.clear();
  // The first fault is removed before the second is set, so that error 7 cannot turn up again in
  // the second connection.
  vb::ClearFaults();
  vb::InjectFault("ui.Load", vb::errPathNotFound, "frmTimer");
  Connected();
  // The connection step itself keeps silent about error 76, but the Code Explorer, which fails for
  // the same reason, still reports it under its own name.
  EXPECT_EQ(reports(), std::vector<std::string>{"76 docCodeExplorer.Initialize"});
}

TEST_F(ConnectTest, WithoutTheBarEachControlAndBindingFailsOnItsOwn) {
  tests::ErrorLog log;
  // The error strikes while the bar's position is being read, so creating the bar fails with 13
  // and everything that needs the bar then meets a missing object, error 91.
  vb::InjectFault("win.GetSetting", vb::errTypeMismatch, "ToolbarPos");  // no bar is made
  win::clipboard::SetText("kept");
  Connected();
  std::map<std::string, int> count;
  for (const auto& e : log.entries) ++count[e];
  EXPECT_EQ(count["13 basGlobal.ToolBarCreate"], 1);
  int controls = 0;
  // The entries are tallied by their full text, and the text after this prefix can differ from
  // control to control. The counts are therefore summed over all keys with the prefix, which must
  // give the 118 controls of kTree.
  for (const auto& [entry, n] : count)
    if (entry.starts_with("91 basGlobal.AddMenuCommand  ")) controls += n;
  EXPECT_EQ(controls, 118);
  EXPECT_EQ(count["91 Connect.ErrorHandlerList"], 1);
  int own = 0;
  for (const auto& [entry, n] : count)
    if (entry.ends_with(" AddinInstance_OnConnection")) own += n;
  // The 103 bindings are the 118 controls less the 15 popups, which have no member. Each fails by
  // itself, so one failure does not stop the ones after it.
  EXPECT_EQ(own, 1 + 103);  // the lookup of the bar, then each binding
  EXPECT_EQ(win::clipboard::GetText(), "kept");
  // Disconnection has no bar to save or remove here and must still release the IDE and unload the
  // timer form.
  vbe->Addins()->Disconnect(addIn);
  EXPECT_EQ(VBInstance, nullptr);
  EXPECT_FALSE(TimerForm->Loaded());
}

}  // namespace
