// Tests addin/statements/line_placement.cpp, addin/statements/error_handling.cpp,
// addin/codegen/fragment_merge.cpp and addin/fragments/numbering_rules.cpp over every module of
// tests/fixtures/lines (the fuzz targets' seeds, each a shape real projects write): every statement
// command that asks nothing, Add Error Handling under each template, and Line Numbers, clicked with the
// caret on each line in turn wherever the menu offers it. Nothing is reported, no statement comes to
// stand between a Select Case and its first Case, and a module that parsed as VB6 still parses after a
// command that writes whole statements.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "addin/fragments/modNumbering.h"
#include "platform/ide/bars_view.h"
#include "platform/ui/scripted_user.h"
#include "tests/addin/statements/statements_fixture.h"
#include "tests/support/vb6_rules.h"

namespace statements_test {
namespace {

// A person who says OK to every message and closes every dialog.
class Person : public ui::ScriptedUser {
 public:
  int32_t MsgBox(const ui::MessageBoxQuestion&) override { return ui::vbOK; }
};

struct Command {
  std::vector<std::string> path;  // below the bar "Quillo"
  bool whole;                     // writes whole statements: a module that parsed still parses
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = [] {
    const std::string Q = "&Quillo";
    return std::vector<Command>{
        {{Q, "&If", "&Then"}, false},
        {{Q, "&For/While", "&Next"}, false},
        {{Q, "&For/While", "D&o", "Loop &While"}, false},
        {{Q, "&Error", "On Error Resume &Next"}, true},
        {{Q, "&Error", "On Error GoTo &0"}, true},
        {{Q, "E&xit Procedure"}, true},
        {{Q, "&Error", "&Add Error Handling", "On Error GoTo HandleError"}, true},
        {{Q, "&Error", "&Add Error Handling", "On Error GoTo ExitLabel"}, true},
        {{Q, "&Error", "&Add Error Handling", "On Error Resume Next"}, true},
        {{Q, "&Error", "&Line Numbers", "&Add"}, true},
    };
  }();
  return commands;
}

// A fixture's lines, written with CR LF or LF alone.
std::vector<std::string> Fixture(const std::filesystem::path& file) {
  std::vector<std::string> lines = vb::Split(vb::Replace(tests::ReadFile(file.string()), "\r\n", "\n"), "\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

TEST_F(StatementsTest, EveryCommandOnEveryLineOfTheLineFixtures) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QUILLO_FIXTURES) + "/lines"))
    if (entry.path().extension() == ".bas") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 20u);
  ui::SetUser(std::make_shared<Person>());
  int32_t clicks = 0;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    module_ = Fixture(file);
    Reset({1, 1, 1, 1});
    const std::string before = Text();
    const bool parsed = tests::ParsesAsVb(before);
    const size_t inGaps = tests::SelectGapBreaks(before).size();
    const int32_t count = Code()->CountOfLines();
    for (int32_t n = 1; n <= count; ++n) {
      // The watcher shows and enables the commands the caret's line allows, as a person finds them.
      const int32_t column = std::min<int32_t>(5, vb::Len(Code()->Lines(n, 1)) + 1);
      Reset({n, column, n, column});
      ui::EventLoop::Advance(500);
      for (const Command& command : Commands()) {
        std::vector<std::string> full = {"Quillo"};
        full.insert(full.end(), command.path.begin(), command.path.end());
        if (!vb::TryCall([&] { ide::Clickable(*vbe->CommandBars(), full); }).first) continue;
        SCOPED_TRACE(command.path.back() + " at line " + std::to_string(n));
        Reset({n, column, n, column});
        tests::ErrorLog log;
        Click(command.path);
        ++clicks;
        for (ui::Form* form : ui::Forms())
          if (form->Name() != "frmTimer") ui::Unload(*form);
        const std::string after = Text();
        EXPECT_EQ(log.entries, std::vector<std::string>{});
        EXPECT_LE(tests::SelectGapBreaks(after).size(), inGaps) << after;
        if (parsed && command.whole) {
          EXPECT_TRUE(tests::ParsesAsVb(after));
        }
      }
    }
    // The whole module numbered at once, from a selection that a drag to its end makes.
    Reset({1, 1, count + 1, 1});
    tests::ErrorLog log;
    int32_t base = 0;
    modNumbering::ReplaceLines(base);
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    EXPECT_LE(tests::SelectGapBreaks(Text()).size(), inGaps) << Text();
    if (parsed) {
      EXPECT_TRUE(tests::ParsesAsVb(Text()));
    }
  }
  // Every fixture's procedures offer the commands: a sweep that clicked few would prove little.
  EXPECT_GT(clicks, 1000);
}

}  // namespace
}  // namespace statements_test
