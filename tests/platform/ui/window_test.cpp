/*
 * Tests windows and the keyboard: finding and destroying windows by handle, the route a key takes,
 * access keys, and the messages sent to list controls. SendKeys types into the window that has the
 * focus, so the tests set or check the focus before they type. The form logs key and click events
 * into one list, which makes their order visible; the log is cleared between steps to keep the
 * expected lists short. The fixture resets the clipboard as well before each test.
 */
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/screen.h"
#include "platform/ui/textbox.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/clipboard.h"

namespace ui {
namespace {

// A window of another layer (the IDE's Immediate window, say): it only sees keys and messages.
class PlainWindow : public Window {
 public:
  explicit PlainWindow(std::string cls, std::string caption = {})
      : Window(std::move(cls)), caption_(std::move(caption)) {}
  std::string WindowText() const override { return caption_; }
  void KeyInput(const KeyStroke& key) override {
    if (key.KeyCode == vbKeyV && key.Shift == vbCtrlMask) pasted += win::clipboard::GetText();
  }
  std::string pasted;
  std::string caption_;
};

class frmKeys : public Form {
 public:
  std::shared_ptr<Label> lblName = Add<Label>("lblName");
  std::shared_ptr<TextBox> txtName = Add<TextBox>("txtName");
  std::shared_ptr<CheckBox> chkA = Add<CheckBox>("chkA");
  std::shared_ptr<ListBox> lstItems = Add<ListBox>("lstItems");
  std::shared_ptr<ComboBox> cboType = Add<ComboBox>("cboType");
  std::shared_ptr<CommandButton> cmdOK = Add<CommandButton>("cmdOK");
  std::vector<std::string> log;
  bool refuse = false;
  frmKeys() : Form("frmKeys") {
    KeyDown.Connect([this](int16_t& code, int16_t shift) {
      log.push_back("Form_KeyDown " + std::to_string(code));
      // Zeroing the code uses up the key: the form sees 112, and txtName gets neither KeyDown nor
      // KeyPress.
      if (code == vbKeyF1) code = 0;  // the form's help takes F1
    });
    txtName->KeyDown.Connect(
        [this](int16_t& code, int16_t) { log.push_back("txtName_KeyDown " + std::to_string(code)); });
    txtName->KeyPress.Connect([this](int16_t& ch) {
      log.push_back("txtName_KeyPress " + std::to_string(ch));
      if (ch == 'x') ch = 0;
    });
    txtName->Validate.Connect([this](bool& cancel) { cancel = refuse; });
    lstItems->Click.Connect([this] { log.push_back("lstItems_Click " + lstItems->Text()); });
    cmdOK->Click.Connect([this] { log.push_back("cmdOK_Click"); });
  }

 protected:
  void Design() override {
    // Lets the form see each key before the control that has the focus; without it the
    // Form_KeyDown entries would be absent.
    SetKeyPreview(true);
    // A label takes no focus, so Alt+N goes to the next control in order, txtName; the order of
    // the Add calls above therefore matters.
    lblName->SetCaption("&Name");
    cmdOK->SetCaption("Save && &Close");
    for (const char* s : {"alpha", "beta", "Bravo"}) lstItems->AddItem(s);
    for (const char* s : {"Integer", "Long", "String"}) cboType->AddItem(s);
  }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetUi();
    win::clipboard::Reset();
  }
  void TearDown() override { ResetUi(); }
};

TEST_F(WindowTest, RegistryFindsWindowsByClassAndForgetsDestroyedOnes) {
  PlainWindow main("wndclass_desked_gsk", "Project1 - Microsoft Visual Basic [design]");
  PlainWindow immediate("VbaWindow", "Immediate");
  main.CreateWindow();
  immediate.CreateWindow(&main);
  EXPECT_EQ(FindWindowA("WNDCLASS_DESKED_GSK"), main.hWnd());
  EXPECT_EQ(FindWindowA("VbaWindow"), 0);  // a child window, not top-level
  EXPECT_EQ(FindWindowA({}, "Project1 - Microsoft Visual Basic [design]"), main.hWnd());
  EXPECT_EQ(GetParent(immediate.hWnd()), main.hWnd());
  EXPECT_TRUE(CloseWindow(main.hWnd()));  // minimises, does not close
  EXPECT_TRUE(main.Minimized());
  EXPECT_TRUE(SetWindowPos(main.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE));
  EXPECT_TRUE(main.Topmost());

  // Focus on a child activates its top-level window; Ctrl+V reaches the focused window's handler.
  EXPECT_EQ(SetFocus(immediate.hWnd()), 0);
  EXPECT_EQ(GetFocus(), immediate.hWnd());
  EXPECT_EQ(GetActiveWindow(), main.hWnd());
  win::clipboard::SetText("log line\r\n");
  SendKeys("^v");
  EXPECT_EQ(immediate.pasted, "log line\r\n");

  // The handle is kept in a variable because closing destroys the window, and the checks below
  // need the old number.
  int32_t gone = immediate.hWnd();
  EXPECT_EQ(SendMessageA(gone, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_EQ(SendMessageA(gone, WM_CLOSE, 0, 0), 0);  // no window, no harm
  EXPECT_FALSE(SetWindowPos(gone, 0, 0, 0, 0, 0, 0));
}

TEST_F(WindowTest, KeysGoThroughPreviewControlAndDefaultActions) {
  auto form = std::make_shared<frmKeys>();
  form->Show();
  EXPECT_EQ(Screen::ActiveForm(), form.get());
  EXPECT_EQ(Screen::ActiveControl(), form->txtName.get());  // labels take no focus
  // a gives key code 65 and character 97; x is typed but dropped in KeyPress; F1 stops at the
  // form; Shift+B gives 66 for both; Backspace, also a KeyPress with 8, removes the B and leaves
  // a.
  SendKeys("ax{F1}+b{BS}");
  EXPECT_EQ(form->txtName->Text(), "a");
  EXPECT_EQ(form->log,
            (std::vector<std::string>{"Form_KeyDown 65", "txtName_KeyDown 65", "txtName_KeyPress 97",   //
                                      "Form_KeyDown 88", "txtName_KeyDown 88", "txtName_KeyPress 120",  //
                                      "Form_KeyDown 112",                                               //
                                      "Form_KeyDown 66", "txtName_KeyDown 66", "txtName_KeyPress 66",   //
                                      "Form_KeyDown 8", "txtName_KeyDown 8", "txtName_KeyPress 8"}));

  // Validate can keep the focus; Tab then walks the tab order, Shift+Tab back.
  form->refuse = true;
  // This Tab has no effect: Validate sets cancel from refuse and the focus stays. With refuse
  // false, two Tabs go by way of chkA to lstItems.
  SendKeys("{TAB}");
  EXPECT_EQ(GetFocus(), form->txtName->hWnd());
  form->refuse = false;
  SendKeys("{TAB}{TAB}");
  EXPECT_EQ(GetFocus(), form->lstItems->hWnd());
  form->log.clear();
  // Nothing is selected at first, so the first Down lands on alpha. The search for b starts after
  // beta and finds Bravo, ignoring case.
  SendKeys("{DOWN}{DOWN}b");  // arrows select, a letter jumps to the next entry starting with it
  EXPECT_EQ(form->log,
            (std::vector<std::string>{"Form_KeyDown 40", "lstItems_Click alpha", "Form_KeyDown 40",
                                      "lstItems_Click beta", "Form_KeyDown 66", "lstItems_Click Bravo"}));
  SendKeys("+{TAB}+{TAB}");
  EXPECT_EQ(GetFocus(), form->txtName->hWnd());
  form->cmdOK->SetDefault(true);
  form->log.clear();
  SendKeys("~");
  EXPECT_EQ(form->log, (std::vector<std::string>{"cmdOK_Click"}));  // Enter is the button's, not a key event

  // Ctrl+V pastes the clipboard's first line into a one-line box.
  win::clipboard::SetText("Pasted\r\nsecond");
  // Selects the one character in the box, so that the paste replaces a instead of joining it.
  form->txtName->SetSelStart(0);
  form->txtName->SetSelLength(1);
  SendKeys("^v");
  EXPECT_EQ(form->txtName->Text(), "Pasted");

  form->txtName->SetEnabled(false);
  EXPECT_THROW(form->txtName->SetFocus(), vb::Error);
  // Unknown names, an unclosed group, repeat counts above 10000, numbers too large for 32 bits and
  // stray text after a key name all throw; exactly 10000 is still accepted below.
  for (const char* bad :
       {"{NOSUCHKEY}", "(ab", "{a 10001}", "{a 2147483647}", "{a 99999999999}", "{F99999999999}", "{F1x}"})
    EXPECT_THROW(ParseKeys(bad), vb::Error) << bad;
  EXPECT_EQ(ParseKeys("{a 10000}").size(), 10000u);
}

TEST_F(WindowTest, AccessKeysFocusTheLabelledControlOrPressTheButton) {
  auto form = std::make_shared<frmKeys>();
  form->Show();
  // Moves the focus off txtName, where Show puts it, so the next check proves that Alt+N moved it
  // back.
  form->lstItems->SetFocus();
  SendKeys("%n");
  EXPECT_EQ(GetFocus(), form->txtName->hWnd());
  form->log.clear();
  // Alt+S matches nothing and stays an ordinary KeyDown for txtName; Alt+C is also seen as a
  // KeyDown first and then presses the button, which takes the focus.
  SendKeys("%s%c");  // "&&" is no access key
  EXPECT_EQ(form->log, (std::vector<std::string>{"Form_KeyDown 83", "txtName_KeyDown 83", "Form_KeyDown 67",
                                                 "txtName_KeyDown 67", "cmdOK_Click"}));
  EXPECT_EQ(GetFocus(), form->cmdOK->hWnd());
}

TEST_F(WindowTest, ListMessagesSearchInsertAndSelectWithoutEvents) {
  auto form = std::make_shared<frmKeys>();
  auto& combo = *form->cboType;
  int32_t h = combo.hWnd();
  int clicks = 0;
  combo.Click.Connect([&] { ++clicks; });
  struct Case {
    uint32_t msg;
    // The entry after which the search begins; -1 starts at the top. With Integer, Long, String
    // and start 1, "in" tries 2 and then wraps to 0.
    int32_t start;
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {
      {CB_FINDSTRINGEXACT, -1, "long", 1},   // case ignored
      {CB_FINDSTRINGEXACT, -1, "Lon", -1},   // whole text only
      {CB_FINDSTRING, -1, "s", 2},           // prefix
      {CB_FINDSTRING, 1, "in", 0},           // starts after the given entry and wraps
      {CB_FINDSTRING, 0, "in", 0},           // ... round to the entry itself
      {CB_FINDSTRING, -1, "", 0},            // an empty prefix matches the first
      {CB_FINDSTRINGEXACT, 7, "String", 2},  // a start past the end searches everything
  };
  for (const Case& c : cases) EXPECT_EQ(SendMessageA(h, c.msg, c.start, c.text), c.expected) << c.text;
  EXPECT_EQ(SendMessageA(h, CB_INSERTSTRING, -1, "Byte"), 3);  // at the end, sorted or not
  EXPECT_EQ(SendMessageA(h, CB_SETITEMDATA, 3, 17), 0);
  EXPECT_EQ(combo.ItemData(3), 17);
  EXPECT_EQ(SendMessageA(h, CB_SETITEMDATA, 9, 17), CB_ERR);
  EXPECT_EQ(SendMessageA(h, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(combo.Text(), "String");
  // Index -1 clears the selection and CB_ERR is its normal result, unlike the CB_ERR above, where
  // entry 9 does not exist.
  EXPECT_EQ(SendMessageA(h, CB_SETCURSEL, -1, 0), CB_ERR);
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(clicks, 0);

  int32_t list = form->lstItems->hWnd();
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, -1, "BRAVO"), 2);
  EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 0, "first"), 0);
  EXPECT_EQ(SendMessageA(list, LB_SETITEMDATA, 0, 10003), 0);
  EXPECT_EQ(form->lstItems->ItemData(0), 10003);
  EXPECT_EQ(SendMessageA(list, WM_SETREDRAW, 0, 0), 0);
  EXPECT_FALSE(form->lstItems->Redraw());

  // The fault hits one call: the first search throws, and the same search straight after finds
  // String at 2.
  vb::InjectFault("ui.SendMessageA", 5, "ComboBox", 1);
  EXPECT_THROW(SendMessageA(h, CB_FINDSTRING, -1, "s"), vb::Error);
  EXPECT_EQ(SendMessageA(h, CB_FINDSTRING, -1, "s"), 2);
}

}  // namespace
}  // namespace ui
