/*
 * Checks that a rich text box keeps its colours and bold in step with its characters while text is
 * set, replaced, typed and deleted, and that it sees the Tab key before the focus moves.
 * Formatting works through the selection: start and length are set first, then the colour or text
 * is applied to that range. ShownRows gives the text followed by its formatted runs as
 * start+length, which the tests compare.
 */
#include "platform/ui/richtextbox.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace ui {
namespace {

class frmPreview : public Form {
 public:
  std::vector<std::string> log;
  std::shared_ptr<RichTextBox> rtxtContent = Add<RichTextBox>("rtxtContent");
  std::shared_ptr<CommandButton> cmdOK = Add<CommandButton>("cmdOK");
  // While true, KeyDown sets the Tab's key code to 0, which keeps the focus in the box.
  bool swallowTab = true;
  frmPreview() : Form("frmPreview") {
    rtxtContent->KeyDown.Connect([this](int16_t& key, int16_t) {
      log.push_back("KeyDown " + std::to_string(key));
      if (key == vbKeyTab && swallowTab) key = 0;
    });
    rtxtContent->KeyPress.Connect([this](int16_t& ch) { log.push_back("KeyPress " + std::to_string(ch)); });
    rtxtContent->Change.Connect([this] { log.push_back("Change"); });
  }
};

class RichTextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetUi();
    form = std::make_shared<frmPreview>();
    form->Show();
  }
  void TearDown() override { ResetUi(); }
  std::shared_ptr<frmPreview> form;
};

TEST_F(RichTextBoxTest, ColoursAreKeptPerCharacter) {
  auto& box = *form->rtxtContent;
  box.SetText("dim x as long");
  int32_t paints = box.Paints();
  // Redrawing is off while the selection jumps about, so none of these steps paints; it is turned
  // on again before the Refresh that is counted.
  SendMessageA(box.hWnd(), WM_SETREDRAW, 0, 0);
  // Start and length of "dim", "as" and "long" in the text, counted from 0.
  for (auto [start, length] : {std::pair{0, 3}, {6, 2}, {9, 4}}) {
    box.SetSelStart(start);
    box.SetSelLength(length);
    box.SetSelColor(0x7F0000);
  }
  box.SetSelStart(6);
  box.SetSelLength(2);
  // The replacement takes on the colour of the text it replaces, so the run 6+2 remains.
  box.SetSelText("As");
  box.SetSelStart(0);
  box.SetSelLength(3);
  box.SetSelBold(true);
  SendMessageA(box.hWnd(), WM_SETREDRAW, 1, 0);
  box.Refresh();
  EXPECT_EQ(box.Paints(), paints + 1);  // one repaint for the whole colouring

  EXPECT_EQ(box.ShownRows(), (std::vector<std::string>{"| dim x As long", "run 0+3 &H7F0000& bold",
                                                       "run 6+2 &H7F0000&", "run 9+4 &H7F0000&"}));
  // Characters 2 to 4 are the coloured m, a space and x, so no single colour applies and SelColor
  // is Null. With length 1 only the m is left.
  box.SetSelStart(2);
  box.SetSelLength(3);
  EXPECT_TRUE(vb::IsNull(box.SelColor()));  // a mixed selection
  box.SetSelLength(1);
  EXPECT_EQ(box.SelColor(), vb::Variant(0x7F0000));
}

TEST_F(RichTextBoxTest, TypingAndDeletingKeepTheColoursInStep) {
  auto& box = *form->rtxtContent;
  box.SetFocus();
  box.SetText("ab\r\ncd");
  box.SetSelStart(0);
  box.SetSelLength(2);
  box.SetSelColor(0x7F);
  box.SetSelStart(2);
  // The X comes and goes, the second Backspace takes the b, and Delete takes the line break. The
  // coloured run shrinks with its text from 0+2 to 0+1.
  SendKeys("X{BACKSPACE}{BACKSPACE}{DELETE}");  // the line break goes as one
  EXPECT_EQ(box.Text(), "acd");
  EXPECT_EQ(box.ShownRows(), (std::vector<std::string>{"| acd", "run 0+1 &H7F&"}));
  int32_t x = 0, y = 0;
  EXPECT_TRUE(GetCaretPos(x, y));
  EXPECT_EQ(y, 2);
}

TEST_F(RichTextBoxTest, TabIsSeenBeforeTheFocusMoves) {
  auto& box = *form->rtxtContent;
  box.SetFocus();
  box.SetText("{X}");
  SendKeys("{TAB}");
  EXPECT_EQ(Desktop::Focused(), &box);
  EXPECT_EQ(box.Text(), "{X}");  // the Tab character is not typed
  form->swallowTab = false;
  SendKeys("{TAB}");
  EXPECT_EQ(Desktop::Focused(), form->cmdOK.get());
  // The swallowed Tab still raises a KeyPress but adds no text. The second Tab moves the focus to
  // cmdOK and raises none; the leading Change is from SetText.
  EXPECT_EQ(form->log, (std::vector<std::string>{"Change", "KeyDown 9", "KeyPress 9", "KeyDown 9"}));
}

}  // namespace
}  // namespace ui
