/*
 * Runs the shortcut check over forms written as designer text and compares the prompts and
 * resulting captions with what is expected. A test queues the user's replies first, then calls
 * Check, which builds the IDE and runs the whole dialogue; boxes and captions are read afterwards.
 * Replies are used up in the order the boxes open, so a queue must follow the clashing letters
 * and, within a letter, its controls. The last two tests also call the module's helpers directly.
 */
#include "addin/designer/modShort.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/user.h"
#include "tests/support/designer_fixture.h"

namespace {

// A designer block of command buttons captioned as given (cmd1, cmd2 ...), optionally a control array.
std::string Buttons(const std::vector<std::string>& captions, const std::string& form = "frmKeys",
                    const std::string& progId = "VB.Form") {
  std::string block = "Begin " + progId + " " + form + " \n";
  // Names count from 1 and TabIndex from 0. Captions go in unescaped, so they must hold no double
  // quote.
  for (size_t i = 0; i < captions.size(); ++i)
    block += "   Begin VB.CommandButton cmd" + std::to_string(i + 1) + " \n      Caption         =   \"" +
             captions[i] + "\"\n      TabIndex        =   " + std::to_string(i) + "\n   End\n";
  return block + "End\n";
}

class ShortcutsTest : public tests::DesignerTest {
 protected:
  // The IDE with one form-like component, checked.
  void Check(const std::string& block, ide::vbext_ComponentType type = ide::vbext_ct_VBForm) {
    // The component must be called frmKeys, the name Form() looks up; modMain is there as a
    // component without a designer.
    MakeIde({{type, "frmKeys", "", block}, {ide::vbext_ct_StdModule, "modMain", ""}});
    modShort::VerifyShortcuts(Form());
  }
  std::shared_ptr<ide::VBComponent> Form() { return vbe->ActiveVBProject()->VBComponents()->Item("frmKeys"); }
  std::string Caption(const std::string& name) {
    return vb::CStr(Form()->Designer()->VBControls()->Item(name)->Properties()->Item("Caption")->Value());
  }
  // The prompts of the message boxes, in order.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> prompts;
    for (const auto& b : user->boxes) prompts.push_back(b.prompt);
    return prompts;
  }
};

// kOk is the only box of a run without clashes; kRepeat closes a run that found some and was not
// cancelled.
const std::string kOk = "All shortcuts are ok!";
const std::string kRepeat = "Repeat to be sure !";

TEST_F(ShortcutsTest, LettersThatFormNoClash) {
  // Digits, a closing "&", a "&&" pair ahead of a real key, and different letters.
  for (const auto& captions : std::vector<std::vector<std::string>>{{"Open", "Close"},
                                                                    {"&1", "&1"},
                                                                    {"Save&", "Load&"},
                                                                    {"&&Save &As", "&&Load &As"},
                                                                    {"&Open", "&Close"}}) {
    // The fixture lives through the whole loop, so boxes of the previous captions would be counted
    // again.
    user->boxes.clear();
    user->Answer(ui::vbOK);
    Check(Buttons(captions));
    EXPECT_EQ(Boxes(), std::vector<std::string>{kOk}) << captions[0];
    EXPECT_EQ(user->boxes[0].buttons, ui::vbInformation);
  }
}

TEST_F(ShortcutsTest, AClashNamesItsControlsLaterFirstAndNoLeavesTheCaptions) {
  // Letter case does not count; the other letter's pair follows in the alphabet's order.
  user->Answer(ui::vbNo).Answer(ui::vbNo).Answer(ui::vbOK);
  // O is shared by cmd1, cmd2 and cmd4, S by cmd3 and cmd5: two questions, then the closing box,
  // hence three replies.
  Check(Buttons({"&Open", "&ok", "&Save", "&OK", "&save"}));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "Same Shortcut for \r\ncmd4 ; cmd2 ; cmd1 ; \r\nWant to corect this?",
                         "Same Shortcut for \r\ncmd5 ; cmd3 ; \r\nWant to corect this?", kRepeat}));
  EXPECT_EQ(user->boxes[0].buttons, ui::vbYesNoCancel);
  EXPECT_TRUE(user->inputBoxes.empty());
  EXPECT_EQ(Caption("cmd2"), "&ok");
}

TEST_F(ShortcutsTest, YesAsksEachControlForItsCaptionInTheMessagesOrder) {
  // One Yes covers the whole group. The inputs then go to cmd3, cmd2 and cmd1 in turn, so the
  // Cancel falls to cmd1.
  user->Answer(ui::vbYes).Input("  &Cut  ").Input("   ").CancelInput().Answer(ui::vbOK);
  Check(Buttons({"&Copy", "&Close", "&Clear"}));
  ASSERT_EQ(user->inputBoxes.size(), 3u);
  EXPECT_EQ(user->inputBoxes[0].prompt, "For cmd3\r\nControl : CommandButton");
  EXPECT_EQ(user->inputBoxes[0].defaultText, "&Clear");
  EXPECT_EQ(user->inputBoxes[2].defaultText, "&Copy");
  // Kept with its blanks; blanks only, or Cancel, leave the caption.
  EXPECT_EQ(Caption("cmd3"), "  &Cut  ");
  EXPECT_EQ(Caption("cmd2"), "&Close");
  EXPECT_EQ(Caption("cmd1"), "&Copy");
  EXPECT_EQ(Boxes().back(), kRepeat);
}

TEST_F(ShortcutsTest, CancelEndsTheCheckAtOnce) {
  user->Answer(ui::vbCancel);
  // A and B both clash, so a single box proves that Cancel skips the question for B and the
  // closing message too.
  Check(Buttons({"&Add", "&All", "&Bold", "&Back"}));
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(ShortcutsTest, ACaptionTheDesignerRefusesIsReportedAndTheNextLetterGoesOn) {
  tests::ErrorLog log;
  vb::InjectFault("ide.Property.SetValue", 380, "Caption", 1);
  // "&Xa" is meant for cmd2, whose write fails with 380, and that ends the A group before cmd1 is
  // asked. The second Yes therefore answers the B group, where "&Yb" goes to cmd4 and "&Zc" to
  // cmd3. An extra input for cmd1 would shift these replies by one.
  user->Answer(ui::vbYes).Input("&Xa").Answer(ui::vbYes).Input("&Yb").Input("&Zc").Answer(ui::vbOK);
  Check(Buttons({"&Add", "&All", "&Bold", "&Back"}));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0], "380 modShort.ProcessNext");
  // The first group's second control was never asked; the next letter was.
  EXPECT_EQ(Caption("cmd1"), "&Add");
  EXPECT_EQ(Caption("cmd4"), "&Yb");
  EXPECT_EQ(Caption("cmd3"), "&Zc");
  EXPECT_EQ(Boxes().back(), kRepeat);
}

TEST_F(ShortcutsTest, ControlArraysMdiFormsAndWhatIsNoDesigner) {
  user->Answer(ui::vbNo).Answer(ui::vbOK);
  // Written out by hand because Buttons() makes no menus and sets no Index; the Index of 3 is what
  // turns mnuFile into mnuFile(3) in the prompt.
  Check(
      "Begin VB.MDIForm frmKeys \n"
      "   Begin VB.Menu mnuFile \n      Caption         =   \"&File\"\n      Index           =   3\n   End\n"
      "   Begin VB.Menu mnuFind \n      Caption         =   \"&Find\"\n   End\n"
      "End\n",
      ide::vbext_ct_VBMDIForm);
  EXPECT_EQ(Boxes().front(), "Same Shortcut for \r\nmnuFind ; mnuFile(3) ; \r\nWant to corect this?");
  vbe->SelectComponent(Form());
  EXPECT_EQ(modShort::ActiveFormComponent(vbe), Form());
  vbe->SelectComponent(vbe->ActiveVBProject()->VBComponents()->Item("modMain"));
  EXPECT_EQ(modShort::ActiveFormComponent(vbe), nullptr);
  EXPECT_EQ(modShort::ActiveFormComponent(nullptr), nullptr);
  user->boxes.clear();
  // No reply is queued, as a standard module must return without opening a box.
  modShort::VerifyShortcuts(vbe->ActiveVBProject()->VBComponents()->Item("modMain"));
  EXPECT_TRUE(user->boxes.empty());
}

TEST_F(ShortcutsTest, PropertiesFoundByNameAndInsideABlock) {
  user->Answer(ui::vbOK);
  Check(
      "Begin VB.Form frmKeys \n"
      "   Begin VB.Label lblName \n"
      "      Caption         =   \"&Name\"\n"
      "      BeginProperty Font \n"
      "         Name            =   \"Tahoma\"\n"
      "         Size            =   9.75\n"
      "      EndProperty\n"
      "   End\n"
      "   Begin VB.TextBox txtName \n"
      "   End\n"
      "End\n");
  auto controls = Form()->Designer()->VBControls();
  auto label = controls->Item("lblName");
  // label and text are the results expected for lblName and txtName. A dot leads into a property
  // block, and letter case is ignored, as "font.size" shows. Font.Bold fails because the block
  // does not list it, ".Caption" because nothing stands before the dot. Text is found on txtName
  // although its designer block is empty.
  struct Case {
    const char* name;
    bool label, text;
  } cases[] = {
      {"Caption", true, false},    {"Font.Name", true, false},  {"font.size", true, false},
      {"Font.Bold", false, false}, {"Nope.Name", false, false}, {".Caption", false, false},
      {"Text", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(modShort::PropertyExists(label, c.name), c.label) << c.name;
    EXPECT_EQ(modShort::PropertyExists(controls->Item("txtName"), c.name), c.text) << c.name;
  }
  EXPECT_EQ(modShort::ControlDisplayName(label), "lblName");
  EXPECT_EQ(modShort::ControlDisplayName(nullptr), "");
}

}  // namespace
