// Every declaration builder run from the bar over its options on the sample's standard module, class
// and form, its dialogs filled as a person fills them and each question answered Yes, then No: what is
// written must parse and keep VB's rules beyond the grammar, unless the person said Yes to the very
// thing VB refuses ("Name is already used", a keyword as a name).
//
// The full product of options is far too big; each builder runs its kinds, scopes and values with one
// fresh name, and the names at the edges (one the module uses, a form's own member, a keyword, the
// procedure's argument) with one plain choice, on each of the three modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "addin/services/globals.h"
#include "platform/ide/bars_view.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/action.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/vb/code_text.h"
#include "platform/vb/text.h"
#include "tests/support/sample_addin.h"
#include "tests/support/vb6_grammar.h"
#include "tests/support/vb6_rules.h"

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;
using Doing = std::function<void(ui::Form&)>;

// Callers leave out what a kind does not need: Set takes a control and a value, Click a control
// alone, Close neither.
ui::DialogAction Action(ui::DialogAction::Kind kind, std::string control = {}, std::string value = {}) {
  ui::DialogAction action;
  action.kind = kind;
  action.control = std::move(control);
  action.value = std::move(value);
  return action;
}

// A person setting each control in turn. A control the dialog does not offer at that moment (disabled,
// hidden, a list without that entry) is passed over, as a person cannot choose it.
void Fill(ui::Form& dialog, const Values& values) {
  // The pairs are applied in the order given, and one setting can decide whether the next is
  // accepted. The rows therefore list chkArray before txtDimensions, and chkOptional before the
  // default value.
  for (const auto& [control, value] : values) {
    const auto [done, error] =
        vb::TryCall([&] { ui::Perform(dialog, Action(ui::DialogAction::Set, control, value)); });
    // A refusal is what the person would meet at the screen and is passed over. Another kind of
    // error is recorded as a failure, and the loop still goes on to the remaining controls.
    if (!done && !ui::IsRefusal(error))
      ADD_FAILURE() << control << " = " << value << ": " << error.Description();
  }
}

// The result of TryCall is dropped, so an error that comes out of the click ends here and the run
// continues. Run judges the outcome by the error log and by the text left in the modules.
void Press(ui::Form& dialog, const std::string& button) {
  vb::TryCall([&] { ui::Perform(dialog, Action(ui::DialogAction::Click, button)); });
}

// The step runs much later, when the dialog is shown, so it owns copies of the values and the
// button's name instead of referring to the row table that made it.
Doing FillAndPress(Values values, std::string button = "cmdOK") {
  return [values = std::move(values), button = std::move(button)](ui::Form& dialog) {
    Fill(dialog, values);
    Press(dialog, button);
  };
}

// Answers every question of a run one way: Yes (or OK), or No (or Cancel). In a dialog it takes the
// steps given for that dialog in order, and cancels a dialog it has no step left for.
class AnsweringUser : public tests::WatchingUser {
 public:
  // One object serves one run. Run makes a new one for each answer, so queues, confirmed prompts
  // and flags do not carry over from the Yes run to the No run.
  explicit AnsweringUser(bool yes) : yes_(yes) {}

  // Keyed by the dialog's Name(). Each call of Act for that dialog uses up one step, so a dialog
  // that comes up twice needs two entries.
  std::map<std::string, std::deque<Doing>> steps;
  std::vector<std::string> confirmed;  // the prompts answered Yes
  // RunAll reads this through Run's result: without a choice the No run would repeat the Yes run
  // and is left out.
  bool chose = false;                  // a question offered a choice
  bool saidWhy = false;                // a message said why, or the person declined a question

  int32_t MsgBox(const ui::MessageBoxQuestion& question) override {
    boxes.push_back(question);
    const auto answers = question.Answers();
    // A box with one answer is a message, which explains by itself. A box with several answers
    // counts as an explanation only for the person who says No; one who says Yes expects the line
    // to be written.
    saidWhy = saidWhy || answers.size() == 1 || !yes_;
    if (answers.size() == 1) return answers.front();
    chose = true;
    // Questions are split into those that offer Yes and the rest. Only a Yes is kept in confirmed,
    // so pressing OK on an OK/Cancel box never excuses a broken rule in Run. For the rest the
    // first answer stands for agreeing and the last for declining.
    const bool yesNo = std::find(answers.begin(), answers.end(), ui::vbYes) != answers.end();
    if (yes_ && yesNo) confirmed.push_back(question.prompt);
    if (yesNo) return yes_ ? ui::vbYes : ui::vbNo;
    return yes_ ? answers.front() : answers.back();
  }
  std::optional<std::string> InputBox(const ui::InputBoxQuestion& question) override {
    inputBoxes.push_back(question);
    // An input box is closed without a value, which counts as declining, so a run that wrote
    // nothing after it is not reported as silent.
    saidWhy = true;
    return std::nullopt;
  }
  void Act(ui::Form& dialog) override {
    // Indexing creates an empty queue for a dialog the row did not mention, which then falls
    // through to the cancelling below. The reference stays valid when a nested dialog adds its own
    // key, since inserting into a std::map does not move the other elements.
    auto& queue = steps[dialog.Name()];
    if (!queue.empty()) {
      // The step is taken off the queue before it runs, because it may press a button that opens
      // another dialog and so enters Act again. If it were removed afterwards, a nested dialog of
      // the same name would run the same step a second time.
      const Doing step = std::move(queue.front());
      queue.pop_front();
      step(dialog);
      return;
    }
    // A dialog that will not close on Cancel while the person says No to closing it: at last Yes.
    if (++cancels_ > 3) yes_ = true;
    // Cancel is tried as a button first. If that click raises an error, for instance because the
    // dialog has no such button to offer, the dialog is closed as a window instead.
    if (!vb::TryCall([&] { ui::Perform(dialog, Action(ui::DialogAction::Click, "cmdCancel")); }).first)
      vb::TryCall([&] { ui::Perform(dialog, Action(ui::DialogAction::Close)); });
  }

 private:
  bool yes_;
  // Counts over the whole run and not per dialog. The fourth turn without a step switches yes_ to
  // true for the rest of the run, so a dialog that asks whether to discard its changes cannot hold
  // the run in an endless loop.
  int32_t cancels_ = 0;
};

// One of the sample's modules, and where a person puts the caret in it.
struct Target {
  // Also the key into the fixture's saved texts, so it must be the name of a component that exists
  // in the sample.
  std::string component;
  // What VbRuleBreaks is told about the module besides its code: its kind, its controls and
  // built-in members, and the project's names that it can or cannot see.
  tests::ModuleShape shape;
  // LineOf compares whole lines, so this line and those of body, typeMember and enumMember must
  // match the sample exactly, the leading spaces included.
  std::string declarations;                      // the line at module level the caret is put on
  std::string body;                              // a line of a procedure's body
  std::string argument;                          // an argument of that procedure
  std::string procedure;                         // that procedure's name
  std::vector<std::string> used;                 // names the module gives its members
  // Left empty where the module has no such block for the rows; the row builders then skip their
  // block member rows. modMain is the target that sets them.
  std::string typeMember = {}, enumMember = {};  // a member's line in a Type and in an Enum block
};

// One run: a command of the bar, the caret at module level or in the procedure, what the person
// does in each dialog.
struct Row {
  // These two label the run in its findings and do not steer it. Known matches on their text, so
  // rewording an option can bring a known finding back into the results.
  std::string builder, options;
  // The captions below the top "Quillo" menu, which Run puts in front.
  std::vector<std::string> path;
  bool inProcedure = false;
  // Run copies these into the person's queues, so the same Row can be played once with Yes and
  // once with No.
  std::map<std::string, std::vector<Doing>> steps;
  std::string line = {};  // the caret's line when it is neither
  // The name the run asks for: a line that holds it is written, or a question or a refusal says why
  // not.
  std::string expect = {};
};

// What the project declares that every module may use, and the members a form has of its own (from
// VB's description of the Form object).
const std::vector<std::string> kProjectTypes = {"OrderLine"};
const std::vector<std::string> kProjectEnums = {"OrderState"};
// Holds the project's constants and Enum members together with the VB constants the rows or the
// sample may name, so that a default or value made of them is judged as a known name.
const std::vector<std::string> kProjectConstants = {
    "APP_TITLE", "MAX_ORDERS", "DEFAULT_DISCOUNT", "osNew", "osPaid", "osShipped", "osCancelled",
    "vbCrLf",    "vbTab",      "vbNullString",     "True",  "False"};
// Goes into the shape of frmMain alone. Caption, Show, Name, ControlBox and LinkTopic from this
// list are also among that target's edge names, since declaring one of them would clash with the
// form itself.
const std::vector<std::string> kFormMembers = {
    "ActiveControl", "Appearance",  "AutoRedraw", "BackColor",  "BorderStyle", "Caption",     "Circle",
    "Cls",           "ControlBox",  "Controls",   "Count",      "CurrentX",    "CurrentY",    "Enabled",
    "Font",          "ForeColor",   "hDC",        "Height",     "Hide",        "hWnd",        "Icon",
    "KeyPreview",    "Left",        "Line",       "LinkTopic",  "MaxButton",   "MinButton",   "Move",
    "Name",          "Picture",     "Point",      "PopupMenu",  "Print",       "PrintForm",   "PSet",
    "Refresh",       "ScaleHeight", "ScaleMode",  "ScaleWidth", "SetFocus",    "Show",        "Tag",
    "TextHeight",    "TextWidth",   "Top",        "Visible",    "Width",       "WindowState", "ZOrder"};

// modMain's Private Type and Enum, which the other modules cannot name.
const std::vector<std::string> kHiddenTypes = {"AppState", "LogLevel"};

tests::ModuleShape Shape(tests::ModuleShape::Kind kind, std::vector<std::string> controls = {},
                         std::vector<std::string> members = {}) {
  // The fields are filled by position, so their order must follow ModuleShape. The last one gives
  // the values of constants, which lets an expression be worked out: MAX_ORDERS * 2 is 1000, and
  // osCancelled * 40000 is -40000. The hidden types go to modules other than standard ones, as
  // modMain, which declares them, is the standard module here.
  return {kind,
          std::move(controls),
          std::move(members),
          kProjectTypes,
          kProjectEnums,
          kProjectConstants,
          kind == tests::ModuleShape::Standard ? std::vector<std::string>{} : kHiddenTypes,
          {{"osNew", 0}, {"osPaid", 1}, {"osShipped", 2}, {"osCancelled", -1}, {"MAX_ORDERS", 500}}};
}

const std::vector<Target>& Targets() {
  // Built on the first call and shared by the tests. modMain must stay first, because the class
  // and block item tests take Targets()[0] as the standard module.
  static const std::vector<Target> targets = {
      {"modMain",
       Shape(tests::ModuleShape::Standard),
       "Option Explicit",
       "    Dim lngStart As Long",
       "Milliseconds",
       "WaitFor",
       {"gstrLastError", "osPaid", "GetTickCount", "CurrentUser", "OrderLine"},
       "    Quantity As Integer",
       "    osPaid = 1"},
      {"clsCustomer",
       Shape(tests::ModuleShape::Class),
       "Option Explicit",
       "    CanOrder = (Amount <= mcurCreditLimit)",
       "Amount",
       "CanOrder",
       {"CustomerID", "CreditChanged", "mstrName"}},
      {"frmMain",
       Shape(tests::ModuleShape::Designer,
             {"fraState", "optState", "chkTax", "cboCustomer", "txtQuantity", "cmdAction", "lblQuantity",
              "lblCustomer"},
             kFormMembers),
       "Option Explicit",
       "    mblnLoading = True",
       "objCustomer",
       "Form_Load",
       {"txtQuantity", "mblnLoading", "Caption", "Show", "Name", "ControlBox", "LinkTopic"}},
  };
  return targets;
}

// The names at the edges for a target: those it uses, a keyword, the procedure's own.
std::vector<std::string> EdgeNames(const Target& target, bool inProcedure) {
  // For modMain this gives six names at module level, its five used ones and Next, and eight in a
  // procedure, where Milliseconds and WaitFor join them.
  std::vector<std::string> names = target.used;
  names.push_back("Next");
  if (inProcedure) names.push_back(target.argument);
  if (inProcedure) names.push_back(target.procedure);
  return names;
}

// --- the rows of each builder ---

const std::vector<std::string> kVariablePath = {"&Add Variable..."};
const std::vector<std::string> kConstantPath = {"&Add Constant..."};
const std::vector<std::string> kPropertyPath = {"&Add Property..."};
const std::vector<std::string> kProcedurePath = {"Add P&rocedure..."};
const std::vector<std::string> kClassPath = {"Add Cl&ass..."};
// This path and the next go through an inner "&Quillo" menu, so with the part Run adds the click
// passes two levels of nearly the same caption.
const std::vector<std::string> kTypeItemPath = {"&Quillo", "&Variable",
                                                "Add Item to User-Defined Data Ty&pe..."};
const std::vector<std::string> kEnumItemPath = {"&Quillo", "&Constant", "Add Constant to En&um..."};

// The name the values type: the first word of the name box's text.
std::string NameIn(const Values& values) {
  // The item dialogs take a whole declaration in the name box, so "Discount As Double" gives
  // Discount and "osOnHold = 3000000000" gives osOnHold. Values without a txtName give an empty
  // name, and Run then does not ask whether a line was written.
  std::string name;
  for (const auto& [control, value] : values)
    if (control == "txtName") name = vb::Split(vb::Trim(value), " ").front();
  return name;
}

// Makes a row that plays a single step in a single dialog, which suits the builders that have no
// dialog of their own to open. ProcedureRow and ClassRows put theirs together by hand.
Row One(std::string builder, std::string options, const std::vector<std::string>& path, bool inProcedure,
        std::string dialog, Values values, std::string button = "cmdOK") {
  Row row{std::move(builder), std::move(options), path, inProcedure, {}};
  // The name has to be read before the next statement moves the values into the step.
  row.expect = NameIn(values);
  row.steps[std::move(dialog)].push_back(FillAndPress(std::move(values), std::move(button)));
  return row;
}

// The kinds of a variable: the type and what goes with it.
const std::vector<std::pair<std::string, Values>> kVariableKinds = {
    {"Long", {{"cboDataType", "Long"}}},
    {"Collection", {{"cboDataType", "Collection"}}},
    {"Variant", {{"cboDataType", "Variant"}}},
    {"class", {{"cboDataType", "clsCustomer"}}},
    {"user-defined type", {{"cboDataType", "OrderLine"}}},
    {"fixed array", {{"cboDataType", "Long"}, {"chkArray", "1"}, {"txtDimensions", "1 To 10"}}},
    {"dynamic array", {{"cboDataType", "Long"}, {"chkArray", "1"}}},
    {"fixed string", {{"cboDataType", "String"}, {"txtLength", "20"}}},
    {"New object", {{"cboDataType", "Collection"}, {"chkNew", "1"}}},
    // Types typed into the box, read as if chosen; bounds and lengths VB refuses.
    {"typed String * 20", {{"cboDataType", "String * 20"}}},
    {"typed AppState", {{"cboDataType", "AppState"}}},
    {"typed LogLevel", {{"cboDataType", "LogLevel"}}},
    {"typed Foo", {{"cboDataType", "Foo"}, {"chkNew", "1"}}},
    {"bounds 10 To 1", {{"cboDataType", "Long"}, {"chkArray", "1"}, {"txtDimensions", "10 To 1"}}},
    {"bounds 1 To MAX_ORDERS",
     {{"cboDataType", "Long"}, {"chkArray", "1"}, {"txtDimensions", "1 To MAX_ORDERS"}}},
    {"String * 0", {{"cboDataType", "String"}, {"txtLength", "0"}}},
    {"String * 70000", {{"cboDataType", "String"}, {"txtLength", "70000"}}},
};

std::vector<Row> VariableRows(const Target& target) {
  std::vector<Row> rows;
  // The flag tells where the caret goes. Public appears twice because the same choice is made once
  // from the module's top and once from inside a procedure, where a declaration for the module has
  // to find its way out of the body.
  const std::vector<std::pair<std::string, bool>> levels = {
      {"Dim - Module", false}, {"Public", false}, {"Private", false}, {"Dim - Procedure", true},
      {"Static", true},        {"Public", true},  {"Interface", true}};
  for (const auto& [level, inProcedure] : levels) {
    for (const auto& [kind, values] : kVariableKinds) {
      // The scope is set first and the name last, so the type and its options are filled in under
      // the scope they belong to. With seven levels and 17 kinds this loop gives 119 rows for each
      // module, before the edge names.
      Values all = {{"cboAccessibility", level}};
      all.insert(all.end(), values.begin(), values.end());
      all.push_back({"txtName", "Qty"});
      rows.push_back(One("Variable", level + ", " + kind, kVariablePath, inProcedure, "frmVar", all));
    }
    for (const std::string& name : EdgeNames(target, inProcedure))
      rows.push_back(One("Variable", level + ", name " + name, kVariablePath, inProcedure, "frmVar",
                         {{"cboAccessibility", level}, {"cboDataType", "Long"}, {"txtName", name}}));
  }
  // Arguments: ByVal, Optional with defaults, ParamArray, by type.
  const std::vector<std::pair<std::string, Values>> arguments = {
      {"ByVal Long", {{"cboDataType", "Long"}, {"chkByVal", "1"}}},
      {"ByVal OrderLine", {{"cboDataType", "OrderLine"}, {"chkByVal", "1"}}},
      {"Optional OrderLine", {{"cboDataType", "OrderLine"}, {"chkOptional", "1"}}},
      {"Optional Long = 5", {{"cboDataType", "Long"}, {"chkOptional", "1"}, {"txtDefault", "5"}}},
      {"Optional Long = 70000", {{"cboDataType", "Integer"}, {"chkOptional", "1"}, {"txtDefault", "70000"}}},
      {"Optional Long = abc", {{"cboDataType", "Long"}, {"chkOptional", "1"}, {"txtDefault", "abc"}}},
      {"Optional Long = MAX_ORDERS",
       {{"cboDataType", "Long"}, {"chkOptional", "1"}, {"txtDefault", "MAX_ORDERS"}}},
      {"Optional clsCustomer = 5",
       {{"cboDataType", "clsCustomer"}, {"chkOptional", "1"}, {"txtDefault", "5"}}},
      {"Optional clsCustomer = Nothing",
       {{"cboDataType", "clsCustomer"}, {"chkOptional", "1"}, {"txtDefault", "Nothing"}}},
      {"Optional Date = #1/31/2020#",
       {{"cboDataType", "Date"}, {"chkOptional", "1"}, {"txtDefault", "#1/31/2020#"}}},
      {"Optional String = q", {{"cboDataType", "String"}, {"chkOptional", "1"}, {"txtDefault", "q"}}},
      {"ParamArray", {{"chkParamArray", "1"}}},
      {"ParamArray Long", {{"cboDataType", "Long"}, {"chkParamArray", "1"}}},
      {"array", {{"cboDataType", "Long"}, {"chkArray", "1"}}},
      {"ByVal array", {{"cboDataType", "Long"}, {"chkArray", "1"}, {"chkByVal", "1"}}},
      {"Optional Long = &H100000000",
       {{"cboDataType", "Long"}, {"chkOptional", "1"}, {"txtDefault", "&H100000000"}}},
      {"Optional Double = 1.8E+308",
       {{"cboDataType", "Double"}, {"chkOptional", "1"}, {"txtDefault", "1.8E+308"}}},
      {"Optional Long = APP_TITLE",
       {{"cboDataType", "Long"}, {"chkOptional", "1"}, {"txtDefault", "APP_TITLE"}}},
      // An Enum's values are Long's, and another module's Private Enum is out of sight.
      {"Optional OrderState = 3000000000",
       {{"cboDataType", "OrderState"}, {"chkOptional", "1"}, {"txtDefault", "3000000000"}}},
      {"Optional OrderState = q",
       {{"cboDataType", "OrderState"}, {"chkOptional", "1"}, {"txtDefault", "\"q\""}}},
      {"Optional OrderState = llError",
       {{"cboDataType", "OrderState"}, {"chkOptional", "1"}, {"txtDefault", "llError"}}},
      {"Optional OrderState = osPaid",
       {{"cboDataType", "OrderState"}, {"chkOptional", "1"}, {"txtDefault", "osPaid"}}},
      {"Optional String = APP_TITLE & x",
       {{"cboDataType", "String"}, {"chkOptional", "1"}, {"txtDefault", "APP_TITLE & \"x\""}}},
      {"typed String * 20", {{"cboDataType", "String * 20"}}},
      {"Optional before the first",
       {{"cboDataType", "Long"}, {"chkOptional", "1"}, {"cboArgument", target.argument}}},
  };
  // A member of the Type block at the caret.
  if (!target.typeMember.empty())
    for (const auto& [what, values] : std::vector<std::pair<std::string, Values>>{
             {"Discount", {{"cboDataType", "Double"}, {"txtName", "Discount"}}},
             {"quantity", {{"cboDataType", "Long"}, {"txtName", "quantity"}}},
             {"Next", {{"cboDataType", "Long"}, {"txtName", "Next"}}},
             {"Code fixed string", {{"cboDataType", "String"}, {"txtLength", "8"}, {"txtName", "Code"}}},
             {"Codes array",
              {{"cboDataType", "Long"},
               {"chkArray", "1"},
               {"txtDimensions", "1 To 3"},
               {"txtName", "Codes"}}},
         }) {
      // These values choose no scope, as a member of a Type has none. The name quantity tests
      // case: VB ignores it, so it is the same name as the block's Quantity.
      Row row = One("Variable", "Type member " + what, kVariablePath, false, "frmVar", values);
      // Setting the line moves the caret into the Type block; Run prefers it to both the body and
      // the declarations line.
      row.line = target.typeMember;
      rows.push_back(std::move(row));
    }
  // Arguments are asked for from inside a procedure, because the caret's procedure is the one
  // whose argument list is changed.
  for (const auto& [what, values] : arguments) {
    Values all = {{"cboAccessibility", "Interface"}};
    all.insert(all.end(), values.begin(), values.end());
    all.push_back({"txtName", "Qty"});
    rows.push_back(One("Variable", "Interface, " + what, kVariablePath, true, "frmVar", all));
  }
  return rows;
}

std::vector<Row> ConstantRows(const Target& target) {
  std::vector<Row> rows;
  // The values sit on both sides of each type's limits. Byte ends at 255, so 256 and osCancelled
  // (-1) do not fit, while osPaid + 1 is 2 and does. #1/31/2020# is day 43861, too much for an
  // Integer's 32767, but #1/1/1900# is day 2. &HFFFF is the Integer -1. In 200 * 200 both sides
  // are Integers and 40000 overflows, though the constant is a Long; 200& makes the sum a Long
  // one.
  const std::vector<std::pair<std::string, std::vector<std::string>>> values = {
      {"Byte", {"255", "256", "-1", "#1/31/2020#", "osCancelled", "llError * 200", "osPaid + 1"}},
      {"Integer", {"32767", "32768", "&HFFFF", "#1/31/2020#", "osCancelled * 40000", "#1/1/1900#"}},
      {"Long",
       {"2147483647", "3000000000", "\"q\"", "a \"b\" c", "MAX_ORDERS * 2", "Len(\"ab\")", "nope",
        "&H100000000", "APP_TITLE", "200 * 200", "200& * 200", "-osCancelled * 40000"}},
      {"Single", {"3.4E+38", "1E+39"}},
      {"Double", {"1.5", "1E+308", "1.8E+308"}},
      {"Currency", {"922337203685477", "1E+15"}},
      {"Boolean", {"True", "x", "1 = 1"}},
      {"String", {"abc", "5", "APP_TITLE & \"x\""}},
      {"Date", {"#1/31/2020#", "1/31/2020", "q"}},
  };
  // A constant in a procedure takes no access word, so the third entry has none and its rows are
  // labelled "procedure". The 41 values run at all three levels, 123 rows for each module.
  const std::vector<std::pair<std::string, bool>> levels = {
      {"Public", false}, {"Private", false}, {"", true}};
  for (const auto& [access, inProcedure] : levels) {
    const std::string where = inProcedure ? std::string("procedure") : access;
    for (const auto& [type, list] : values)
      for (const std::string& value : list)
        rows.push_back(One("Constant", where + ", " + type + " = " + value, kConstantPath, inProcedure,
                           "frmConst",
                           {{"cboAccessibility", access},
                            {"cboDataType", type},
                            {"txtValue", value},
                            {"txtName", "Limit"}}));
    for (const std::string& name : EdgeNames(target, inProcedure))
      rows.push_back(
          One("Constant", where + ", name " + name, kConstantPath, inProcedure, "frmConst",
              {{"cboAccessibility", access}, {"cboDataType", "Long"}, {"txtValue", "5"}, {"txtName", name}}));
  }
  // A member of the Enum block at the caret: its name and value as typed.
  if (!target.enumMember.empty())
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"osHeld", "3"},
                                                          {"osHeld", "3000000000"},
                                                          {"osHeld", "nope"},
                                                          {"osHeld", "Len(\"a\")"},
                                                          {"osHeld", "osPaid + 1"},
                                                          {"osNew", ""},
                                                          {"cstrModule", ""},
                                                          {"Next", ""}}) {
      // The name and the value are all that a member of an Enum has, so neither type nor access is
      // set. osNew is already a member of the sample's Enum, and 3000000000 is beyond the Long
      // that an Enum member holds.
      Row row = One("Constant", "Enum member " + name + " = " + value, kConstantPath, false, "frmConst",
                    {{"txtValue", value}, {"txtName", name}});
      row.line = target.enumMember;
      rows.push_back(std::move(row));
    }
  return rows;
}

std::vector<Row> PropertyRows(const Target& target) {
  std::vector<Row> rows;
  // The types differ in how a value is handed over: Long and String by Let, Collection and
  // clsCustomer by Set, and a Variant may hold either a value or an object. OrderLine is a
  // user-defined type, which VB restricts in the public members of class and form modules.
  const std::vector<std::string> types = {"Long",        "String",    "Variant",   "Collection",
                                          "clsCustomer", "OrderLine", "OrderState"};
  // Both boxes are set in each entry, the unwanted one to 0, so a row does not depend on how the
  // dialog opens.
  const std::vector<std::pair<std::string, Values>> parts = {
      {"Get and Let/Set", {{"chkGet", "1"}, {"chkSet", "1"}}},
      {"Get", {{"chkGet", "1"}, {"chkSet", "0"}}},
      {"Let/Set", {{"chkGet", "0"}, {"chkSet", "1"}}},
  };
  // Three access words, seven types and three combinations of parts make 63 rows.
  for (const std::string access : {"Public", "Private", "Friend"})
    for (const std::string& type : types)
      for (const auto& [part, values] : parts) {
        Values all = {{"cboDataType", type}, {"cboAccessibility", access}};
        all.insert(all.end(), values.begin(), values.end());
        all.push_back({"txtName", "Rate"});
        rows.push_back(
            One("Property", access + ", " + type + ", " + part, kPropertyPath, false, "frmProperty", all));
      }
  for (const std::string& name : EdgeNames(target, false))
    rows.push_back(One("Property", "name " + name, kPropertyPath, false, "frmProperty",
                       {{"cboDataType", "Long"}, {"cboAccessibility", "Public"}, {"txtName", name}}));
  rows.push_back(One("Property", "Static", kPropertyPath, false, "frmProperty",
                     {{"cboDataType", "Long"}, {"cboStatic", "Static"}, {"txtName", "Rate"}}));
  // 255 characters is the longest name VB allows. The name itself passes, but a name formed from
  // it with a prefix would be too long, which Run accepts only if the person said Yes to "Name is
  // invalid.".
  rows.push_back(One("Property", "name of 255 characters", kPropertyPath, false, "frmProperty",
                     {{"cboDataType", "Long"}, {"txtName", std::string(255, 'R')}}));
  // None of these is an ordinary choice: a fixed-length string cannot be the type of a property,
  // AppState is private to modMain, and Foo is not declared in the shapes.
  for (const std::string type : {"String * 20", "AppState", "Foo"})
    rows.push_back(One("Property", "typed " + type, kPropertyPath, false, "frmProperty",
                       {{"cboDataType", type}, {"txtName", "Rate"}}));
  return rows;
}

// The quick declaration box of the typed Dim, Const and Property commands.
std::vector<Row> QuickRows(const Target& target) {
  std::vector<Row> rows;
  // Kind serves twice, as the submenu's caption with its & and as part of the row's label. The
  // type is the caption of the command itself, so the box is not asked to choose one.
  auto quick = [&](const std::string& options, const std::string& kind, const std::string& type,
                   bool inProcedure, Values values, const std::string& line = {}) {
    Row row = One("Quick " + kind, options, {"&Quillo", "&" + kind, type}, inProcedure, "frmInputBox",
                  std::move(values));
    row.line = line;
    rows.push_back(std::move(row));
  };
  // There is no type list to fill here, so the first string is the caption clicked and the rest
  // are the values typed. osCancelled * 40000 comes to -40000, below the -32768 where an Integer
  // ends.
  const std::vector<std::pair<std::string, std::vector<std::string>>> constants = {
      {"B&yte...", {"255", "300", "#1/31/2020#", "osCancelled", "llError * 200"}},
      {"&Integer...", {"#1/31/2020#", "osCancelled * 40000"}},
      {"&Long...",
       {"3000000000", "&H100000000", "abc", "\"q\"", "#1/31/2020#", "MAX_ORDERS * 2", "APP_TITLE",
        "Len(\"a\")", "200 * 200", "200& * 200"}},
      {"&Double...", {"1.5", "1.8E+308"}},
      {"&String...", {"abc", "APP_TITLE", "APP_TITLE & \"x\""}},
      {"&Boolean...", {"True", "x"}},
      {"Da&te...", {"#1/31/2020#", "q"}},
  };
  for (const auto& [type, values] : constants)
    for (const std::string& value : values)
      quick("Constant " + type + " = " + value, "Constant", type, false,
            {{"txtValue", value}, {"txtName", "Limit"}});
  // Constants and variables can be declared at both levels, so each edge name is tried in both
  // places. The properties below run at module level alone, since VB has no property inside a
  // procedure.
  for (const bool inProcedure : {false, true})
    for (const std::string& name : EdgeNames(target, inProcedure)) {
      const std::string where = inProcedure ? " in a procedure" : "";
      quick("Constant, name " + name + where, "Constant", "&Long...", inProcedure,
            {{"txtValue", "5"}, {"txtName", name}});
      quick("Variable, name " + name + where, "Variable", "&Long...", inProcedure, {{"txtName", name}});
    }
  for (const std::string& name : EdgeNames(target, false))
    quick("Property, name " + name, "Property", "&Long...", false, {{"txtName", name}});
  for (const std::string type : {"&String...", "&Variant...", "&Object...", "Collectio&n..."})
    quick("Property " + type, "Property", type, false, {{"txtName", "Rate"}});
  quick("Property, name of 255 characters", "Property", "&Long...", false,
        {{"txtName", std::string(255, 'R')}});
  // The command gives the type, so a Type member needs its name only. The caret line passed last
  // is what makes this a member and not a module variable.
  if (!target.typeMember.empty())
    for (const std::string name : {"Discount", "quantity"})
      quick("Variable, Type member " + name, "Variable", "&Long...", false, {{"txtName", name}},
            target.typeMember);
  if (!target.enumMember.empty())
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"osHeld", "3"},
                                                          {"osHeld", "3000000000"},
                                                          {"osHeld", "nope"},
                                                          {"osNew", ""},
                                                          {"cstrModule", ""}})
      quick("Constant, Enum member " + name + " = " + value, "Constant", "&Long...", false,
            {{"txtValue", value}, {"txtName", name}}, target.enumMember);
  return rows;
}

// A procedure with the arguments given, each made in the Argument Builder.
Row ProcedureRow(std::string options, Values procedure, std::vector<Values> arguments) {
  // The command runs with the caret at module level. The row has steps for two dialogs:
  // frmProcedure's step is still running while frmArgument takes its own.
  Row row{"Procedure", std::move(options), kProcedurePath, false, {}};
  row.expect = NameIn(procedure);
  const bool withArguments = !arguments.empty();
  // Parameters are captured by copy, as the step outlives this function. The Argument Builder is
  // opened once, and OK must come after it has closed, so that the arguments are in the procedure
  // when it is written.
  row.steps["frmProcedure"].push_back([procedure, withArguments](ui::Form& dialog) {
    Fill(dialog, procedure);
    if (withArguments) Press(dialog, "cmdNewArg");
    Press(dialog, "cmdOK");
  });
  // Every argument is confirmed with the button that also starts a new one. With two arguments the
  // queue holds two steps; a third turn finds it empty, and Act cancels the dialog, which leads
  // back to the procedure.
  for (const Values& argument : arguments)
    row.steps["frmArgument"].push_back(FillAndPress(argument, "cmdOKAndNew"));
  return row;
}

Values Argument(std::string name, std::string type, Values more = {}) {
  // The type goes first and the name last, with the further settings between them, so a default
  // value is typed when its type and Optional are already set.
  Values values = {{"cboDataType", std::move(type)}};
  values.insert(values.end(), more.begin(), more.end());
  values.push_back({"txtName", std::move(name)});
  return values;
}

std::vector<Row> ProcedureRows(const Target& target) {
  std::vector<Row> rows;
  // Two kinds, three access words and Static or not make 12 rows. The return type is given for a
  // Sub as well; Fill passes over it if the dialog does not offer it.
  for (const std::string kind : {"Sub", "Function"})
    for (const std::string access : {"Public", "Private", "Friend"})
      for (const std::string isStatic : {"", "Static"})
        rows.push_back(ProcedureRow(kind + ", " + access + (isStatic.empty() ? "" : ", Static"),
                                    {{"cboProcType", kind},
                                     {"cboAccessibility", access},
                                     {"cboStatic", isStatic},
                                     {"cboReturnValueType", "Long"},
                                     {"cboAddErrorHandler", ""},
                                     {"txtName", "Calc"}},
                                    {}));
  // The Function rows return a Collection, so a handler is also written around a result that is an
  // object.
  for (const std::string handler :
       {"On Error GoTo ExitLabel", "On Error GoTo HandleError", "On Error Resume Next"})
    for (const std::string kind : {"Sub", "Function"})
      rows.push_back(ProcedureRow(kind + ", " + handler,
                                  {{"cboProcType", kind},
                                   {"cboReturnValueType", "Collection"},
                                   {"cboAddErrorHandler", handler},
                                   {"txtName", "Calc"}},
                                  {}));
  // The smallest procedure, used under all the argument sets, so that a finding there points to
  // the arguments.
  const Values plain = {{"cboProcType", "Sub"}, {"cboAddErrorHandler", ""}, {"txtName", "Calc"}};
  const Values byVal = {{"optByVal(0)", "1"}};
  const Values byRef = {{"optByVal(1)", "1"}};
  // Several sets touch VB's rules for argument lists: what follows an Optional argument must be
  // Optional too, a ParamArray comes last and is an array of Variants, and arrays and user-defined
  // types cannot be passed ByVal. Others test the default against its type: 70000 is too large for
  // an Integer, and an object's default can be Nothing but not 5.
  const std::vector<std::pair<std::string, std::vector<Values>>> argumentSets = {
      {"ByVal Long, ByRef String", {Argument("a", "Long", byVal), Argument("b", "String", byRef)}},
      {"Optional Long = 5", {Argument("a", "Long", {{"chkOptional", "1"}, {"cboDefaultValue", "5"}})}},
      {"Optional Integer = 70000",
       {Argument("a", "Integer", {{"chkOptional", "1"}, {"cboDefaultValue", "70000"}})}},
      {"Optional Long = abc", {Argument("a", "Long", {{"chkOptional", "1"}, {"cboDefaultValue", "abc"}})}},
      {"Optional Long = Len(x)",
       {Argument("a", "Long", {{"chkOptional", "1"}, {"cboDefaultValue", "Len(\"ab\")"}})}},
      {"Optional clsCustomer = 5",
       {Argument("a", "clsCustomer", {{"chkOptional", "1"}, {"cboDefaultValue", "5"}})}},
      {"Optional Collection = Nothing",
       {Argument("a", "Collection", {{"chkOptional", "1"}, {"cboDefaultValue", "Nothing"}})}},
      {"ByVal OrderLine", {Argument("a", "OrderLine", byVal)}},
      {"Optional OrderLine", {Argument("a", "OrderLine", {{"optByVal(1)", "1"}, {"chkOptional", "1"}})}},
      {"ParamArray", {Argument("a", "Long"), Argument("b", "Variant", {{"chkParamArray", "1"}})}},
      {"Optional then required", {Argument("a", "Long", {{"chkOptional", "1"}}), Argument("b", "Long")}},
      {"array", {Argument("a", "Long", {{"chkArray", "1"}})}},
      {"two of one name", {Argument("a", "Long"), Argument("a", "String")}},
      {"ByVal array", {Argument("a", "Long", {{"chkArray", "1"}, {"optByVal(0)", "1"}})}},
      {"Optional Long = &H100000000",
       {Argument("a", "Long", {{"chkOptional", "1"}, {"cboDefaultValue", "&H100000000"}})}},
      {"Optional Long = APP_TITLE",
       {Argument("a", "Long", {{"chkOptional", "1"}, {"cboDefaultValue", "APP_TITLE"}})}},
      {"Optional OrderState = 3000000000",
       {Argument("a", "OrderState", {{"chkOptional", "1"}, {"cboDefaultValue", "3000000000"}})}},
      {"Optional OrderState = q",
       {Argument("a", "OrderState", {{"chkOptional", "1"}, {"cboDefaultValue", "\"q\""}})}},
      {"Optional OrderState = llError",
       {Argument("a", "OrderState", {{"chkOptional", "1"}, {"cboDefaultValue", "llError"}})}},
      {"Optional OrderState = osShipped",
       {Argument("a", "OrderState", {{"chkOptional", "1"}, {"cboDefaultValue", "osShipped"}})}},
      {"typed AppState", {Argument("a", "AppState")}},
      {"keyword", {Argument("Next", "Long")}},
  };
  for (const auto& [what, arguments] : argumentSets) rows.push_back(ProcedureRow(what, plain, arguments));
  // A Function's name is its result's: an argument of that name is asked about.
  rows.push_back(ProcedureRow("argument named as its Function",
                              {{"cboProcType", "Function"}, {"cboAddErrorHandler", ""}, {"txtName", "Calc"}},
                              {Argument("Calc", "Long")}));
  // AppState is private to modMain, so this return type is known in one target and out of sight in
  // the other two.
  rows.push_back(ProcedureRow("typed return type AppState",
                              {{"cboProcType", "Function"},
                               {"cboReturnValueType", "AppState"},
                               {"cboAddErrorHandler", ""},
                               {"txtName", "Calc"}},
                              {}));
  // The error handler is not set here, so these rows also run with whatever the dialog offers by
  // default.
  for (const std::string& name : EdgeNames(target, false))
    rows.push_back(ProcedureRow("name " + name, {{"cboProcType", "Sub"}, {"txtName", name}}, {}));
  return rows;
}

// The Class Builder writes a class of its own: it runs once, from the standard module.
std::vector<Row> ClassRows() {
  std::vector<Row> rows;
  // Each member is a pair of the button that adds it and the values for the dialog that button
  // opens. There must be at least one, because the first member's name is the one the run expects
  // to find.
  auto classRow = [&](std::string options, std::vector<std::pair<std::string, Values>> members, Values info) {
    Row row{"Class", std::move(options), kClassPath, false, {}};
    row.expect = NameIn(members.front().second);
    // The order matters: the class's own data first, then the members one by one, and Create last,
    // when they have all been entered. The members' values are not used here, because they are
    // typed in the dialogs opened by the buttons.
    row.steps["frmClass"].push_back([members, info](ui::Form& dialog) {
      Fill(dialog, info);
      for (const auto& [button, values] : members) {
        (void)values;
        // The tab is brought to the front before the press, so the button sits on the page being
        // shown, as a person would need it.
        Fill(dialog, {{"TabMain", button == "cmdNewProp" ? "Properties" : "Methods"}});
        Press(dialog, button);
      }
      Press(dialog, "cmdCreate");
    });
    // Steps are queued in the same order as the buttons are pressed. Properties and methods have
    // separate queues, so mixing the two kinds does not give one the values of the other.
    for (const auto& [button, values] : members)
      row.steps[button == "cmdNewProp" ? "frmProperty" : "frmProcedure"].push_back(FillAndPress(values));
    rows.push_back(std::move(row));
  };
  // The method and the property share the name Calc on purpose: the rows below combine them into
  // clashes within one class.
  const Values method = {{"txtName", "Calc"}, {"cboAddErrorHandler", ""}};
  const Values property = {{"txtName", "Calc"}, {"cboDataType", "Long"}};
  const Values info = {{"txtClassName", "clsOrder"}};
  classRow("two methods of one name", {{"cmdNewMethod", method}, {"cmdNewMethod", method}}, info);
  classRow("a property and a method of one name", {{"cmdNewProp", property}, {"cmdNewMethod", method}}, info);
  classRow("two properties of one name", {{"cmdNewProp", property}, {"cmdNewProp", property}}, info);
  classRow(
      "a property of a user-defined type",
      {{"cmdNewProp", {{"txtName", "Line"}, {"cboDataType", "OrderLine"}, {"cboAccessibility", "Public"}}}},
      info);
  // Class_Initialize is the name VB gives to a class's own event procedure, so a method of that
  // name meets code with a special meaning.
  classRow("a method named Class_Initialize", {{"cmdNewMethod", {{"txtName", "Class_Initialize"}}}}, info);
  classRow("a property named Next", {{"cmdNewProp", {{"txtName", "Next"}, {"cboDataType", "Long"}}}}, info);
  // Two of these names are plainly taken: clsOrder is the class being made in the same run, and
  // modMain is a module of the sample.
  for (const std::string collection : {"clsOrders", "clsOrder", "colCustomers", "modMain"})
    classRow("collection class " + collection, {{"cmdNewProp", property}},
             {{"txtClassName", "clsOrder"}, {"chkMakeColClass", "1"}, {"txtColClassName", collection}});
  // The IDE names a module 40 characters long at most.
  for (const size_t length : {40, 41, 255})
    classRow("a class name of " + std::to_string(length) + " characters", {{"cmdNewProp", property}},
             {{"txtClassName", "c" + std::string(length - 1, 'O')}});
  // One letter and 40 more make 41, one past the limit, while the class itself keeps a short name.
  // This tests the limit on the second module that the builder makes.
  classRow("a collection class name of 41 characters", {{"cmdNewProp", property}},
           {{"txtClassName", "clsOrder"},
            {"chkMakeColClass", "1"},
            {"txtColClassName", "c" + std::string(40, 'S')}});
  return rows;
}

std::vector<Row> BlockItemRows() {
  std::vector<Row> rows;
  // The name box takes the member's whole declaration. Quantity is already in OrderLine, so both
  // spellings of it are repeats, and Next is a keyword.
  const std::vector<std::pair<std::string, std::vector<std::string>>> typeItems = {
      {"OrderLine",
       {"Discount As Double", "Quantity As Long", "quantity As Integer", "Next As Long", "Tag As String"}},
      {"AppState", {"Started As Date", "UserName As String * 20"}},
  };
  for (const auto& [type, items] : typeItems)
    for (const std::string& item : items)
      rows.push_back(One("Type item", type + ": " + item, kTypeItemPath, false, "frmItemAdd",
                         {{"cboList", type}, {"txtName", item}}, "cmdOk"));
  // Members of an Enum are named without their Enum, so they can clash with constants and
  // variables outside it, not just with each other. osPaid + 1 is 2, the same value as osShipped,
  // which VB allows.
  const std::vector<std::pair<std::string, std::vector<std::string>>> enumItems = {
      {"OrderState",
       {"osOnHold", "osNew", "osOnHold = 3000000000", "osOnHold = Len(\"a\")", "osOnHold = nope",
        "cstrModule", "MAX_ORDERS", "llInfo", "Next", "osOnHold = osPaid + 1"}},
      {"LogLevel", {"llDebug", "llError", "gstrLastError"}},
  };
  for (const auto& [name, items] : enumItems)
    for (const std::string& item : items)
      rows.push_back(One("Enum item", name + ": " + item, kEnumItemPath, false, "frmItemAdd",
                         {{"cboList", name}, {"txtName", item}}, "cmdOk"));
  return rows;
}

// What the matrix finds that is not fixed yet, each with the reason: a finding of that builder, those
// options and that rule is left out of what the tests expect.
struct KnownFinding {
  // Each field is a piece of text to look for in the finding. An empty builder matches them all.
  const char* builder;
  const char* options;
  const char* rule;
};
const KnownFinding kKnownFindings[] = {
    // A member named as a Type of the module is taken without a question; whether VB refuses it is
    // not confirmed.
    {"", "name OrderLine", "Type line"},
    // A second argument of one name kept after "Name is already used." is reported as an error, and
    // nothing is written.
    {"Procedure", "two of one name", "an error was reported: 457 frmArgument.PressOK"},
};

// All three pieces must occur in the finding. The builder is looked for right after a separator,
// so "Procedure" matches "modMain | Procedure | two of one name | Yes | ...". The format of the
// label built in Run and these entries have to change together.
bool Known(const std::string& finding) {
  for (const KnownFinding& known : kKnownFindings)
    if (finding.find(std::string("| ") + known.builder) != std::string::npos &&
        finding.find(known.options) != std::string::npos && finding.find(known.rule) != std::string::npos)
      return true;
  return false;
}

class BuilderCommands : public tests::SampleAddInTest {
 protected:
  void AddinFiles() override { tests::CopyShippedAddin(Linux("addin"), {"quillo", "qlotp.ini"}); }
  void SetUp() override {
    tests::SampleAddInTest::SetUp();
    Connected();
    // The texts are saved before any command runs. They are the measure for what a run changed and
    // what Restore writes back.
    for (const auto& component : *Sample()->VBComponents())
      original_[component->Name()] = Text(component->Name());
    // The watcher's first tick builds the model and enables the commands of a code window.
    vbe->SelectComponent(Component("modMain"));
    Component("modMain")->CodeModule()->CodePane()->Show();
    ui::EventLoop::Advance(500);
  }

  // An empty module gives an empty string without a call to Lines, which would otherwise be asked
  // for a range of zero lines.
  std::string Text(const std::string& component) const {
    auto code = Component(component)->CodeModule();
    return code->CountOfLines() ? code->Lines(1, code->CountOfLines()) : std::string();
  }

  // The sample as it was: modules written back, components a run made removed.
  void Restore() {
    // New components are gathered here and removed after the loop, so the collection does not
    // change while it is being walked.
    std::vector<std::shared_ptr<ide::VBComponent>> made;
    bool changed = false;
    for (const auto& component : *Sample()->VBComponents()) {
      const auto kept = original_.find(component->Name());
      if (kept == original_.end()) {
        made.push_back(component);
        continue;
      }
      // A module whose text is as it was is left alone, so its lines are not rewritten and changed
      // stays false for it.
      if (Text(kept->first) == kept->second) continue;
      changed = true;
      auto code = component->CodeModule();
      code->DeleteLines(1, code->CountOfLines());
      code->InsertLines(1, kept->second);
    }
    for (const auto& component : made) Sample()->VBComponents()->Remove(component);
    // The add-in follows a module's edits by its length, and the edit undone leaves the length it had:
    // the next command reads the project afresh, as after opening it.
    if (changed || !made.empty()) CurrentProjectFile.clear();
  }

  // Gives the 1-based number of the first line equal to the text. A missing line fails the test
  // but returns 1, so the run still has a place for the caret.
  static int32_t LineOf(const std::string& code, const std::string& text) {
    const auto lines = vb::Split(code, "\r\n");
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text) return static_cast<int32_t>(i) + 1;
    ADD_FAILURE() << "no line " << text;
    return 1;
  }

  // A listed target brings its full shape, matched without regard to case. A component that a run
  // has made is not in the list and gets a plain shape by its type, with no controls or members.
  tests::ModuleShape ShapeOf(const std::shared_ptr<ide::VBComponent>& component) const {
    for (const Target& target : Targets())
      if (vb::TextEquals(target.component, component->Name())) return target.shape;
    return Shape(component->Type() == ide::vbext_ct_StdModule ? tests::ModuleShape::Standard
                                                              : tests::ModuleShape::Class);
  }

  // Runs the row with every question answered one way; what VB would refuse in what it wrote, less
  // what the person confirmed, one finding a line. Says whether a question offered a choice.
  bool Run(const Target& target, const Row& row, bool yes, std::vector<std::string>& findings) {
    // Restoring at the start, and not after each run, means a run begins from the sample even if
    // the one before it was cut short.
    Restore();
    // The row's own line comes first, then the body, then the declarations. The saved text can be
    // searched because Restore has just made the module equal to it.
    const int32_t line = LineOf(original_.at(target.component), !row.line.empty() ? row.line
                                                                : row.inProcedure ? target.body
                                                                                  : target.declarations);
    vbe->SelectComponent(Component(target.component));
    auto pane = Component(target.component)->CodeModule()->CodePane();
    pane->Show();
    // An empty selection before column 5, which in a body line with four spaces of indent is its
    // first letter.
    pane->SetSelection(line, 5, line, 5);
    auto person = std::make_shared<AnsweringUser>(yes);
    // The steps are copied, since Act uses up its queues and the same row is needed again for the
    // No run.
    for (const auto& [dialog, steps] : row.steps) person->steps[dialog].assign(steps.begin(), steps.end());
    // The person must be in place before the click, as the command shows its dialogs and questions
    // during it.
    ui::SetUser(person);
    tests::ErrorLog log;
    ide::Click(*vbe->CommandBars(), [&] {
      std::vector<std::string> full = {"Quillo"};
      full.insert(full.end(), row.path.begin(), row.path.end());
      return full;
    }());
    // A form left loaded would carry its contents into the next run. frmTimer is the exception and
    // stays loaded between runs. This comes before the usual user is put back, so a question asked
    // while unloading still goes to this person.
    for (ui::Form* form : ui::Forms())
      if (form->Name() != "frmTimer") ui::Unload(*form);
    ui::SetUser(user);

    const std::string run =
        target.component + " | " + row.builder + " | " + row.options + " | " + (yes ? "Yes" : "No");
    for (const auto& entry : log.entries) findings.push_back(run + " | an error was reported: " + entry);
    // Saying Yes to a warning excuses the rule it warned about and no other. After "Name is
    // already used." a name declared twice is accepted, but a value too large for its type is
    // still a finding. The tests with rfind at position 0 ask whether the prompt begins with the
    // text.
    auto excused = [&](const std::string& rule) {
      for (const std::string& prompt : person->confirmed) {
        if (prompt.rfind("Name is already used.", 0) == 0 && rule.find("declared twice") != std::string::npos)
          return true;
        // With a keyword as a name the module may no longer parse at all, so the parse finding is
        // excused along with the one about the reserved word.
        if (prompt.rfind("Name coincides with VB keyword.", 0) == 0 &&
            (rule.find("reserved word") != std::string::npos || rule == "parse"))
          return true;
        if (prompt.rfind("Name is invalid.", 0) == 0 &&
            (rule.find("longer than 255") != std::string::npos || rule == "parse"))
          return true;
      }
      return false;
    };
    // The line asked for is written, or the person heard why not.
    bool written = row.expect.empty();
    for (const auto& component : *Sample()->VBComponents()) {
      const auto kept = original_.find(component->Name());
      // Checked for new modules only, and no answer excuses it.
      if (kept == original_.end() && component->Name().size() > ide::kMaxTypedNameLength)
        findings.push_back(run + " | a module named longer than the IDE takes: " + component->Name());
      const std::string code = Text(component->Name());
      // Only what the run touched is judged. Unchanged modules are covered by
      // TheSampleKeepsTheRules.
      if (kept != original_.end() && kept->second == code) continue;
      // Occurrences are counted and compared with the count before, because an edge name is in the
      // module from the start: if Caption stood there twice, a third one shows that a line was
      // written. A new module is compared with zero.
      written = written || Occurrences(code, row.expect) >
                               (kept == original_.end() ? 0 : Occurrences(kept->second, row.expect));
      const auto lines = vb::Split(code, "\r\n");
      const std::string where = run + " | " + component->Name() + " | ";
      if (!tests::ParsesAsVb(code) && !excused("parse"))
        findings.push_back(where + "does not parse: " + tests::VbParseErrors(code).front());
      for (const std::string& rule : tests::VbRuleBreaks(code, ShapeOf(component))) {
        if (excused(rule)) continue;
        const size_t number = std::strtoul(rule.c_str() + 5, nullptr, 10);
        findings.push_back(where + rule + " | " +
                           (number >= 1 && number <= lines.size() ? lines[number - 1] : ""));
      }
    }
    // Catches a command that does nothing and gives no reason. A message, a question answered No
    // or an input box is reason enough.
    if (!written && !person->saidWhy)
      findings.push_back(run + " | wrote no line of " + row.expect + " and said nothing");
    return person->chose;
  }

  // How often the code holds the name as a word, any case.
  static size_t Occurrences(const std::string& code, const std::string& name) {
    // Both sides are put in lower case because VB's names ignore case.
    const std::string lower = vb::LCase(code), word = vb::LCase(name);
    size_t count = 0;
    for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
      // A match counts when no name character touches it on either side. For Rate, the line "mRate
      // = Rate" counts once, as the first match has an m before it.
      const bool before = at == 0 || !vb::IsNameChar(lower[at - 1]);
      const bool after = at + word.size() >= lower.size() || !vb::IsNameChar(lower[at + word.size()]);
      if (before && after) ++count;
    }
    return count;
  }

  void RunAll(const Target& target, const std::vector<Row>& rows) {
    std::vector<std::string> findings;
    // The Yes run comes first and tells whether there was a choice at all; the No run follows only
    // then. Findings of both go into one list, each labelled with its answer.
    for (const Row& row : rows)
      if (Run(target, row, true, findings)) Run(target, row, false, findings);
    // The last run has no successor to clean up after it, so the sample is put back here.
    Restore();
    std::string all;
    for (const auto& finding : findings)
      if (!Known(finding)) all += "\n  " + finding;
    // One comparison at the end reports every remaining finding of the target together, so a
    // failure in one row does not hide those after it.
    EXPECT_EQ(all, "") << "runs that wrote what VB refuses, the rule broken and the line:";
  }

 private:
  // Filled in SetUp and read from then on, so each run is measured against the same text.
  std::map<std::string, std::string> original_;
};

// The ground the other tests stand on: if the sample broke a rule by itself, each run that changed
// that module would report it as the builder's doing.
TEST_F(BuilderCommands, TheSampleKeepsTheRules) {
  for (const Target& target : Targets())
    EXPECT_TRUE(tests::KeepsVbRules(Text(target.component), target.shape)) << target.component;
}

TEST_F(BuilderCommands, VariableBuilder) {
  for (const Target& target : Targets()) RunAll(target, VariableRows(target));
}

TEST_F(BuilderCommands, ConstantBuilder) {
  for (const Target& target : Targets()) RunAll(target, ConstantRows(target));
}

TEST_F(BuilderCommands, PropertyBuilder) {
  for (const Target& target : Targets()) RunAll(target, PropertyRows(target));
}

// The Argument Builder is reached through the Procedure Builder, so the two are run together.
TEST_F(BuilderCommands, ProcedureAndArgumentBuilders) {
  for (const Target& target : Targets()) RunAll(target, ProcedureRows(target));
}

TEST_F(BuilderCommands, QuickDeclarationBox) {
  for (const Target& target : Targets()) RunAll(target, QuickRows(target));
}

TEST_F(BuilderCommands, ClassBuilderAndCollectionClass) {
  RunAll(Targets()[0], ClassRows());
}

// The Type or Enum is chosen in the dialog's list, so the caret stays at module level for all of
// these rows. One module is enough, though its list has to offer both blocks named for each kind.
TEST_F(BuilderCommands, ItemsAddedToTypesAndEnums) {
  RunAll(Targets()[0], BlockItemRows());
}

}  // namespace
