// The fragment editor: opening for an edit or a new fragment, Insert with its pick list and name,
// Save and its failures, and the size kept from one opening to the next.
#include "addin/fragments/frmFragmentEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "addin/fragments/frmFragments.h"
#include "platform/vb/faults.h"
#include "tests/addin/fragments/builder_fixture.h"

namespace fragments_test {
namespace {

// Each test opens the form on a library folder and a file name, works its controls and click
// handlers directly, and then reads back the controls, the files in the library or the error log.
// Replies to dialogs are queued on user before the click that raises them. The form is the default
// instance, shared between openings, so a test unloads it before opening it again or ending.
class Editor : public BuilderTest {
 protected:
  // The tests lean on these exact bytes: they are the text an edit shows, and what a failed save
  // has to leave on disk.
  void AddinFiles() override { Fragment("Loops/Loop.bas", "Do\r\nLoop\r\n"); }
  // An empty file name opens the editor for a new fragment. init runs before Show, and Show is
  // modeless so that it returns and the test can go on to press buttons.
  static frmFragmentEditor& Opened(const std::string& folder, const std::string& file) {
    auto& editor = *ui::Default<frmFragmentEditor>();
    editor.init(folder, file);
    editor.Show(ui::vbModeless);
    return editor;
  }
  // The text with the caret at its end, the item chosen in the list, Insert pressed.
  static std::string Insert(frmFragmentEditor& editor, int32_t item) {
    // Starting from a fixed "x = " makes the result easy to read: whatever follows those four
    // characters was inserted, and a bare "x = " means nothing was.
    editor.txtContent->SetText("x = ");
    editor.txtContent->SetSelStart(4);
    editor.lstList->SetListIndex(item);
    editor.cmdInsert_Click();
    return editor.txtContent->Text();
  }
};

TEST_F(Editor, OpensAFragmentToEditOrANewOneWithTheListInOrder) {
  auto& edit = Opened(Lib("Loops"), "Loop.bas");
  EXPECT_EQ(edit.Caption(), "Loop.bas (edit)");
  EXPECT_EQ(edit.cmdSave->Caption(), "&Save");
  EXPECT_EQ(edit.txtContent->Text(), "Do\r\nLoop\r\n");
  // The order counts beyond looks: the insertion tests choose by index, with 0 for {VARIABLE}, 1
  // for {VARIABLE (NAMED)} and 2 for {AUTHOR}.
  const std::vector<std::string> items = {"{VARIABLE}",
                                          "{VARIABLE (NAMED)}",
                                          "{AUTHOR}",
                                          "{COMPANYNAME}",
                                          "{COPYRIGHT}",
                                          "{INITIALS}",
                                          "{DATE}",
                                          "{TIME}",
                                          "{DESCRIPTION}",
                                          "{HANDLEEXITLABEL}",
                                          "{HANDLEERRORLABEL}",
                                          "{ERRORHANDLEPROCEDURE}",
                                          "{MODULENAME}",
                                          "{PROCEDURENAME}",
                                          "{PROCEDURETYPE}",
                                          "{INCLUDE}",
                                          "<cursor>",
                                          "<end_of_top>",
                                          "<begin_of_bottom>"};
  EXPECT_EQ(edit.lstList->Choices(), items);
  EXPECT_EQ(edit.ScaleWidth(), 9135);
  EXPECT_EQ(edit.ScaleHeight(), 4455);
  // The button keeps a fixed distance from the form's right edge; the resize test expects the same
  // 1338 at a width of 10000.
  EXPECT_EQ(edit.cmdInsert->Left(), edit.Width() - 1338);
  edit.lstList->SetListIndex(2);
  EXPECT_EQ(edit.lstList->ToolTipText(), "{AUTHOR}");
  // Without the unload, the next opening would reuse the form still loaded for Loop.bas.
  ui::Unload(edit);
  auto& fresh = Opened(Lib("Loops"), "");
  EXPECT_EQ(fresh.Caption(), "Fragment Editor");
  EXPECT_EQ(fresh.cmdSave->Caption(), "&Save As");
  ui::Unload(fresh);
}

TEST_F(Editor, InsertPutsTheItemOrATypedFieldAtTheCaret) {
  Caret("modMain", 67, 5);
  auto& editor = Opened(Lib("Loops"), "Loop.bas");
  EXPECT_EQ(Insert(editor, 2), "x = {AUTHOR}");
  // The caret ends up behind the inserted text: 4 for "x = " plus 8 for "{AUTHOR}".
  EXPECT_EQ(editor.txtContent->SelStart(), 12);
  // The pick list offers the types.
  std::vector<std::string> offered;
  // The pick list is closed again by the time Insert returns, so its choices are copied while it
  // is showing.
  user->watch = [&](ui::Form& dialog) {
    if (dialog.Name() == "frmList") offered = dialog.Controls().Item("lstList").Choices();
  };
  // The reply is queued first because the click does not return until the pick list is answered.
  // The chosen "Long" goes into the field in capitals.
  user->DblClick("lstList", "Long");
  EXPECT_EQ(Insert(editor, 0), "x = {LONG}");
  EXPECT_NE(std::find(offered.begin(), offered.end(), "String"), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), "(none)"), offered.end());
  // The named variable takes two replies, a type from the list and a name from the input box,
  // joined by a colon. The name keeps its case.
  user->DblClick("lstList", "Long").Input("lngCount");
  EXPECT_EQ(Insert(editor, 1), "x = {LONG:lngCount}");
  EXPECT_EQ(user->inputBoxes.back().prompt, "Name of variable");
  EXPECT_EQ(user->inputBoxes.back().title, "Quillo");
  // An empty name that was confirmed still counts as an answer and leaves "{LONG:}", unlike a
  // cancelled box.
  user->DblClick("lstList", "Long").Input("");
  EXPECT_EQ(Insert(editor, 1), "x = {LONG:}");
  // Cancelled: the input box, or the pick list left without a choice.
  user->DblClick("lstList", "Long").CancelInput();
  EXPECT_EQ(Insert(editor, 1), "x = ");
  user->Keys("{ESC}");
  EXPECT_EQ(Insert(editor, 0), "x = ");
  // No item: the selection is replaced by nothing.
  editor.txtContent->SetText("abc");
  // The selection covers just the "b" of "abc", which leaves "ac".
  editor.txtContent->SetSelStart(1);
  editor.txtContent->SetSelLength(1);
  editor.lstList->SetListIndex(-1);
  editor.cmdInsert_Click();
  EXPECT_EQ(editor.txtContent->Text(), "ac");
  // Nothing left in the queue shows that the dialogs expected above did appear and took their
  // replies.
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_FALSE(user->Failure());
  ui::Unload(editor);
}

TEST_F(Editor, SaveAsAsksEveryTimeAndTellsTheBuilderWhatWasSaved) {
  auto& editor = Opened(Lib("Loops"), "");
  // Empty: nothing asked, nothing saved.
  editor.cmdSave_Click();
  EXPECT_TRUE(user->fileDialogs.empty());
  editor.txtContent->SetText("Beep\r\n");
  // A cancelled dialog must leave the builder's mstrFilePredefined empty, as nothing was saved for
  // it to select.
  user->CancelFile();
  editor.cmdSave_Click();
  ASSERT_EQ(user->fileDialogs.size(), 1u);
  EXPECT_TRUE(user->fileDialogs[0].save);
  EXPECT_EQ(user->fileDialogs[0].initialDir, Lib("Loops"));
  EXPECT_EQ(user->fileDialogs[0].defaultExt, "bas");
  EXPECT_EQ(ui::Default<frmFragments>()->mstrFilePredefined, "");
  user->ChooseFile(Lib("Loops\\Beep.bas"));
  editor.cmdSave_Click();
  EXPECT_EQ(ReadRaw("addin/quillo/Fragments/Loops/Beep.bas"), "Beep\r\n");
  EXPECT_EQ(ui::Default<frmFragments>()->mstrFilePredefined, Lib("Loops\\Beep.bas"));
  // The fragment has a file by now, yet the editor asks again: one dialog cancelled, one answered
  // and this one make three. The save with empty text added none.
  user->CancelFile();
  editor.cmdSave_Click();
  EXPECT_EQ(user->fileDialogs.size(), 3u);
  EXPECT_FALSE(user->Failure());
  ui::Unload(editor);
}

// The editor holds the file as it is: saved unchanged, every line keeps its own end.
TEST_F(Editor, SavingAnUnchangedFragmentKeepsEachLineEnd) {
  // The samples cover a lone LF, a missing last line end, mixed ends with an extra LF, a lone CR
  // and an empty file. Rewriting the ends to one form would change at least one of them.
  for (const std::string bytes : {"Do\nLoop\n", "Do\r\nLoop", "Do\nLoop\r\n\n", "Do\rLoop\r\n", ""}) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    Fragment("Loops/Ends.bas", bytes);
    auto& editor = Opened(Lib("Loops"), "Ends.bas");
    tests::ErrorLog log;
    editor.cmdSave_Click();
    EXPECT_EQ(ReadRaw("addin/quillo/Fragments/Loops/Ends.bas"), bytes);
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    ui::Unload(editor);
  }
}

TEST_F(Editor, AFailedSaveKeepsTheOldFileAndTheTextAndNamesTheFile) {
  auto& editor = Opened(Lib("Loops"), "Loop.bas");
  editor.txtContent->SetText("Do While True\r\nLoop\r\n");
  // The fault makes the file write fail with error 70, so the path under test is the handler's,
  // after the text has been changed.
  vb::InjectFault("win.WriteFile", 70);
  tests::ErrorLog log;
  editor.cmdSave_Click();
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].number, 70);
  EXPECT_EQ(log.reports[0].source, "frmFragmentEditor.cmdSave_Click");
  // The description has to carry the full path, as the number and source alone don't tell which
  // fragment was not saved.
  EXPECT_NE(log.reports[0].description.find(Lib("Loops\\Loop.bas")), std::string::npos);
  EXPECT_EQ(ReadRaw("addin/quillo/Fragments/Loops/Loop.bas"), "Do\r\nLoop\r\n");
  // The edited text and the loaded form are what let the user try again after the failure.
  EXPECT_EQ(editor.txtContent->Text(), "Do While True\r\nLoop\r\n");
  EXPECT_TRUE(editor.Loaded());
  ui::Unload(editor);
}

TEST_F(Editor, KeepsItsSizeAndSplitterAndSnapsBackWhenTooNarrow) {
  auto& editor = Opened(Lib("Loops"), "Loop.bas");
  editor.Move(editor.Left(), editor.Top(), 10000, 6000);
  // The drag is played as raw mouse events on the splitter, with x measured from where the button
  // went down, so -3000 pulls it to the left.
  editor.imgSplitter->MouseDown.Raise(ui::vbLeftButton, 0, 0, 0);
  editor.imgSplitter->MouseMove.Raise(ui::vbLeftButton, 0, -3000, 0);
  editor.imgSplitter->MouseUp.Raise(ui::vbLeftButton, 0, -3000, 0);
  const int32_t splitter = editor.imgSplitter->Left();
  // The position is pinned to a number first; comparing the two openings alone would also pass if
  // the drag had moved nothing.
  ASSERT_EQ(splitter, 3540);
  EXPECT_EQ(editor.cmdInsert->Left(), 10000 - 1338);
  ui::Unload(editor);
  auto& again = Opened(Lib("Loops"), "Loop.bas");
  EXPECT_EQ(again.Width(), 10000);
  EXPECT_EQ(again.Height(), 6000);
  EXPECT_EQ(again.imgSplitter->Left(), splitter);
  // The splitter's left edge is the text box's right edge, and the list fills the rest up to the
  // form's inner width, so a restored splitter must bring both along.
  EXPECT_EQ(again.txtContent->Width(), splitter);
  EXPECT_EQ(again.lstList->Left() + again.lstList->Width(), static_cast<int32_t>(again.ScaleWidth()));
  EXPECT_EQ(again.cmdClose->Top(), static_cast<int32_t>(again.ScaleHeight()) - 375);
  // A width of 3000 is below the minimum, so the form widens itself to 4.5 times the Close button.
  // The tolerance of 1 allows for rounding.
  again.Move(again.Left(), again.Top(), 3000, again.Height());
  EXPECT_NEAR(again.ScaleWidth(), 4.5 * again.cmdClose->Width(), 1);
  ui::Unload(again);
}

}  // namespace
}  // namespace fragments_test
