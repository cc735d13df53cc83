// The Fragment Builder: opening and the remembered selection, the preview, the fields filled from the
// pick list, and where Insert puts the text.
#include "addin/fragments/frmFragments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/vb/convert.h"
#include "tests/addin/fragments/builder_fixture.h"

namespace fragments_test {
namespace {

const std::string kCounter =
    "For {LONG:lngIndex} = 1 To {LONG:lngCount=10}\r\n    <cursor>\r\nNext {LONG:lngIndex}\r\n";

class FragmentBuilder : public BuilderTest {
 protected:
  void AddinFiles() override {
    Fragment("Loops/For Next.bas", kCounter);
    Fragment("Loops/Forever.bas", "Do\r\n    <cursor>\r\nLoop\r\n");
    Fragment("Strings/Module.bas", "' in {MODULENAME}\r\n");
    Fragment("Strings/Empty.bas", "");
  }
  std::vector<std::string> RowTexts(const frmFragments& form) const {
    std::vector<std::string> rows;
    for (const auto& row : form.lvList->ListItems().All()) rows.push_back(row->Text());
    return rows;
  }
};

TEST_F(FragmentBuilder, ShowsTheWholeLibraryFirstAndColoursThePreview) {
  Caret("modMain", 67, 5);
  auto& form = Open();
  EXPECT_EQ(form.Caption(), "Fragment Builder");
  EXPECT_EQ(form.tvFiles->SelectedItem()->Key(), Lib());
  EXPECT_EQ(RowTexts(form), (std::vector<std::string>{"For Next", "Forever", "Empty", "Module"}));
  EXPECT_EQ(form.rtxtContent->Text(), kCounter);
  EXPECT_TRUE(form.cmdOK->Enabled());
  EXPECT_TRUE(form.cmdEdit->Enabled());
  // Colouring ran with drawing off: one paint, from the refresh.
  const int32_t paints = form.rtxtContent->Paints();
  Row(form, "Module");
  EXPECT_EQ(form.rtxtContent->Paints(), paints + 1);
  EXPECT_EQ(form.rtxtContent->Text(), "' in modMain\r\n");
  form.rtxtContent->SetSelStart(0);
  form.rtxtContent->SetSelLength(12);
  EXPECT_EQ(vb::CLng(form.rtxtContent->SelColor()), 0x007F00);  // a comment's dark green
  // An empty fragment, and one deleted since the library was loaded: an empty preview, no Insert.
  Row(form, "Empty");
  EXPECT_EQ(form.rtxtContent->Text(), "");
  EXPECT_FALSE(form.cmdOK->Enabled());
  EXPECT_TRUE(form.cmdDel->Enabled());
  std::filesystem::remove(Linux("addin/quillo/Fragments/Loops/Forever.bas"));
  tests::ErrorLog log;
  Row(form, "Forever");
  EXPECT_EQ(form.rtxtContent->Text(), "");
  EXPECT_FALSE(form.cmdOK->Enabled());
  EXPECT_TRUE(form.cmdEdit->Enabled());
  EXPECT_EQ(log.entries, std::vector<std::string>{});
  ui::Unload(form);
}

TEST_F(FragmentBuilder, RemembersTheSelectionOverTwoOpeningsUnlessAFolderIsAsked) {
  Caret("modMain", 67, 5);
  auto& first = Open();
  Folder(first, Lib("Strings"));
  Row(first, "Module");
  ui::Unload(first);
  EXPECT_EQ(mstrLastFolder, Lib("Strings"));
  EXPECT_EQ(mstrLastFragment, Lib("Strings\\Module.bas"));
  auto& second = Open();
  EXPECT_EQ(second.tvFiles->SelectedItem()->Key(), Lib("Strings"));
  EXPECT_EQ(second.lvList->SelectedItem()->Key(), Lib("Strings\\Module.bas"));
  EXPECT_EQ(second.rtxtContent->Text(), "' in modMain\r\n");
  ui::Unload(second);
  auto& third = Open("Loops");
  EXPECT_EQ(third.tvFiles->SelectedItem()->Key(), Lib("Loops"));
  EXPECT_EQ(third.rtxtContent->Text(), kCounter);
  ui::Unload(third);
}

TEST_F(FragmentBuilder, NarrowingBelowTheButtonGroupsSnapsBack) {
  Caret("modMain", 67, 5);
  auto& form = Open();
  const int32_t rightMargin = static_cast<int32_t>(form.ScaleWidth()) - form.fraButtons->Left();
  form.Show(ui::vbModeless);
  form.Move(form.Left(), form.Top(), 3000, form.Height());
  // Both groups and the gap between New and Edit.
  EXPECT_GE(form.ScaleWidth(), form.fraButtons->Width() + form.fraButtons2->Width() + 120);
  EXPECT_EQ(static_cast<int32_t>(form.ScaleWidth()) - form.fraButtons->Left(), rightMargin);
  EXPECT_EQ(form.fraButtons2->Top(), form.fraButtons->Top());
  ui::Unload(form);
}

TEST_F(FragmentBuilder, AMissingLibraryLeavesEverythingEmptyAndDisabled) {
  std::filesystem::remove_all(Linux("addin/quillo/Fragments"));
  Caret("modMain", 67, 5);
  tests::ErrorLog log;
  auto& form = Open();
  EXPECT_EQ(form.tvFiles->Nodes().Count(), 0);
  EXPECT_EQ(form.lvList->ListItems().Count(), 0);
  EXPECT_FALSE(form.cmdOK->Enabled());
  EXPECT_FALSE(form.cmdEdit->Enabled());
  EXPECT_FALSE(form.cmdDel->Enabled());
  EXPECT_EQ(log.entries, std::vector<std::string>{});
  ui::Unload(form);
}

// The fields: Tab and Shift+Tab, clicks, the pick list's answers.
class Fields : public BuilderTest {
 protected:
  void AddinFiles() override {
    Fragment("Fields.bas", "s = \"{a}\" & {LONG:lngA}\r\nn = {long:lngA} + {LONG:lngB} * {LONG:lngA}\r\n");
    Fragment("Count.bas", "{LONG:lngCount=10}\r\n");
    Fragment("Unbalanced.bas", "a = \"{\" & {LONG:lngX\r\nb = }\"\r\n");
  }
  // The builder shown with the preview focused, as a person reaches it; the caret goes into the first
  // field (the one inside quotes, which opens no list).
  frmFragments& Shown(const std::string& fragment = "Fields.bas") {
    Caret("modMain", 67, 5);  // in CurrentUser: lngSize and strBuffer are its locals
    auto& form = Open({}, Lib(fragment));
    form.Show(ui::vbModeless);
    form.rtxtContent->SetFocus();
    return form;
  }
  static std::string Selected(const frmFragments& form) { return form.rtxtContent->SelText(); }
};

TEST_F(Fields, TabWalksTheFieldsAndEscLeavesOneSelected) {
  auto& form = Shown();
  EXPECT_EQ(form.rtxtContent->SelStart(), 7);  // inside "{a}", a string's braces: no list
  user->Keys("{ESC}");
  ui::SendKeys("{TAB}");
  EXPECT_EQ(Selected(form), "{LONG:lngA}");
  EXPECT_EQ(user->Pending(), 0u);
  // The mouse-up after Esc opens nothing, nor does a click on a field already selected.
  form.rtxtContent->MouseUp.Raise(1, 0, 0, 0);
  form.rtxtContent->MouseUp.Raise(1, 0, 0, 0);
  EXPECT_EQ(Selected(form), "{LONG:lngA}");
  // Shift+Tab goes back: the caret right after the "{" of the field before.
  user->Keys("{ESC}");
  form.rtxtContent->SetSelStart(30);  // in "{long:lngA}" of the second line
  ui::SendKeys("+{TAB}");
  EXPECT_EQ(Selected(form), "{LONG:lngA}");
  // A click just before a "{" opens nothing (the first mouse-up goes to the Esc before it).
  form.rtxtContent->MouseUp.Raise(1, 0, 0, 0);
  form.rtxtContent->SetSelStart(12);
  form.rtxtContent->MouseUp.Raise(1, 0, 0, 0);
  EXPECT_EQ(Selected(form), "");
  // Tab after the last field leaves the preview.
  form.rtxtContent->SetSelStart(static_cast<int32_t>(form.rtxtContent->Text().size()) - 3);
  ui::SendKeys("{TAB}");
  EXPECT_NE(ui::Screen::ActiveControl(), form.rtxtContent.get());
  EXPECT_EQ(form.rtxtContent->SelLength(), 0);
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_FALSE(user->Failure());
  ui::Unload(form);
}

TEST_F(Fields, UnbalancedBracesAndQuotesOpenNothing) {
  auto& form = Shown("Unbalanced.bas");
  for (int32_t at : {0, 6, 10, 14, 20, 26}) {
    form.rtxtContent->SetSelStart(at);
    form.rtxtContent->MouseUp.Raise(1, 0, 0, 0);
    EXPECT_EQ(Selected(form), "");
  }
  ui::SendKeys("{TAB}");
  EXPECT_NE(ui::Screen::ActiveControl(), form.rtxtContent.get());
  EXPECT_FALSE(user->Failure());
  ui::Unload(form);
}

TEST_F(Fields, AChosenNameReplacesEveryOccurrenceAndTheCaretFollowsIt) {
  auto& form = Shown();
  // The pick list offers the Long names in reach: CurrentUser's lngSize among them.
  std::vector<std::string> offered;
  user->watch = [&](ui::Form& dialog) {
    if (dialog.Name() == "frmList") offered = dialog.Controls().Item("lstList").Choices();
  };
  user->Set("lstList", "lngSize").Keys("~");
  form.rtxtContent->SetSelStart(32);  // in the second occurrence, "{long:lngA}"
  form.rtxtContent->MouseUp.Raise(1, 0, 0, 0);
  EXPECT_EQ(form.rtxtContent->Text(), "s = \"{a}\" & lngSize\r\nn = lngSize + {LONG:lngB} * lngSize\r\n");
  EXPECT_EQ(form.rtxtContent->SelStart(), 32);  // right after "lngSize" on the second line
  ASSERT_GE(offered.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(offered.begin(), offered.begin() + 3),
            (std::vector<std::string>{"<New Constant>", "<New Variable>", "<Start Typing>"}));
  EXPECT_NE(std::find(offered.begin(), offered.end(), "mlngOrderCount"), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), "strBuffer"), offered.end());
  EXPECT_EQ(user->Pending(), 0u);
  ui::Unload(form);
}

TEST_F(Fields, StartTypingOffersTheDefaultAndInsertsWhatIsTyped) {
  auto& form = Shown("Count.bas");
  user->Keys("{DOWN 2}~");  // <Start Typing>
  std::vector<std::string> offered;
  user->watch = [&](ui::Form& dialog) {
    if (dialog.Name() == "frmTextInput") offered.push_back(tests::Shown(dialog, "txtInput"));
  };
  user->Set("txtInput", "25").Keys("~");
  form.rtxtContent->SetSelStart(3);
  form.rtxtContent->MouseUp.Raise(1, 0, 0, 0);
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered[0], "10");
  EXPECT_EQ(form.rtxtContent->Text(), "25\r\n");
  EXPECT_EQ(form.rtxtContent->SelStart(), 2);
  // Esc in the text input inserts nothing.
  ui::Unload(form);
  auto& again = Shown("Count.bas");
  user->Keys("{DOWN 2}~").Keys("{ESC}");
  again.rtxtContent->SetSelStart(3);
  again.rtxtContent->MouseUp.Raise(1, 0, 0, 0);
  EXPECT_EQ(again.rtxtContent->Text(), "{LONG:lngCount=10}\r\n");
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_FALSE(user->Failure());
  ui::Unload(again);
}

TEST_F(Fields, ANewVariableWithADefaultPutsItsAssignmentOnTop) {
  auto& form = Shown("Count.bas");
  user->Keys("{DOWN}~");  // <New Variable>
  std::vector<std::string> named;
  user->watch = [&](ui::Form& dialog) {
    if (dialog.Name() == "frmVar") named.push_back(tests::Shown(dialog, "txtName"));
  };
  user->Click("cmdOK");
  form.rtxtContent->SetSelStart(3);
  form.rtxtContent->MouseUp.Raise(1, 0, 0, 0);
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(named[0], "lngCount");
  EXPECT_EQ(form.rtxtContent->Text(), "lngCount = 10\r\nlngCount\r\n");
  EXPECT_EQ(form.rtxtContent->SelStart(), 23);  // right after the name, below the new line
  EXPECT_NE(Code("modMain").find("Dim lngCount As Long"), std::string::npos);
  // The new variable is offered for the fields that follow.
  ASSERT_TRUE(form.ProcVars);
  EXPECT_TRUE(form.ProcVars->Count() > 0);
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_FALSE(user->Failure()) << (user->Failure() ? user->Failure()->Description() : "");
  ui::Unload(form);
}

TEST_F(Fields, ANewConstantTakesTheFieldsNameAndDefault) {
  auto& form = Shown("Count.bas");
  user->Keys("~");  // <New Constant>, the first entry
  std::vector<std::string> seen;
  user->watch = [&](ui::Form& dialog) {
    if (dialog.Name() != "frmConst") return;
    seen = {tests::Shown(dialog, "txtName"), tests::Shown(dialog, "txtValue"),
            dialog.Controls().Item("cmdOKAndPaste").Enabled() ? "paste" : "no paste"};
  };
  user->Click("cmdOK");
  form.rtxtContent->SetSelStart(3);
  form.rtxtContent->MouseUp.Raise(1, 0, 0, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"lngCount", "10", "no paste"}));
  EXPECT_EQ(form.rtxtContent->Text(), "lngCount\r\n");
  EXPECT_NE(Code("modMain").find("Const lngCount As Long = 10"), std::string::npos);
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_FALSE(user->Failure()) << (user->Failure() ? user->Failure()->Description() : "");
  ui::Unload(form);
}

}  // namespace
}  // namespace fragments_test
