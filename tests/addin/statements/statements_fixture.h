#pragma once
// The add-in connected to the sample project with a small module of its own, basFixture, open in a
// code window: Enum and Type blocks, a Function with locals and a label, a Property Get, a line
// indented 8 and a line ending in Then. Commands are clicked on the command bar as a person would,
// and the module and the caret compared afterwards.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "addin/statements/basQuillo.h"
#include "platform/ide/bars_view.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/vb/text.h"
#include "platform/win/clipboard.h"
#include "platform/win/registry.h"
#include "tests/support/sample_addin.h"
#include "tests/support/vb6_grammar.h"
#include "tests/support/vb6_rules.h"

namespace statements_test {

// Line numbers in the comments are the ones the rows of the tests use.
inline const std::vector<std::string> kFixture = {
    "Option Explicit",                                             // 1
    "",                                                            // 2
    "Private Enum Colors",                                         // 3
    "    ecRed",                                                   // 4
    "    ecGreen",                                                 // 5
    "End Enum",                                                    // 6
    "",                                                            // 7
    "Private Type Point",                                          // 8
    "    X As Long",                                               // 9
    "",                                                            // 10
    "End Type",                                                    // 11
    "",                                                            // 12
    "Public Function Describe(ByVal lngValue As Long) As String",  // 13
    "    Dim strText As String",                                   // 14
    "    Dim blnDone As Boolean",                                  // 15
    "",                                                            // 16
    "    If lngValue > 0 Then",                                    // 17
    "        strText = \"positive\"",                              // 18
    "    End If",                                                  // 19
    "Retry:",                                                      // 20
    "    Describe = strText",                                      // 21
    "",                                                            // 22
    "End Function",                                                // 23
    "",                                                            // 24
    "Public Property Get Count() As Long",                         // 25
    "    ' x",                                                     // 26
    "    Count = 1 ' one",                                         // 27
    "End Property",                                                // 28
};

// Lines replaced in the fixture: from line (1-based), removed lines taken out, lines put in.
struct Edit {
  int32_t line;
  int32_t removed;
  std::vector<std::string> lines;
};

inline std::string Expected(const std::vector<Edit>& edits,
                            const std::vector<std::string>& module = kFixture) {
  std::vector<std::string> lines = module;
  for (const auto& e : edits) {
    auto at = lines.begin() + (e.line - 1);
    at = lines.erase(at, at + e.removed);
    lines.insert(at, e.lines.begin(), e.lines.end());
  }
  return vb::Join(lines, "\r\n");
}

using Caret = std::array<int32_t, 4>;

// A command clicked with the caret (or selection) given, the dialogs it opens answered: the fixture
// as the edits leave it, and the caret after.
struct Row {
  std::string name;
  std::vector<std::string> path;  // below the bar "Quillo"
  Caret caret;
  std::vector<Edit> edits;
  Caret after;
  std::function<void(tests::WatchingUser&)> answers = {};
  std::vector<Edit> before = {};  // the fixture changed first (a line of blanks where the caret must stand)
  int64_t tick = 0;               // ms the event loop runs after the click: a builder opened afterwards
  std::optional<std::string> clipboard = {};  // what the command left there to paste
  // Given, the keys a person types to finish what the command wrote (a condition at the caret), after
  // which the module parses as VB6.
  std::optional<std::string> completed = {};
};

// The rows of every statement command, one per control of the bar at least; all run by one test.
std::vector<Row> BlockAndLineRows();  // statement_commands_test.cpp
std::vector<Row> DialogRows();        // statement_dialogs_test.cpp

class StatementsTest : public tests::SampleAddInTest {
 protected:
  // The shipped library and prefixes, one for every type a command offers.
  void AddinFiles() override { tests::CopyShippedAddin(Linux("addin"), {"quillo", "qlotp.ini"}); }
  void SetUp() override {
    tests::SampleAddInTest::SetUp();
    Connected();
    auto component = Sample()->VBComponents()->Add(ide::vbext_ct_StdModule);
    component->SetName("basFixture");
    Reset();
    // The watcher's first tick builds the model and shows the commands a procedure allows; later
    // rows move the caret without a tick, so every command stays within reach.
    ui::EventLoop::Advance(500);
  }

  // The module's text, kFixture unless a test gives another before it resets.
  std::vector<std::string> module_ = kFixture;

  std::shared_ptr<ide::CodeModule> Code() const { return Component("basFixture")->CodeModule(); }
  std::string Text() const {
    auto code = Code();
    return code->CountOfLines() ? code->Lines(1, code->CountOfLines()) : std::string();
  }
  // The fixture's text back, its window active with the caret (or selection) given.
  void Reset(const Caret& caret = {21, 5, 21, 5}) {
    auto code = Code();
    if (code->CountOfLines()) code->DeleteLines(1, code->CountOfLines());
    code->InsertLines(1, vb::Join(module_, "\r\n"));
    vbe->SelectComponent(Component("basFixture"));
    code->CodePane()->Show();
    code->CodePane()->SetSelection(caret[0], caret[1], caret[2], caret[3]);
  }
  Caret Selection() const {
    Caret c{};
    vbe->ActiveCodePane()->GetSelection(c[0], c[1], c[2], c[3]);
    return c;
  }
  // A control of the bar "Quillo": a button on it, or an item of its menu "&Quillo".
  void Click(const std::vector<std::string>& path) {
    std::vector<std::string> full = {"Quillo"};
    full.insert(full.end(), path.begin(), path.end());
    ide::Click(*vbe->CommandBars(), full);
  }
  void RunRows(const std::vector<Row>& rows) {
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      // Each row with a user of its own, so one row's leftovers cannot answer the next.
      user = std::make_shared<tests::WatchingUser>();
      ui::SetUser(user);
      Reset(row.caret);
      auto code = Code();
      for (const auto& e : row.before) {
        for (int32_t i = 0; i < e.removed; ++i) code->DeleteLines(e.line, 1);
        code->InsertLines(e.line, vb::Join(e.lines, "\r\n"));
      }
      code->CodePane()->SetSelection(row.caret[0], row.caret[1], row.caret[2], row.caret[3]);
      if (row.answers) row.answers(*user);
      win::clipboard::Clear();
      basQuillo::LastCommandText.clear();
      tests::ErrorLog log;
      Click(row.path);
      EXPECT_NE(basQuillo::LastCommandText, "") << "the click did not reach the statement dispatcher";
      if (row.tick) ui::EventLoop::Advance(row.tick);
      std::vector<Edit> edits = row.before;
      edits.insert(edits.end(), row.edits.begin(), row.edits.end());
      EXPECT_EQ(Text(), Expected(edits, module_));
      EXPECT_EQ(Selection(), row.after);
      if (row.clipboard) {
        EXPECT_EQ(win::clipboard::GetText(), *row.clipboard);
      }
      if (row.completed) {
        if (!row.completed->empty()) ui::SendKeys(*row.completed);
        EXPECT_TRUE(tests::ParsesAsVb(Text()));
        EXPECT_EQ(tests::SelectGapBreaks(Text()), std::vector<std::string>{});
      }
      EXPECT_EQ(log.entries, std::vector<std::string>{});
      EXPECT_EQ(user->Pending(), 0u);
      EXPECT_FALSE(user->Failure()) << (user->Failure() ? user->Failure()->Description() : "");
      // A dialog a failed row left open goes, so the next row starts clean.
      for (ui::Form* form : ui::Forms())
        if (form->Name() != "frmTimer") ui::Unload(*form);
    }
  }
  static void TabWidth(uint32_t width) {
    win::registry::SetDword("Software\\Microsoft\\VBA\\Microsoft Visual Basic", "TabWidth", width);
  }
};

}  // namespace statements_test
