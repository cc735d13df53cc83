// Tests addin/commands/connect_commands.cpp, connect_tool_windows.cpp, connect_help_commands.cpp.
// Every command handler reached by a click through the emulated command bar: the control's path, the
// handler bound to it and the calls it makes on the dialogs, the dispatcher, the designer tools, the
// file dialogs and the tool windows.
#include <gtest/gtest.h>

#include "platform/ide/bars_view.h"
#include "tests/addin/commands/commands_fixture.h"

namespace commands_test {
namespace {

using HandlersTest = CommandsTest;

// One click and its expected outcome. The path holds captions exactly as the menu shows them,
// ampersands and trailing dots included, because the control is looked up by them. The calls are
// compared as a whole list, so an extra, missing or reordered call fails the row.
struct Row {
  std::vector<std::string> path;  // below the bar "Quillo"
  std::string handler;
  std::vector<std::string> calls;
};

// Builds the text that Record produces when a handler calls QuilloHandle on basQuillo with two
// arguments. Statement("Type", "Item") gives basQuillo.QuilloHandle "Type" "Item". With the
// default parameter the text still ends in a pair of empty quotes, so a handler that passed one
// argument would not match.
std::string Statement(const std::string& command, const std::string& parameter = {}) {
  return "basQuillo.QuilloHandle \"" + command + "\" \"" + parameter + "\"";
}

// The expected table: 59 rows written out and 33 generated by data type. Several commands sit both
// directly on the bar and inside the Quillo menu; each place has its own row because each is bound
// to its own handler member.
std::vector<Row> Rows() {
  const std::string Q = "&Quillo";
  // A builder form must be initialised before it is shown, and the order of the two strings checks
  // that. The frmClass and frmControlBuilder rows don't use this helper because their handlers
  // show the form without an init call.
  auto builder = [](const std::string& form) {
    return std::vector<std::string>{form + ".init", form + " shown"};
  };
  std::vector<Row> rows = {
      {{"Add P&rocedure..."}, "mnuhAddProcedure", builder("frmProcedure")},
      {{"&Add Constant..."}, "mnuhAddConstant", builder("frmConst")},
      {{"&Add Variable..."}, "mnuhAddVariable", builder("frmVar")},
      {{"&Add Property..."}, "mnuhAddProperty", builder("frmProperty")},
      {{"Insert &Line Of Code..."}, "mnuhCodeLines", builder("frmCodeLineTLI")},
      {{"Add Cl&ass..."}, "mnuhAddClass", {"frmClass shown"}},
      {{"Insert Fragme&nt..."}, "mnuhFragmentAdd", builder("frmFragments")},
      {{Q, "Insert Fragme&nt..."}, "mnuhQLOAddFragment", builder("frmFragments")},
      {{Q, "Add P&rocedure..."}, "mnuhQLOAddProcedure", builder("frmProcedure")},
      {{Q, "Add Cl&ass..."}, "mnuhQLOAddClass", {"frmClass shown"}},
      {{Q, "Insert &Line Of Code..."}, "mnuhQLOCodeLines", builder("frmCodeLineTLI")},
      {{Q, "&Variable", "&Add Variable..."}, "mnuhDimAdd", builder("frmVar")},
      {{Q, "&Constant", "&Add Constant..."}, "mnuhConstAdd", builder("frmConst")},
      {{Q, "&Property", "&Add Property..."}, "mnuhPropAdd", builder("frmProperty")},
      {{"Insert Varia&ble..."}, "mnuhInsertVariable", {Statement("Insert Variable")}},
      {{Q, "Insert Varia&ble..."}, "mnuhQLOInsertVariable", {Statement("Insert Variable")}},
      {{Q, "Explicit Arg&ument..."}, "mnuhQLOExplicitArgument", {Statement("Explicit Argument")}},
      {{Q, "&With..."}, "mnuhWith", {Statement("With")}},
      {{Q, "&GoTo..."}, "mnuhGoTo", {Statement("GoTo")}},
      {{Q, "E&xit Procedure"}, "mnuhExit", {Statement("Exit")}},
      {{Q, "&Variable", "New &User-Defined Data Type..."}, "mnuhType", {Statement("Type")}},
      {{Q, "&Variable", "Add Item to User-Defined Data Ty&pe..."},
       "mnuhTypeItem",
       {Statement("Type", "Item")}},
      {{Q, "&Constant", "&Filename..."}, "mnuhFilename", {Statement("Filename")}},
      {{Q, "&Constant", "F&older..."}, "mnuhFolder", {Statement("Folder")}},
      {{Q, "&Constant", "New &Enum..."}, "mnuhEnum", {Statement("Enum")}},
      {{Q, "&Constant", "Add Constant to En&um..."}, "mnuhEnumItem", {Statement("Enum", "Item")}},
      {{Q, "&If", "&Then"}, "mnuhIfThen", {Statement("If Then")}},
      {{Q, "&If", "Then &Else"}, "mnuhIfThenElse", {Statement("If Then Else")}},
      {{Q, "&If", "Then Else&If..."}, "mnuhIfThenElseIf", {Statement("If Then Else If")}},
      {{Q, "&If", "Then ElseIf El&se..."}, "mnuhIfThenElseIfElse", {Statement("If Then ElseIf Else")}},
      {{Q, "&Select", "Ca&se..."}, "mnuhSelectCase", {Statement("Select Case")}},
      {{Q, "&Select", "Case &Else..."}, "mnuhSelectCaseElse", {Statement("Select Case Else")}},
      {{Q, "&Select", "Case &UCase..."}, "mnuhSelectCaseUcase", {Statement("Select Case UCase")}},
      {{Q, "&Select", "&From Enum..."}, "mnuhSelectFromCustomEnum", {Statement("Select From Enum")}},
      {{Q, "&For/While", "&Each Next"}, "mnuhForEachNext", {Statement("ForEachNext")}},
      {{Q, "&For/While", "&Next"}, "mnuhForNext", {Statement("ForNext")}},
      {{Q, "&For/While", "W&hile"}, "mnuhWhile", {Statement("While")}},
      {{Q, "&For/While", "D&o", "Loop &While"}, "mnuhDoLoopWhile", {Statement("IfDoLoopWhile")}},
      {{Q, "&For/While", "D&o", "Loop &Until"}, "mnuhDoLoopUntil", {Statement("IfDoLoopUntil")}},
      {{Q, "&Error", "On &Error GoTo..."}, "mnuhErrorGotoLabel", {Statement("On Error GoTo")}},
      {{Q, "&Error", "On Error Resume &Next"}, "mnuhErrorResumeNext", {Statement("On Error Resume Next")}},
      {{Q, "&Error", "On Error GoTo &0"}, "mnuhErrorGoto0", {Statement("On Error GoTo 0")}},
      {{Q, "&Error", "&Resume..."}, "mnuhErrorResume", {Statement("Resume")}},
      {{Q, "&Error", "&Add Error Handling", "Standard"},
       "mnuhErrorHandling",
       {Statement("ErrorHandling", "Standard")}},
      {{Q, "&Error", "&Comment Lines", "&Add"}, "mnuhCommentLinesAdd", {Statement("Comment Lines Add")}},
      {{Q, "&Error", "&Comment Lines", "&Remove"},
       "mnuhCommentLinesRemove",
       {Statement("Comment Lines Remove")}},
      {{Q, "&Error", "&Debug.Print... "}, "mnuhDebugPrint", {Statement("Debug.Print ")}},
      {{"Add C&ontrol..."}, "mnuhControlAdd", {"frmControlBuilder shown"}},
      {{Q, "Add C&ontrol..."}, "mnuhQLOAddControl", {"frmControlBuilder shown"}},
      {{Q, "I&mport File..."}, "mnuhQLOImportFile", {"the Open dialog \"Import File\" -> Cancel"}},
      {{Q, "Export File..."}, "mnuhQLOExportFile", {"the Save dialog \"Export File\" -> Cancel"}},
      {{Q, "&Error", "&Line Numbers", "&Add"}, "mnuhLineNumbersAdd", {"modNumbering.ReplaceLines \"0\""}},
      {{Q, "&Error", "&Line Numbers", "&Remove"}, "mnuhLineNumbersRemove", {"modNumbering.UnReplaceLines"}},
      {{Q, "&Tools", "&Verify Shortcuts"},
       "mnuhVerifyShortcuts",
       {"modShort.ActiveFormComponent <object>", "the message box \"You must select a form!\" -> 1"}},
      {{Q, "&Tools", "&Tab Order..."},
       "mnuhTabOrder",
       {"docTabOrder shown", "docTabOrder.RefreshList \"3\""}},
      {{"View &Shortcuts and Search\x85"}, "mnuhShortcutsAndSearch", {"docDirectAccess shown"}},
      {{Q, "&Tools", "View &Shortcuts and Search\x85"}, "mnuhDirectAccess", {"docDirectAccess shown"}},
      {{"View Code &Explorer\x85"}, "mnuhCodeExplorer", {"docCodeExplorer shown"}},
      {{Q, "&Tools", "View Code &Explorer\x85"}, "mnuhQLOCodeExplorer", {"docCodeExplorer shown"}},
  };
  // The statement commands by data type: Const takes no Variant, Object or Collection.
  const std::vector<std::pair<std::string, std::string>> types = {
      {"String", "&String..."},   {"Byte", "B&yte..."},         {"Boolean", "&Boolean..."},
      {"Integer", "&Integer..."}, {"Long", "&Long..."},         {"Single", "Sin&gle..."},
      {"Double", "&Double..."},   {"Currency", "&Currency..."}, {"Date", "Da&te..."},
      {"Variant", "&Variant..."}, {"Object", "&Object..."},     {"Collection", "Collectio&n..."}};
  // Each triple is the command passed to QuilloHandle, the submenu and the middle part of the
  // handler's name. Command and prefix differ for properties: the String row expects
  // mnuhPropString but the argument "Property". Dim and Property give 12 rows each and Const gives
  // 9, hence 33.
  for (const auto& [command, menu, prefix] :
       {std::tuple<std::string, std::string, std::string>{"Dim", "&Variable", "Dim"},
        {"Const", "&Constant", "Const"},
        {"Property", "&Property", "Prop"}})
    for (const auto& [type, caption] : types) {
      // The Const submenu has no row for these three types, so a path to them must not be looked
      // up.
      if (command == "Const" && (type == "Variant" || type == "Object" || type == "Collection")) continue;
      rows.push_back({{Q, menu, caption}, "mnuh" + prefix + type, {Statement(command, type)}});
    }
  return rows;
}

// Clicks through the whole table in one connected session, so each pass has to leave the state the
// next one needs: forms and tool windows hidden, the caret back in Main and the call list empty.
TEST_F(HandlersTest, EveryCommandReachesItsTarget) {
  ConnectAddIn();
  Connect& connect = *std::dynamic_pointer_cast<::Connect>(addIn->Instance());
  CaretInMain(true);
  // The selected component is a standard module, not a form. The mnuhVerifyShortcuts row depends
  // on this: ActiveFormComponent then returns nothing and the handler answers with its message
  // box.
  vbe->SelectComponent(Component("modMain"));
  ui::EventLoop::Advance(500);
  auto rows = Rows();
  // Guards the table itself, since a row dropped by mistake would otherwise leave the test passing
  // with less covered. A new command needs this number raised with it.
  EXPECT_EQ(rows.size(), 92u);
  for (const auto& row : rows) {
    // Names the handler in any failure below, because all rows share the same assertions.
    SCOPED_TRACE(row.handler);
    std::vector<std::string> path = {"Quillo"};
    path.insert(path.end(), row.path.begin(), row.path.end());
    auto target = ide::FindControlPath(*vbe->CommandBars(), path).controls.back();
    // The calls alone can't tell twins apart: mnuhAddProcedure and mnuhQLOAddProcedure both
    // initialise and show frmProcedure. Comparing the member's event source with the clicked
    // control's events shows which member is really bound to it.
    EXPECT_EQ(connect.CommandMember(row.handler)->source, target->Events()) << "bound to another member";
    // The answer has to be queued before the click, because the dialog opens and closes while the
    // click is still running.
    if (row.handler == "mnuhQLOImportFile" || row.handler == "mnuhQLOExportFile") user->CancelFile();
    if (row.handler == "mnuhVerifyShortcuts") user->Answer(ui::vbOK);
    CaretInMain(true);  // a closed dialog leaves the focus on the IDE's main window
    // Cleared after the caret is placed, so that only what the click causes is compared.
    Calls().clear();
    // The transcript keeps growing over the rows, so its length before the click marks where this
    // row's dialogs begin.
    size_t transcript = user->Transcript().size();
    tests::ErrorLog log;
    ide::Click(*vbe->CommandBars(), path);
    for (size_t i = transcript; i < user->Transcript().size(); ++i) Calls().push_back(user->Transcript()[i]);
    EXPECT_EQ(Calls(), row.calls);
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    // The same form instance serves several rows, and "shown" is recorded from its Activate event.
    // Hiding it lets the next row that uses it start from a form that is not on screen.
    for (const auto& [name, form] : builders) form->Hide();
    // Tool windows are hidden for the same reason: docDirectAccess and docCodeExplorer are each
    // expected to be shown by two rows. Code windows are left open.
    for (const auto& window : vbe->Windows()->List())
      if (std::dynamic_pointer_cast<ide::ToolWindow>(window)) window->SetVisible(false);
  }
}

}  // namespace
}  // namespace commands_test
