#include "platform/ui/control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/action.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/listbox.h"

namespace ui {
namespace {

// The tab-order window's list: a move with the left button starts a drag; a drop moves the dragged
// entry to the row under the drop point, rows being one line of text high.
class frmOrder : public Form {
 public:
  std::vector<std::string> log;
  std::shared_ptr<ListBox> lstTabIndex = Add<ListBox>("lstTabIndex");
  std::shared_ptr<Image> imgSplitter = Add<Image>("imgSplitter");
  frmOrder() : Form("frmOrder") {
    lstTabIndex->MouseMove.Connect([this](int16_t button, int16_t, float, float) {
      if (button == vbLeftButton) lstTabIndex->Drag(vbBeginDrag);
    });
    lstTabIndex->MouseUp.Connect(
        [this](int16_t, int16_t, float, float) { log.push_back("lstTabIndex_MouseUp"); });
    lstTabIndex->DragDrop.Connect([this](Control& source, float x, float y) {
      auto& list = *lstTabIndex;
      if (source.ValueText() != list.Text() || list.ListIndex() < 0) return;
      int32_t old = list.ListIndex();
      std::string text = list.Text();
      auto h = static_cast<int32_t>(std::nearbyint(TextHeight(text)));
      int32_t target = static_cast<int32_t>(std::nearbyint(y)) / h + list.TopIndex();
      target = std::min(target, list.ListCount());
      list.AddItem(text, target);
      list.RemoveItem(old <= target ? old : old + 1);
    });
    imgSplitter->DragDrop.Connect(
        [this](Control& source, float x, float) { log.push_back("dropped on the image"); });
    imgSplitter->MouseMove.Connect([this](int16_t button, int16_t, float x, float) {
      log.push_back("imgSplitter_MouseMove " + std::to_string(button) + " " +
                    std::to_string(static_cast<int>(x)));
    });
  }

 protected:
  void Design() override {
    lstTabIndex->Move(30, 360, 2025, 2415);
    imgSplitter->Move(3000, 0, 50, 2000);
    for (const char* entry : {"Text1", "Text2", "Command1", "Check1"}) lstTabIndex->AddItem(entry);
  }
};

std::vector<std::string> Entries(const ListBox& list) {
  std::vector<std::string> entries;
  for (int32_t i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
  return entries;
}

TEST(ControlTest, ADragDropsOnTheRowUnderThePoint) {
  ResetUi();
  auto form = std::make_shared<frmOrder>();
  form->Show();
  auto& list = *form->lstTabIndex;
  // Pressed on its row, an entry is selected; dropped two rows down, it goes before the entry there.
  DialogAction drag{DialogAction::Drag, "lstTabIndex", "Text1"};
  drag.dy = 2 * 195;
  Perform(*form, drag);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"Text2", "Text1", "Command1", "Check1"}));
  drag.value = "Check1";
  drag.dy = 1000;  // below the last row: the end of the list
  Perform(*form, drag);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"Text2", "Text1", "Command1", "Check1"}));
  drag.dy = -3 * 195;
  Perform(*form, drag);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"Check1", "Text2", "Text1", "Command1"}));
  EXPECT_TRUE(form->log.empty());  // a drag ends without MouseUp

  // Without a drag the button comes up where the mouse went.
  DialogAction splitter{DialogAction::Drag, "imgSplitter", ""};
  splitter.dx = -400;
  Perform(*form, splitter);
  EXPECT_EQ(form->log, (std::vector<std::string>{"imgSplitter_MouseMove 1 -375"}));
  ResetUi();
}

}  // namespace
}  // namespace ui
