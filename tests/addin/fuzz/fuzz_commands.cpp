// libFuzzer target for the statement commands over any module: the add-in connected to a project of
// one module that holds the fuzzed lines, and every statement command that asks nothing, Add Error
// Handling among them, clicked with the caret on each line in turn wherever the menu offers it. Each one
// either writes nothing or writes code that still reads as the same procedures: the module outside
// their bodies, their headers and End lines among it, stays as it was (but for the module-name constant
// the error handler declares), and no statement stands between a Select Case and its first Case that
// did not before. No command reports an error. The quick Constant box is then given values of the
// module (the name on the caret's line, an Enum member there, and a date), reporting no error; in a
// module that parses and keeps VB's rules, the constant it writes does too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addin/commands/addin_classes.h"
#include "addin/model/module_lines.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "platform/ide/addins.h"
#include "platform/ide/bars_view.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/action.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/user.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/app.h"
#include "platform/win/paths.h"
#include "platform/win/resources.h"
#include "platform/win/userfolders.h"
#include "tests/support/fuzz_folder.h"
#include "tests/support/fuzzed_module.h"
#include "tests/support/vb6_grammar.h"
#include "tests/support/vb6_rules.h"

namespace {

namespace fs = std::filesystem;
using module_lines::Kind;
using module_lines::Lines;

void Check(bool condition, const std::string& what, int line = __builtin_LINE()) {
  if (condition) return;
  fprintf(stderr, "fuzz_commands.cpp:%d: %s\n", line, what.c_str());
  abort();
}

// A person who says OK to every message, "1" to every question and closes every dialog; given a value,
// types it into the quick declaration box once, with a name of its own, and presses OK.
class Person : public ui::User {
 public:
  int32_t MsgBox(const ui::MessageBoxQuestion&) override { return ui::vbOK; }
  std::optional<std::string> InputBox(const ui::InputBoxQuestion&) override { return "1"; }
  std::optional<ui::FileDialogAnswer> FileDialog(const ui::FileDialogQuestion&) override { return {}; }
  std::optional<std::string> BrowseForFolder(const ui::FolderQuestion&) override { return {}; }
  void Act(ui::Form& dialog) override {
    if (dialog.Name() == "frmInputBox" && !value.empty()) {
      ui::Perform(dialog, {ui::DialogAction::Set, "txtName", kConstant});
      ui::Perform(dialog, {ui::DialogAction::Set, "txtValue", value});
      value.clear();
      ui::Perform(dialog, {ui::DialogAction::Click, "cmdOK"});
      return;
    }
    ui::Perform(dialog, {ui::DialogAction::Close});
  }
  std::optional<std::string> PopupMenu(const ui::MenuQuestion&) override { return {}; }

  static constexpr const char* kConstant = "qFuzzValue";
  std::string value;
};

// The statement commands that ask nothing, or what the Person above answers, as the menu offers them.
struct Command {
  std::vector<std::string> path;  // from the bar "Quillo"
  // Writes statements of its own: Comment Lines only turns lines into comments and back, and may
  // comment a header or a Case out.
  bool writesStatements;
};
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = [] {
    const std::string Q = "&Quillo";
    return std::vector<Command>{
        {{Q, "&If", "&Then"}, true},
        {{Q, "&If", "Then &Else"}, true},
        {{Q, "&If", "Then Else&If..."}, true},
        {{Q, "&For/While", "D&o", "Loop &While"}, true},
        {{Q, "&For/While", "&Each Next"}, true},
        {{Q, "&For/While", "&Next"}, true},
        {{Q, "&For/While", "W&hile"}, true},
        {{Q, "&Error", "On Error Resume &Next"}, true},
        {{Q, "&Error", "On Error GoTo &0"}, true},
        {{Q, "E&xit Procedure"}, true},
        {{Q, "&Error", "&Add Error Handling", "On Error GoTo HandleError"}, true},
        {{Q, "&Error", "&Add Error Handling", "On Error GoTo ExitLabel"}, true},
        {{Q, "&Error", "&Comment Lines", "&Add"}, false},
        {{Q, "&Error", "&Comment Lines", "&Remove"}, false},
    };
  }();
  return commands;
}

struct Session {
  std::shared_ptr<Person> person;
  std::shared_ptr<ide::VBE> vbe;
  std::shared_ptr<ide::AddIn> addIn;
  std::shared_ptr<ide::CodeModule> module;
};

// The add-in's folder with its settings and templates, a project of one module, the add-in connected.
Session& Connected() {
  static Session session = [] {
    const fs::path folder = tests::FuzzFolder();
    fs::create_directories(folder / "config");
    fs::create_directories(folder / "temp");
    win::SetConfigFolder((folder / "config").string());
    win::SetTempFolder((folder / "temp").string());
    fs::copy(QUILLO_ROOT "/examples/addin", folder / "addin", fs::copy_options::recursive);
    std::ofstream(folder / "addin" / "qlousr.ini", std::ios::binary)
        << "[Developer]\r\nDeveloper=Ann Dev\r\nInitials=AD\r\nOrganization=Shop\r\nCopyright=(c) Shop\r\n";
    win::App::SetLinuxPath((folder / "addin").string());
    modIniVarsQuillo::InitializeGlobalVars(false);
    win::SetResourceFolder(QUILLO_ROOT "/addin/resources");
    Session made;
    made.person = std::make_shared<Person>();
    ui::SetUser(made.person);
    made.vbe = ide::MakeVBE({{ide::vbext_ct_StdModule, "basFuzz", "Option Explicit"}});
    made.addIn = addin::RegisterWith(*made.vbe);
    made.vbe->Addins()->Connect(made.addIn, ide::vbext_cm_AfterStartup);
    made.module = made.vbe->ActiveVBProject()->VBComponents()->Item("basFuzz")->CodeModule();
    return made;
  }();
  return session;
}

std::string Text(const ide::CodeModule& module) {
  return module.CountOfLines() ? module.Lines(1, module.CountOfLines()) : std::string();
}

// The module as its procedures frame it: every line outside their bodies (headers and End lines
// included), and each procedure's name and kind.
std::vector<std::string> Frame(const std::string& text) {
  const Lines lines(text);
  std::vector<std::string> frame;
  for (int32_t n = 1; n <= lines.Count(); ++n) {
    const module_lines::Procedure* procedure = lines.ProcedureOf(n);
    if (lines.InBody(n)) continue;
    std::string line(lines.Text(n));
    // The constant the error handler declares is the one module-level line a command adds.
    if (vb::InStr(line, "Private Const cstrModule As String = ") == 1) continue;
    if (procedure && procedure->header == n)
      line += " | " + procedure->name + " " + std::string(procedure->kind);
    // An End after other statements and a colon may be split off onto a line of its own, the statements
    // staying in the body: an End line is framed by its End statement alone.
    if (procedure && procedure->end == n && procedure->header != n && lines.Last(n) == n) {
      const size_t at = vb::EndAfterColonAt(line);
      line = std::string(vb::TrimBlanks(at == std::string::npos ? std::string_view(line)
                                                                : std::string_view(line).substr(at)));
    }
    frame.push_back(std::move(line));
  }
  return frame;
}

// The statements that stand where VB takes none: below a Select Case (alone or after a colon), or a
// line of the gap after one, any statement but a Case or End Select, where a Case or End Select follows
// before the procedure ends (a Select Case still being typed, its Case yet to come, has no gap to
// keep).
int32_t StatementsInSelectGaps(const std::string& text) {
  const Lines lines(text);
  auto closes = [&](int32_t n) {
    const std::string statement = lines.Statement(n);
    return vb::StartsWithWords(statement, {"Case"}) || vb::StartsWithWords(statement, {"End", "Select"});
  };
  int32_t count = 0;
  for (int32_t n = 2; n <= lines.Count(); n = lines.Last(n) + 1) {
    if (lines.KindOf(n) != Kind::Statement || closes(n)) continue;
    const int32_t above = lines.First(n - 1);
    if (!lines.InSelectGap(above) && !lines.OpensSelectGap(above)) continue;
    for (int32_t m = lines.Last(n) + 1; m <= lines.Count(); m = lines.Last(m) + 1) {
      const Kind kind = lines.KindOf(m);
      if (kind == Kind::ProcEnd || kind == Kind::ProcHeader) break;
      if (kind == Kind::Statement && closes(m)) {
        ++count;
        break;
      }
    }
  }
  return count;
}

// The quick Constant box's values for the caret's line: the name it opens with (an Enum member there)
// alone and worked with, and a date.
std::vector<std::pair<std::string, std::string>> ConstantValues(std::string_view line, bool first) {
  std::vector<std::pair<std::string, std::string>> values;
  if (first) values = {{"B&yte...", "#1/31/2020#"}, {"&Long...", "#1/31/2020# + 1"}};
  const std::string name(vb::DeclaredNameAt(vb::TrimBlanks(line)));
  if (!name.empty()) {
    const std::string named = vb::NameInCode(name);
    values.insert(values.end(), {{"B&yte...", named}, {"&Integer...", named + " * 40000"}});
  }
  return values;
}

// What VB refuses in the value of the constant the box wrote.
std::vector<std::string> ValueBreaks(const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& rule : tests::VbRuleBreaks(text, {}))
    if (rule.find(std::string(": ") + Person::kConstant) != std::string::npos &&
        (rule.find("a value out of range") != std::string::npos ||
         rule.find("a value of the wrong kind") != std::string::npos))
      found.push_back(rule);
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A small module is enough: each of its lines is tried with every command.
  const std::vector<std::string> text = tests::FuzzedModule(data, size, 24);
  const std::string code = vb::Join(text, "\r\n");

  Session& session = Connected();
  std::string reported;
  const vb::ErrorSink previous =
      vb::SetErrorSink([&](const vb::Error& e, int32_t, const std::string& source, const std::string&,
                           const std::string&) { reported = std::to_string(e.Number()) + " " + source; });
  auto& module = *session.module;
  auto restore = [&] {
    if (module.CountOfLines()) module.DeleteLines(1, module.CountOfLines());
    module.InsertLines(1, code);
  };
  restore();
  const std::string before = Text(module);
  const std::vector<std::string> frame = Frame(before);
  const int32_t inGaps = StatementsInSelectGaps(before);
  const bool keepsRules = tests::VbParseErrors(before).empty() && tests::VbRuleBreaks(before, {}).empty();
  const std::vector<std::string> lines = vb::Split(before, "\r\n");
  const int32_t count = std::min(module.CountOfLines(), static_cast<int32_t>(lines.size()));
  auto caret = [&](int32_t n) {
    module.CodePane()->Show();
    const int32_t column = std::min<int32_t>(5, vb::Len(module.Lines(n, 1)) + 1);
    module.CodePane()->SetSelection(n, column, n, column);
  };
  for (int32_t n = 1; n <= count; ++n) {
    // The watcher shows and enables the commands the caret's line allows, as a person finds them.
    restore();
    caret(n);
    ui::EventLoop::Advance(500);
    for (const Command& command : Commands()) {
      std::vector<std::string> path = {"Quillo"};
      path.insert(path.end(), command.path.begin(), command.path.end());
      if (!vb::TryCall([&] { ide::Clickable(*session.vbe->CommandBars(), path); }).first) continue;
      restore();
      caret(n);
      ide::Click(*session.vbe->CommandBars(), path);
      for (ui::Form* form : ui::Forms())
        if (form->Name() != "frmTimer") ui::Unload(*form);
      const std::string after = Text(module);
      const std::string where = command.path.back() + " at line " + std::to_string(n);
      Check(reported.empty(), where + " reported " + reported);
      if (!command.writesStatements) continue;
      Check(after == before || Frame(after) == frame,
            where + " changed the procedures:\n" + after + "\n--- read before:\n" + vb::Join(frame, "\n") +
                "\n--- read after:\n" + vb::Join(Frame(after), "\n"));
      Check(StatementsInSelectGaps(after) <= inGaps,
            where + " wrote a statement between a Select Case and its first Case:\n" + after);
    }
    for (const auto& [type, value] : ConstantValues(lines[static_cast<size_t>(n - 1)], n == 1)) {
      const std::vector<std::string> path = {"Quillo", "&Quillo", "&Constant", type};
      if (!vb::TryCall([&] { ide::Clickable(*session.vbe->CommandBars(), path); }).first) continue;
      restore();
      // The model is read afresh for the module as it now stands, its Enums among it.
      CurrentProjectFile.clear();
      caret(n);
      session.person->value = value;
      ide::Click(*session.vbe->CommandBars(), path);
      session.person->value.clear();
      for (ui::Form* form : ui::Forms())
        if (form->Name() != "frmTimer") ui::Unload(*form);
      const std::string where = "Constant " + type + " = " + value + " at line " + std::to_string(n);
      Check(reported.empty(), where + " reported " + reported);
      if (!keepsRules) continue;
      const std::string after = Text(module);
      const std::vector<std::string> errors = tests::VbParseErrors(after);
      Check(errors.empty(),
            where + " wrote what does not parse: " + (errors.empty() ? "" : errors[0]) + "\n" + after);
      const std::vector<std::string> breaks = ValueBreaks(after);
      Check(breaks.empty(),
            where + " wrote what VB refuses: " + (breaks.empty() ? "" : breaks[0]) + "\n" + after);
    }
  }
  vb::SetErrorSink(previous);
  return 0;
}
