// Tests addin/toolwindows/direct_access_search.cpp, docDirectAccess.cpp.
// The Search page over the sample project, the type libraries it references and a small fragment
// library: what is found and listed, the history, a row's info and what a double-click opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "addin/model/project_model.h"
#include "addin/services/modCodeFolders.h"
#include "platform/ide/code_pane.h"
#include "platform/vb/faults.h"
#include "platform/win/shell.h"
#include "tests/addin/commands/direct_access_fixture.h"

namespace {

using commands_test::Calls;
using Rows = std::vector<std::string>;

class SearchTest : public commands_test::DirectAccessTest {
 protected:
  void AddinFiles() override {
    DirectAccessTest::AddinFiles();
    WriteRaw("addin/DirectAccess.txt", "Class here, procOpenBuilder, Class\r\n");
    WriteRaw("addin/qlorefra.ini", "[fragments/reference]\r\nDatabase=ADODB\r\n");
    WriteRaw("addin/quillo/Fragments/Loops/For Next.bas", "For i = 1 To 10\r\nNext\r\n");
    WriteRaw("addin/quillo/Fragments/Error Handling/Basic/Simple.bas", "On Error GoTo 0\r\n");
    WriteRaw("addin/quillo/Fragments/Database/Open/Recordset.bas", "rs.Open\r\n");
    WriteRaw("addin/quillo/Fragments/Root.bas", "x = 1\r\n");
    WriteRaw("addin/quillo/Fragments/Loops/Loop.bas.lnk", "not searched");
  }
  void SetUp() override {
    DirectAccessTest::SetUp();
    Open();
    doc->tabMode->UserSet(" Sea&rch ");
  }
  Rows Search(const std::string& text) {
    doc->cboSearchData->SetText(text);
    doc->cmdSearch_Click();
    return doc->lstSearchResult->Choices();
  }
  // The rows whose item data lie in [from, to).
  Rows RowsOf(int32_t from, int32_t to) const {
    Rows rows;
    const auto& list = *doc->lstSearchResult;
    for (int32_t i = 0; i < list.ListCount(); ++i)
      if (list.ItemData(i) >= from && list.ItemData(i) < to) rows.push_back(list.List(i));
    return rows;
  }
  void Choose(const std::string& row) { doc->lstSearchResult->UserSet(row); }
};

// The tab shows its page; the tabs name the pages, which show no caption of their own.
TEST_F(SearchTest, TheTabShowsItsPageAndThePagesNoCaption) {
  EXPECT_FALSE(doc->fraMode(0).Visible());
  EXPECT_TRUE(doc->fraMode(1).Visible());
  for (int16_t page = 0; page <= 1; ++page) EXPECT_EQ(doc->fraMode(page).Caption(), "") << page;
}

TEST_F(SearchTest, WordsInAnyOrderAndCase) {
  EXPECT_EQ(Search("pad left"), (Rows{"PadLeft (Current Project)"}));
  EXPECT_EQ(doc->lstSearchResult->ItemData(0), 2000001);
  EXPECT_EQ(Search("LEFT pad"), (Rows{"PadLeft (Current Project)"}));
  EXPECT_EQ(Search(""), Rows{});
  // Every project procedure, and every fragment, the root's own and those of a folder tied to a
  // reference the project lacks excepted; shortcut files are not searched.
  const std::string root = vb::Replace(modCodeFolders::FragmentsFolder(), "\\", " ");
  Search("bas");
  EXPECT_EQ(RowsOf(3000000, 4000000), (Rows{"For Next (Loops)", "Root (" + root + ")",
                                            "Simple (Error Handling Basic)", "Standard (ErrorHandlers)"}));
  Search("current");
  EXPECT_EQ(RowsOf(2000000, 3000000).size(), ProjectProcs->Count());
  // Blanks only list everything, sorted by the text shown.
  const Rows all = Search("  ");
  EXPECT_EQ(static_cast<int32_t>(all.size()), LibraryProcs->Count() + ProjectProcs->Count() + 4);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                             [](const auto& a, const auto& b) { return vb::LCase(a) < vb::LCase(b); }));
}

TEST_F(SearchTest, ALibraryMembersHelpStringAndTheIdesHelp) {
  const Rows found = Search("msgbox");
  ASSERT_NE(std::find(found.begin(), found.end(), "MsgBox (Interaction)"), found.end());
  EXPECT_FALSE(doc->cmdShowInfo->Enabled());
  Choose("MsgBox (Interaction)");
  EXPECT_TRUE(doc->cmdShowInfo->Enabled());
  EXPECT_FALSE(doc->txtInfo->Text().empty());
  const int32_t data = doc->lstSearchResult->ItemData(doc->lstSearchResult->ListIndex());
  EXPECT_GE(data, 1000001);
  EXPECT_LT(data, 2000000);

  const int32_t components = Sample()->VBComponents()->Count();
  doc->cmdShowInfo->UserClick();
  EXPECT_EQ(vbe->HelpAsked().empty() ? "" : vbe->HelpAsked().back(), "MsgBox");
  EXPECT_EQ(Sample()->VBComponents()->Count(), components);
  EXPECT_TRUE(window->Visible());
}

// The temporary module goes again, and the window comes back, when a step after its adding fails.
TEST_F(SearchTest, InfoGetCleansUpAfterAFailure) {
  Search("msgbox");
  Choose("MsgBox (Interaction)");
  const int32_t components = Sample()->VBComponents()->Count();
  vb::InjectFault("ide.CodeModule.InsertLines", 5, {}, 1);
  doc->InfoGet();
  EXPECT_EQ(Sample()->VBComponents()->Count(), components);
  EXPECT_TRUE(window->Visible());
  EXPECT_TRUE(vbe->HelpAsked().empty());
}

// The caret goes onto the header, below the comment lines that belong to the procedure.
TEST_F(SearchTest, ShowInfoOnAProjectProcedureGoesToItsHeader) {
  Search("padleft");
  Choose("PadLeft (Current Project)");
  doc->cmdShowInfo->UserClick();
  auto pane = vbe->ActiveCodePane();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->CodeModule()->Parent()->Name(), "modText");
  int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
  pane->GetSelection(line, column, endLine, endColumn);
  EXPECT_EQ(std::vector<int32_t>({column, endLine, endColumn}), std::vector<int32_t>({1, line, 1}));
  EXPECT_TRUE(pane->CodeModule()->Lines(line - 2, 1).starts_with("' Text helpers"));
  EXPECT_TRUE(pane->CodeModule()->Lines(line, 1).starts_with("Public Function PadLeft("));
  EXPECT_EQ(doc->txtInfo->Text(), "");
}

TEST_F(SearchTest, ShowInfoOnAFragmentOpensItsFoldersHelpPage) {
  Search("simple");
  Choose("Simple (Error Handling Basic)");
  doc->cmdShowInfo->UserClick();
  ASSERT_EQ(win::shell::Requests().size(), 1u);
  EXPECT_EQ(win::shell::Requests()[0].operation, "open");
  EXPECT_EQ(
      win::shell::Requests()[0].file,
      modCodeFolders::BuildPath({modCodeFolders::BaseFolder(), "Help\\Fragments\\Error_Handling_Basic.htm"}));
  EXPECT_EQ(win::shell::Requests()[0].showCmd, 1);
}

TEST_F(SearchTest, ADoubleClickOpensTheBuilderOfTheResult) {
  CaretIn("modMain", 63);
  Search("pad left");
  Calls().clear();
  doc->lstSearchResult->UserDblClick("PadLeft (Current Project)");
  EXPECT_EQ(Calls(), (Rows{"frmCodeLineTLI.OpenedFromShortcutWindow \"True\"",
                           "frmCodeLineTLI.init \"PadLeft\" \"False\"", "frmCodeLineTLI shown"}));
  Search("for next");
  Calls().clear();
  doc->lstSearchResult->UserDblClick("For Next (Loops)");
  const std::string loops = modCodeFolders::FragmentsFolder() + "\\Loops";
  EXPECT_EQ(Calls(), (Rows{"frmFragments.init \"" + loops + "\" \"" + loops + "\\For Next.bas\"",
                           "frmFragments shown"}));
}

// The builders write at the caret of a code window. With none open a project procedure is shown in
// its own, at its header, as Show Info shows it; a library member or a fragment says why nothing opens.
TEST_F(SearchTest, ADoubleClickWithNoCodeWindowShowsTheProcedureOrSaysWhy) {
  ASSERT_EQ(vbe->ActiveCodePane(), nullptr);
  const std::string loops = "Open a code window first: the Fragment Builder inserts For Next at its caret.";
  const std::string msgbox =
      "Open a code window first: the Line of Code Builder writes the call to MsgBox at "
      "its caret.";
  struct Case {
    const char* search;
    const char* row;
    std::string told;  // "" when the procedure is shown
  } cases[] = {
      {"for next", "For Next (Loops)", loops},
      {"msgbox", "MsgBox (Interaction)", msgbox},
      {"pad left", "PadLeft (Current Project)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Search(c.search);
    Calls().clear();
    user->boxes.clear();
    if (!c.told.empty()) user->Answer(ui::vbOK);
    doc->lstSearchResult->UserDblClick(c.row);
    EXPECT_EQ(Calls(), Rows{}) << "no builder opens";
    EXPECT_EQ(user->Pending(), 0u);
    if (!c.told.empty()) {
      ASSERT_EQ(user->boxes.size(), 1u);
      EXPECT_EQ(user->boxes[0].prompt, c.told);
      EXPECT_EQ(vbe->ActiveCodePane(), nullptr);
      continue;
    }
    EXPECT_TRUE(user->boxes.empty());
    auto pane = vbe->ActiveCodePane();
    ASSERT_NE(pane, nullptr);
    int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
    pane->GetSelection(line, column, endLine, endColumn);
    EXPECT_TRUE(pane->CodeModule()->Lines(line, 1).starts_with("Public Function PadLeft("));
    EXPECT_EQ(std::vector<int32_t>({column, endLine, endColumn}), std::vector<int32_t>({1, line, 1}));
  }
}

TEST_F(SearchTest, TheHistory) {
  for (const char* text : {"alpha", "alpha", "ALPHA", "   ", "beta"}) Search(text);
  EXPECT_EQ(doc->cboSearchData->Choices(), (Rows{"beta", "alpha"}));
  for (int i = 1; i <= 10; ++i) Search("w" + std::to_string(i));
  EXPECT_EQ(doc->cboSearchData->Choices(),
            (Rows{"w10", "w9", "w8", "w7", "w6", "w5", "w4", "w3", "w2", "w1"}));
}

// Two members shown alike each keep a row of their own that points at them.
TEST_F(SearchTest, TwoResultsShownAlike) {
  for (const char* help : {"first", "second"}) {
    auto twin = std::make_shared<Ky_ProcDef>();
    twin->SetName("Twinned");
    twin->SetGroupName("Lib");
    twin->SetHelpStr(help);
    LibraryProcs->AddProc(twin, {});
  }
  EXPECT_EQ(Search("twinned"), (Rows{"Twinned (Lib)", "Twinned (Lib)"}));
  Rows helps;
  for (int32_t row : {0, 1}) {
    doc->lstSearchResult->SetListIndex(row);
    helps.push_back(doc->txtInfo->Text());
  }
  std::sort(helps.begin(), helps.end());
  EXPECT_EQ(helps, (Rows{"first", "second"}));
}

}  // namespace
