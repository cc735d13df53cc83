/*
 * Covers the list view: rows and sub-items by key or position, the events a person's clicks and
 * keys raise, hit testing, label editing and image lists. The fixture shows a form whose list has
 * two columns and three rows, p1, p2 and P1, and each test starts from there. Perform and SendKeys
 * act as the person, direct calls as the form's code, and the form's log tells which events came
 * and in what order.
 */
#include "platform/ui/listview.h"

#include <gtest/gtest.h>

#include "platform/ui/action.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

class frmList : public Form {
 public:
  std::vector<std::string> log;
  std::shared_ptr<ListView> lvList = Add<ListView>("lvList");
  std::shared_ptr<ImageList> ilTypes = Add<ImageList>("ilTypes");
  // Handed to the cancel argument when a label edit ends; a value of 1 keeps the old text.
  int16_t cancelEdit = 0;

  frmList() : Form("frmList") {
    lvList->ItemClick.Connect(
        [this](std::shared_ptr<ListItem> i) { log.push_back("ItemClick " + i->Key()); });
    lvList->Click.Connect([this] { log.push_back("Click"); });
    lvList->DblClick.Connect([this] { log.push_back("DblClick"); });
    // Raised before the row takes the new text, so the logged text is the proposed one, even when
    // the edit is then refused.
    lvList->AfterLabelEdit.Connect([this](int16_t& cancel, std::string& text) {
      log.push_back("AfterLabelEdit " + text);
      cancel = cancelEdit;
    });
  }

 protected:
  void Design() override {
    lvList->Move(0, 0, 4800, 3000);
    lvList->SetView(lvwReport);
  }
};

class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetUi();
    form = std::make_shared<frmList>();
    form->Show();
    auto& columns = form->lvList->ColumnHeaders();
    // Columns must come before the sub-items, because a sub-item index is valid only if a column
    // exists for it.
    columns.Add(0, {}, "Name", 1600);
    columns.Add(0, {}, "Data Type", 1600);
    for (auto [key, text, type] :
         {std::tuple{"p1", "Name", "String"}, {"p2", "Count", "Long"}, {"P1", "Other", ""}}) {
      // Position 0 appends the row; real positions count from 1.
      auto item = items().Add(0, key, text);
      item->SetSubItems(1, type);
    }
  }
  void TearDown() override { ResetUi(); }
  ListItems& items() { return form->lvList->ListItems(); }
  std::shared_ptr<frmList> form;
};

TEST_F(ListViewTest, RowsByKeyWithSubItems) {
  EXPECT_EQ(items()("p1")->Text(), "Name");
  EXPECT_EQ(items()("P1")->Text(), "Other");  // keys compare with case
  EXPECT_EQ(items()(2)->SubItems(1), "Long");
  // With two columns, 1 is the only valid sub-item index. No image list is set yet, which gives
  // 35613, a different error from an unknown picture key in a list that is set.
  struct Case {
    const char* what;
    std::function<void()> call;
    int32_t error;
  } cases[] = {
      {"sub-item past the columns", [&] { items()(1)->SubItems(2); }, vb::errInvalidPropertyValue},
      {"sub-item 0", [&] { items()(1)->SetSubItems(0, "x"); }, vb::errInvalidPropertyValue},
      {"taken key", [&] { items().Add(0, "p2"); }, 35602},
      {"missing key", [&] { items().Remove("p3"); }, 35601},
      {"icon without a list", [&] { items().Add(0, "x", "x", "TextBox"); }, 35613},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::TryCall(c.call).second.Number(), c.error) << c.what;

  // Inserting at 1 moves P1 from 3 to 4, and removing p2 brings it back to 3.
  items().Add(1, "first", "First");
  items().Remove("p2");
  EXPECT_EQ(items()("P1")->Index(), 3);
  EXPECT_EQ(form->lvList->ShownRows(),
            (std::vector<std::string>{"columns: \"Name\" 1600 \"Data Type\" 1600", "[first] \"First\" | \"\"",
                                      "[p1] \"Name\" | \"String\"", "[P1] \"Other\" | \"\""}));
  form->lvList->SetHideColumnHeaders(true);
  // With the headers hidden the line for the columns is gone, and the first row leads.
  EXPECT_EQ(form->lvList->ShownRows().front(), "[first] \"First\" | \"\"");
}

TEST_F(ListViewTest, APersonsClicksAndTheCurrentRow) {
  Perform(*form, {DialogAction::Set, "lvList", "Count"});  // by text when no key matches
  Perform(*form, {DialogAction::DblClick, "lvList", ""});  // on empty space
  Perform(*form, {DialogAction::DblClick, "lvList", "p1"});
  // ItemClick comes before Click, and only where a row was hit: the double-click on empty space
  // gives Click and DblClick, the one on p1 all three.
  EXPECT_EQ(form->log, (std::vector<std::string>{"ItemClick p2", "Click", "Click", "DblClick", "ItemClick p1",
                                                 "Click", "DblClick"}));
  // Unselected, the row stays the current one.
  auto& list = *form->lvList;
  list.SelectedItem()->SetSelected(false);
  EXPECT_EQ(list.SelectedItem()->Key(), "p1");
  EXPECT_FALSE(list.SelectedItem()->Selected());
  form->log.clear();
  // The arrow key starts from the current row p1, selected or not, and reaches p2. A key raises
  // ItemClick without a Click.
  SendKeys("{DOWN}");
  EXPECT_EQ(form->log, (std::vector<std::string>{"ItemClick p2"}));
}

TEST_F(ListViewTest, HitTestFindsRowsAndNotEmptySpace) {
  auto& list = *form->lvList;
  std::shared_ptr<ListItem> hit;
  // Starts as true, so that a MouseUp that never came cannot pass for a miss on empty space.
  bool hitSomething = true;
  // MouseUp delivers its position in the units HitTest expects, so x and y are passed on
  // unchanged.
  list.MouseUp.Connect([&](int16_t, int16_t, float x, float y) {
    hit = list.HitTest(x, y);
    hitSomething = hit != nullptr;
  });
  Perform(*form, {DialogAction::Set, "lvList", "p1"});
  Perform(*form, {DialogAction::RightClick, "lvList", "p2"});
  EXPECT_EQ(hit->Key(), "p2");
  EXPECT_EQ(list.SelectedItem()->Key(), "p1");  // the selection stays
  Perform(*form, {DialogAction::RightClick, "lvList", ""});
  EXPECT_FALSE(hitSomething);
  EXPECT_EQ(list.HitTest(100, 10), nullptr);  // the column headers
  list.SetView(lvwIcon);
  // Icon view has no header strip, so a point near the top left finds the first row, while the far
  // corner of the 4800 by 3000 list is empty.
  EXPECT_EQ(list.HitTest(100, 100)->Key(), "p1");
  EXPECT_EQ(list.HitTest(4700, 2900), nullptr);
}

TEST_F(ListViewTest, LabelEditEndsWithEnterUnlessCancelled) {
  auto& list = *form->lvList;
  Perform(*form, {DialogAction::Set, "lvList", "p1"});
  form->log.clear();
  list.StartLabelEdit();
  // Typing replaces the old label "Name"; the last e is deleted and typed again, and ~, the Enter
  // key, ends the edit.
  SendKeys("Title{BACKSPACE}e~");
  EXPECT_EQ(items()("p1")->Text(), "Title");
  form->cancelEdit = 1;
  list.StartLabelEdit();
  SendKeys("Nope~");
  EXPECT_EQ(items()("p1")->Text(), "Title");
  list.StartLabelEdit();
  SendKeys("Gone{ESC}");
  // Esc drops the edit without AfterLabelEdit, so only the two edits ended with Enter are logged.
  EXPECT_EQ(form->log, (std::vector<std::string>{"AfterLabelEdit Title", "AfterLabelEdit Nope"}));
  EXPECT_FALSE(list.Editing());
}

TEST_F(ListViewTest, ImageListsCanBeLetGo) {
  auto& list = *form->lvList;
  // The single picture can be named by its position, 1, or by its key, "TextBox". "Label" is
  // neither, so the Add below fails with 35601.
  form->ilTypes->ListImages().Add(0, "TextBox", win::Picture{win::vbPicTypeBitmap, 28, 28, "t"});
  list.SetIcons(form->ilTypes);
  list.SetSmallIcons(form->ilTypes);
  EXPECT_EQ(items().Add(0, "t", "TextBox", 1, "TextBox")->Icon(), vb::Variant(1));
  EXPECT_EQ(vb::TryCall([&] { items().Add(0, "u", "U", "Label"); }).second.Number(), 35601);
  // Both lists are let go while row t still names their picture, and the list can be cleared
  // afterwards.
  list.SetIcons(nullptr);
  list.SetSmallIcons(nullptr);
  items().Clear();
  EXPECT_EQ(items().Count(), 0);
  EXPECT_EQ(list.SelectedItem(), nullptr);
}

}  // namespace
}  // namespace ui
