// The splitter bar: where a drag may take it, and what moves when it is let go.
#include "addin/fragments/clsSplitter.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"
#include "tests/support/support.h"

namespace {

// A form with a control on each side of the bar, laid out in twips, that counts the calls it gets
// back from the splitter.
class frmSplit : public ui::Form {
 public:
  frmSplit() : ui::Form("frmSplit") {}
  std::shared_ptr<ui::ListBox> lstLeft = Add<ui::ListBox>("lstLeft");
  std::shared_ptr<ui::Image> imgSplitter = Add<ui::Image>("imgSplitter");
  std::shared_ptr<ui::TextBox> txtRight = Add<ui::TextBox>("txtRight");
  std::shared_ptr<ui::PictureBox> picSplitter = Add<ui::PictureBox>("picSplitter");
  int afterSplitting = 0;

  vb::Variant CallByName(std::string_view member, ui::Args& args) override {
    // The splitter reaches AfterSplitting by name, so a renamed entry here would no longer be
    // counted.
    static const ui::DispatchTable<frmSplit> table = [] {
      ui::DispatchTable<frmSplit> t;
      t.Add("AfterSplitting", 0, [](frmSplit& f, ui::Args&) { ++f.afterSplitting; });
      return t;
    }();
    return table.Call(*this, member, args);
  }

 protected:
  void Design() override {
    Move(0, 0, 9600, 3000);
    lstLeft->Move(0, 0, 6000, 2000);
    imgSplitter->Move(6000, 0, 50, 2000);
    // The right edge is 6600 + 2520 = 9120, the value the drag test expects to stay put.
    txtRight->Move(6600, 0, 2520, 2000);
    picSplitter->SetVisible(false);
  }
};

class SplitterTest : public tests::Sandbox {
 protected:
  void SetUp() override {
    tests::Sandbox::SetUp();
    ui::Load(*form);
    splitter.init(form, form->lstLeft, form->txtRight, form->imgSplitter, form->picSplitter, true);
  }
  void TearDown() override {
    ui::ResetUi();
    tests::Sandbox::TearDown();
  }
  std::shared_ptr<frmSplit> form = std::make_shared<frmSplit>();
  clsSplitter splitter;
};

TEST_F(SplitterTest, ADragStopsShortOfBothEdgesAndKeepsTheRightEdge) {
  struct Case {
    int32_t dx, bar;
  };
  // Each drag starts in the image's middle (25 twips in) where the last one left it; W = 50 keeps the
  // bar 100 from the left control's Left and 150 from the right control's right edge (9120).
  for (const Case c : {Case{975, 7000}, Case{-10000 - 975, 100}, Case{10000, 8970}}) {
    SCOPED_TRACE(c.dx);
    // The bar's Left lands where the pointer ends: 6000 + 25 + 975 = 7000. The second drag would
    // reach 7000 + 25 - 10975 = -3950 and stops at 100; the third would reach 100 + 25 + 10000 =
    // 10125 and stops at 9120 - 150 = 8970.
    form->imgSplitter->UserDrag({}, c.dx, 0);
    EXPECT_FALSE(form->picSplitter->Visible());
    EXPECT_EQ(form->imgSplitter->Left(), c.bar);
    EXPECT_EQ(form->lstLeft->Left(), 0);
    EXPECT_EQ(form->lstLeft->Width(), c.bar);
    EXPECT_EQ(form->txtRight->Left(), c.bar + 50);
    EXPECT_EQ(form->txtRight->Left() + form->txtRight->Width(), 9120);
  }
  // One call for each drag, including the two that were stopped at a limit.
  EXPECT_EQ(form->afterSplitting, 3);
}

TEST_F(SplitterTest, AMoveWithoutADragChangesNothing) {
  splitter.imgSplitter_MouseMove(0, 0, 3000, 0);
  // Button 1 is down here, but no MouseDown came first, so the move must still be ignored.
  splitter.imgSplitter_MouseMove(1, 0, -3000, 0);
  // Design never places picSplitter, so a Left of 0 shows that neither call moved it.
  EXPECT_EQ(form->picSplitter->Left(), 0);
  EXPECT_EQ(form->imgSplitter->Left(), 6000);
  EXPECT_EQ(form->lstLeft->Width(), 6000);
  EXPECT_EQ(form->afterSplitting, 0);
}

}  // namespace
