// Code colouring of the preview, character by character: "." black, "k" keyword blue, "c" comment
// green, "p" placeholder red, "*" an emphasised (bold) marker character.
#include "addin/fragments/Colorize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/richtextbox.h"
#include "platform/vb/variant.h"
#include "tests/support/support.h"

namespace {

class frmPreview : public ui::Form {
 public:
  frmPreview() : ui::Form("frmPreview") {}
  std::shared_ptr<ui::RichTextBox> rtxt = Add<ui::RichTextBox>("rtxt");
};

class ColorizeTest : public tests::Sandbox {
 protected:
  void TearDown() override {
    ui::ResetUi();
    tests::Sandbox::TearDown();
  }
  // The text after colouring, and its colours.
  std::pair<std::string, std::string> Colour(const std::string& text) {
    auto& box = *form->rtxt;
    box.SetText(text);
    Colorize::ColorizeRichText(box);
    std::string marks;
    for (int32_t i = 0; i < static_cast<int32_t>(box.Text().size()); ++i) {
      box.SetSelStart(i);
      box.SetSelLength(1);
      if (vb::CBool(box.SelBold())) {
        marks += '*';
        continue;
      }
      // VB's colours, &H00BBGGRR: black text, dark blue keywords, dark green comments, dark red fields.
      switch (vb::CLng(box.SelColor())) {
        case 0x000000: marks += '.'; break;
        case 0x7F0000: marks += 'k'; break;
        case 0x007F00: marks += 'c'; break;
        case 0x000080: marks += 'p'; break;
        default: marks += '?';
      }
    }
    EXPECT_EQ(box.SelStart(), static_cast<int32_t>(box.Text().size()) - (box.Text().empty() ? 0 : 1));
    return {box.Text(), marks};
  }
  std::shared_ptr<frmPreview> form = std::make_shared<frmPreview>();
};

TEST_F(ColorizeTest, WordsCommentsPlaceholdersAndMarkers) {
  struct Case {
    std::string text, after, marks;
  };
  const Case cases[] = {
      {"dim x as long", "Dim x As Long", "kkk...kk.kkkk"},
      {"msgbox", "msgbox", "......"},
      {"left$(s, 2)", "Left$(s, 2)", "..........."},
      // Digits and accented letters belong to a name, as in VB: no keyword or function inside it.
      {"x = str2", "x = str2", "........"},
      {"x = \xE9if", "x = \xE9if", "......."},
      {"#If", "#If", ".kk"},
      {"#end if", "#End If", ".kkk.kk"},
      {"s = \"{Long}\" ' {x}", "s = \"{Long}\" ' {x}", ".............ccccc"},
      {"y\r\n{VARIABLE}", "y\r\n{VARIABLE}", "...pppppppppp"},
      {"{Long\r\nx", "{Long\r\nx", ".kkkk..."},     // no placeholder: the scan goes on after the "{"
      {"{a \"}\" b}", "{a \"}\" b}", "ppppppppp"},  // a "}" in quotes does not close
      {"<cursor><CURSOR>", "<cursor><CURSOR>", "****************"},
      {"cursor = 1", "cursor = 1", ".........."},
      {"cursor>", "cursor>", "......."},  // at the very start: no "<"
      {"Rem Close ALL\r\nnext", "rem close all\r\nNext", "ccccccccccccc..kkkk"},
      {"Remark = 1", "Remark = 1", ".........."},
      {"x ' note", "x ' note", "..cccccc"},  // the last line's comment to its last character
      {"'a\r\nIf", "'a\r\nIf", "cc..kk"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto [after, marks] = Colour(c.text);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(marks, c.marks);
  }
}

TEST(ColorizeWords, ListsHoldTheWordsInOrderAndCase) {
  Colorize::KeywordListsInit();
  const std::string& functions = Colorize::FunctionList();
  const std::string& keywords = Colorize::KeywordList();
  EXPECT_EQ(functions.substr(0, 9), "*Abs*Add*");
  EXPECT_EQ(functions.substr(functions.size() - 12), "*Width*Year*");
  EXPECT_EQ(keywords.substr(0, 14), "*#Const*#Else*");
  EXPECT_EQ(keywords.substr(keywords.size() - 12), "*Nothing*To*");
  auto count = [](const std::string& list) { return std::count(list.begin(), list.end(), '*') - 1; };
  EXPECT_EQ(count(functions), 127);
  EXPECT_EQ(count(keywords), 123);
  std::string listed;
  EXPECT_EQ(Colorize::WordLookup("weekday", listed), Colorize::WordKind::Function);
  EXPECT_EQ(listed, "WeekDay");
  EXPECT_EQ(Colorize::WordLookup("CVERR", listed), Colorize::WordKind::Keyword);
  EXPECT_EQ(listed, "CVErr");
  EXPECT_EQ(Colorize::WordLookup("MsgBox", listed), Colorize::WordKind::None);
}

}  // namespace
