// Code made HTML: the fragment of small pieces of code, exactly.
#include "addin/toolwindows/mVB2HTML.h"

#include <gtest/gtest.h>

#include "platform/win/registry.h"
#include "tests/support/support.h"

namespace {

TEST(VB2HTML, Fragments) {
  struct Case {
    const char* code;
    const char* html;
  };
  const Case cases[] = {
      {"Option Explicit", "<font color=#000080>Option</font>&nbsp;<font color=#000080>Explicit</font>"},
      // Words keep their own case; a function word is black, a word of neither list plain.
      {"dim X as long",
       "<font color=#000080>dim</font>&nbsp;X&nbsp;<font color=#000080>as</font>&nbsp;"
       "<font color=#000080>long</font>"},
      {"MsgBox Left$(s, 2)", "MsgBox&nbsp;<font color=#000000>Left</font>$(s,&nbsp;2)"},
      // Digits and accented letters belong to a name, as in VB: no keyword or function inside it.
      {"x = str2", "x&nbsp;=&nbsp;str2"},
      {"x = \xE9If", "x&nbsp;=&nbsp;\xE9If"},
      // "&", "<" and ">" escaped wherever they stand, also in strings and comments.
      {"If a < b Then",
       "<font color=#000080>If</font>&nbsp;a&nbsp;&lt;&nbsp;b&nbsp;<font color=#000080>Then</font>"},
      {"a & b", "a&nbsp;&amp;&nbsp;b"},
      {"s = \"&lt;&nbsp;>\"", "s&nbsp;=&nbsp;\"&amp;lt;&amp;nbsp;&gt;\""},
      {"x = 1 ' a<b & c",
       "x&nbsp;=&nbsp;1&nbsp;<font color=#008000>'&nbsp;a&lt;b&nbsp;&amp;&nbsp;c</font><br>"},
      // Comments, to the end of their line; the line break after one is not written twice.
      {"x = 1 ' note", "x&nbsp;=&nbsp;1&nbsp;<font color=#008000>'&nbsp;note</font><br>"},
      {"' a\r\nEnd", "<font color=#008000>'&nbsp;a</font><br><font color=#000080>End</font>"},
      {"Rem note\r\nx", "<font color=#008000>Rem&nbsp;note</font><br>x"},
      {"x = 1: REM Close\r\n", "x&nbsp;=&nbsp;1:&nbsp;<font color=#008000>REM&nbsp;Close</font><br>"},
      {"Rem", "<font color=#008000>Rem</font><br>"},
      {"Remark = 1", "Remark&nbsp;=&nbsp;1"},
      {"s = \"it's\" ' q", "s&nbsp;=&nbsp;\"it's\"&nbsp;<font color=#008000>'&nbsp;q</font><br>"},
      // Blanks stay blanks everywhere; a tab goes to the next stop of four, counted from its line's start.
      {"s = \"a  b\"", "s&nbsp;=&nbsp;\"a&nbsp;&nbsp;b\""},
      {"a  b", "a&nbsp;&nbsp;b"},
      {"\tx", "&nbsp;&nbsp;&nbsp;&nbsp;x"},
      {"ab\t\tc", "ab&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;c"},
      {"<\tIf\t", "&lt;&nbsp;&nbsp;&nbsp;<font color=#000080>If</font>&nbsp;&nbsp;"},
      {"s = \"\t\" '\tx\r\n\ty",
       "s&nbsp;=&nbsp;\"&nbsp;&nbsp;&nbsp;\"&nbsp;<font color=#008000>'&nbsp;x</font><br>"
       "&nbsp;&nbsp;&nbsp;&nbsp;y"},
      // "#" belongs to words: "#If" is a keyword, "#End" is none.
      {"#If x Then\r\n#End If",
       "<font color=#000080>#If</font>&nbsp;x&nbsp;<font color=#000080>Then</font><br>"
       "#End&nbsp;<font color=#000080>If</font>"},
      // A string left open ends with its line; a comment goes on over the lines its " _" joins.
      {"s = \"ab\r\nIf", "s&nbsp;=&nbsp;\"ab<br><font color=#000080>If</font>"},
      {"x ' a _\r\nIf",
       "x&nbsp;<font color=#008000>'&nbsp;a&nbsp;_</font><br><font color=#008000>If</font><br>"},
      {"Rem a\r\n' b", "<font color=#008000>Rem&nbsp;a</font><br><font color=#008000>'&nbsp;b</font><br>"},
      {"caf\xE9", "caf\xE9"},
      // A word longer than any listed one is plain, however long.
      {"Len(AVeryLongNameThatNoListHoldsAtAllReally)",
       "<font color=#000000>Len</font>(AVeryLongNameThatNoListHoldsAtAllReally)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(mVB2HTML::VB2HTML(c.code), c.html) << c.code;
}

// The IDE's own tab width sets the stops.
class VB2HTMLWithRegistry : public tests::Sandbox {};

TEST_F(VB2HTMLWithRegistry, TabsFollowTheIdesTabWidth) {
  win::registry::SetDword("Software\\Microsoft\\VBA\\Microsoft Visual Basic", "TabWidth", 2);
  EXPECT_EQ(mVB2HTML::VB2HTML("\tx\ty"), "&nbsp;&nbsp;x&nbsp;y");
}

TEST(VB2HTML, HtmlTextEscapesQuotes) {
  EXPECT_EQ(mVB2HTML::HtmlText("a<b> & \"c\" 'd'"), "a&lt;b&gt; &amp; &quot;c&quot; &#39;d&#39;");
}

}  // namespace
