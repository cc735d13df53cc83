#include "platform/ide/code_pane.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/vb/error.h"
#include "tests/support/support.h"

namespace ide {
namespace {

std::vector<int32_t> Selection(const std::shared_ptr<CodePane>& pane) {
  int32_t sl, sc, el, ec;
  pane->GetSelection(sl, sc, el, ec);
  return {sl, sc, el, ec};
}

TEST(CodePane, SelectionIsClampedAndEndColumnExclusive) {
  auto vbe = MakeVBE({{vbext_ct_StdModule, "basA", "Dim a\nDim bb\nDim ccc"}});
  auto module = vbe->ActiveVBProject()->VBComponents()->Item("basA")->CodeModule();
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);  // no pane until one is opened
  auto pane = module->CodePane();
  EXPECT_EQ(module->CodePane(), pane);  // one pane per module
  EXPECT_EQ(pane->CodeModule(), module);
  struct Case {
    int32_t sl, sc, el, ec;
    std::vector<int32_t> got;
  } cases[] = {
      {2, 5, 2, 7, {2, 5, 2, 7}},    // "bb": columns 5 and 6, end one past
      {1, 1, 4, 1, {1, 1, 4, 1}},    // whole lines end at column 1 of the line after
      {0, 0, 99, 99, {1, 1, 3, 8}},  // outside the text: clamped
      {3, 2, 1, 1, {3, 2, 3, 2}},    // an end before the start is an insertion point
  };
  for (const auto& c : cases) {
    pane->SetSelection(c.sl, c.sc, c.el, c.ec);
    EXPECT_EQ(Selection(pane), c.got);
  }
  // The selected text, as add-ins take it out of the line.
  pane->SetSelection(2, 5, 2, 7);
  auto s = Selection(pane);
  EXPECT_EQ(vb::Mid(module->Lines(s[0], 1), s[1], s[3] - s[1]), "bb");
}

// Lines written above the caret push it down with its text; lines removed above pull it up.
TEST(CodePane, SelectionStaysOnItsTextWhenLinesComeAndGo) {
  auto vbe = MakeVBE({{vbext_ct_StdModule, "basA", "a\nb\nc\nd\ne"}});
  auto module = vbe->ActiveVBProject()->VBComponents()->Item("basA")->CodeModule();
  auto pane = module->CodePane();
  struct Case {
    const char* what;
    std::function<void()> edit;
    std::vector<int32_t> got;
  } cases[] = {
      {"two lines above", [&] { module->InsertLines(1, "x\ny"); }, {5, 1, 6, 2}},
      {"at the caret line", [&] { module->InsertLines(3, "x"); }, {4, 1, 5, 2}},
      {"below", [&] { module->InsertLines(5, "x"); }, {3, 1, 4, 2}},
      {"one line above deleted", [&] { module->DeleteLines(1); }, {2, 1, 3, 2}},
      {"the caret's line deleted", [&] { module->DeleteLines(2, 2); }, {2, 1, 2, 2}},
      {"a line above made two", [&] { module->ReplaceLine(1, "x\ny"); }, {4, 1, 5, 2}},
  };
  for (const auto& c : cases) {
    module->DeleteLines(1, module->CountOfLines());
    module->InsertLines(1, "a\nb\nc\nd\ne");
    pane->SetSelection(3, 1, 4, 2);
    c.edit();
    EXPECT_EQ(Selection(pane), c.got) << c.what;
  }
}

// A caret stays a caret where the text ends, also when it was one past the last line.
TEST(CodePane, ACaretPastTheLastLineReadsBackAsACaret) {
  auto vbe = MakeVBE({{vbext_ct_StdModule, "basEmpty", ""}});
  auto module = vbe->ActiveVBProject()->VBComponents()->Item("basEmpty")->CodeModule();
  auto pane = module->CodePane();
  pane->SetSelection(1, 1, 1, 1);
  module->InsertLines(1, "a\nb\nc\nd\ne");
  EXPECT_EQ(Selection(pane), (std::vector<int32_t>{5, 1, 5, 1}));
  pane->SetSelection(6, 1, 6, 1);
  EXPECT_EQ(Selection(pane), (std::vector<int32_t>{5, 1, 5, 1}));
  pane->SetSelection(4, 1, 6, 1);  // whole lines up to the end: still a selection
  EXPECT_EQ(Selection(pane), (std::vector<int32_t>{4, 1, 6, 1}));
}

TEST(CodePane, ShowActivatesAndScrolls) {
  std::string code;
  for (int i = 1; i <= 100; ++i) code += "' line " + std::to_string(i) + "\n";
  auto vbe = MakeVBE({{vbext_ct_StdModule, "basA", code}, {vbext_ct_StdModule, "basB", "x"}});
  vbe->Options().visibleLines = 20;
  auto components = vbe->ActiveVBProject()->VBComponents();
  auto pane = components->Item("basA")->CodeModule()->CodePane();
  EXPECT_EQ(pane->CountOfVisibleLines(), 20);
  pane->SetSelection(50, 1, 50, 1);
  EXPECT_EQ(pane->TopLine(), 31);  // the caret's line shows
  pane->SetTopLine(500);
  EXPECT_EQ(pane->TopLine(), 100);  // past the end: the last line is the top one
  EXPECT_THROW(pane->SetTopLine(0), vb::Error);
  pane->Show();
  EXPECT_EQ(vbe->ActiveCodePane(), pane);
  EXPECT_TRUE(pane->Window()->Visible());
  EXPECT_EQ(pane->Window()->Type(), vbext_wt_CodeWindow);
  EXPECT_EQ(vbe->SelectedVBComponent()->Name(), "basA");
  components->Item("basB")->CodeModule()->CodePane()->Window()->SetFocus();
  EXPECT_EQ(vbe->ActiveCodePane()->CodeModule()->Name(), "basB");
  EXPECT_EQ(vbe->CodePanes()->Count(), 2);
  components->Remove(components->Item("basB"));
  EXPECT_EQ(vbe->CodePanes()->Count(), 1);  // its pane closes with it
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);
}

TEST(Events, AHandlersErrorIsReportedAndTheChangeStands) {
  auto vbe = MakeVBE({});
  tests::ErrorLog log;
  auto source = vbe->Events()->VBComponentsEvents(nullptr);
  source->ItemAdded.Connect([](const ComponentRef&) { vb::Raise(vb::errDivisionByZero); });
  int32_t heard = 0;
  source->ItemAdded.Connect([&](const ComponentRef&) { ++heard; });
  auto component = vbe->ActiveVBProject()->VBComponents()->Add(vbext_ct_StdModule);
  EXPECT_EQ(vbe->ActiveVBProject()->VBComponents()->Count(), 1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(log.entries, std::vector<std::string>{"11 ide.Events"});
}

}  // namespace
}  // namespace ide
