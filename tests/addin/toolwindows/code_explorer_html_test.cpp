// The Code Explorer's HTML export: which code goes on the page, the page's template and character set,
// the file in the temporary folder and the shell asked to open it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/com/create_object.h"
#include "platform/com/internet_explorer.h"
#include "platform/ui/toolbar.h"
#include "platform/win/app.h"
#include "platform/win/shell.h"
#include "tests/addin/toolwindows/code_explorer_fixture.h"

namespace {

using ide::vbext_ct_ClassModule;
using ide::vbext_ct_StdModule;

// Two property procedures share the name Name, so a node's key needs the kind, as in "Name
// (Property Let)", to tell them apart. The declarations and the comment above the Let show where
// each item's text starts and ends.
constexpr const char* kClass =
    "Option Explicit\r\nPrivate mName As String\r\n\r\n' The name.\r\nProperty Let Name(ByVal s As "
    "String)\r\n"
    "  mName = s\r\nEnd Property\r\n\r\nProperty Get Name() As String\r\n  Name = mName\r\nEnd Property";

// Each test builds a module in the tree, exports a node and compares the file written with the
// full text expected, so a changed space or tag fails it.
class CodeExplorerHtmlTest : public tests::CodeExplorerTest {
 protected:
  void SetUp() override {
    CodeExplorerTest::SetUp();
    std::filesystem::create_directories(Linux("addin"));
    // The tests put vb2htmltemplate.htm in this folder, so the application's path has to point
    // here before an export.
    win::App::SetLinuxPath(Linux("addin"));
  }
  void TearDown() override {
    com::ResetObjects();
    CodeExplorerTest::TearDown();
  }
  // Needs Built first. Picks the node as a user would, then calls the export directly; only the
  // first test goes through the toolbar button.
  void Export(const std::string& key) {
    Node(key)->EnsureVisible();
    explorer->tvProject->UserSet(key);
    explorer->Convert2HTML();
  }
  std::string Page() const { return ReadRaw("temp/vb2html.htm"); }
  // The page expected without a template. The arguments go in unescaped, so code must already be
  // marked up and in the bytes of the charset named.
  static std::string BuiltIn(const std::string& charset, const std::string& title, const std::string& code) {
    return "<html><head><META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=" + charset +
           "'><style>body {font-family:'Courier New';font-size:'10pt';}</style><title>" + title +
           "</title></head><body>" + code + "</body></html>";
  }
};

TEST_F(CodeExplorerHtmlTest, TheHtmlButtonWritesTheModulesPageAndAsksTheShellToOpenIt) {
  Built({{vbext_ct_StdModule, "modA", "Option Explicit\r\nSub A()\r\nEnd Sub"}});
  Show();
  Node("Project1..modA")->EnsureVisible();
  explorer->tvProject->UserSet("Project1..modA");
  explorer->tbView->UserSet("HTML");
  EXPECT_EQ(Page(), BuiltIn("windows-1252", "modA",
                            "<font color=#000080>Option</font>&nbsp;<font color=#000080>Explicit</font><br>"
                            "<font color=#000080>Sub</font>&nbsp;A()<br><font color=#000080>End</font>&nbsp;"
                            "<font color=#000080>Sub</font>"));
  // Stops the test here if the count is wrong, as the next line reads the first request.
  ASSERT_EQ(win::shell::Requests().size(), 1u);
  const auto& request = win::shell::Requests()[0];
  EXPECT_EQ(request.operation, "open");
  EXPECT_EQ(request.file, Root("temp\\vb2html.htm"));
  EXPECT_EQ(request.parameters, "");
  EXPECT_EQ(request.directory, "");
  EXPECT_EQ(request.showCmd, 1);
}

// Each field in its order and at every place it stands; an item's text is its title, a module's name
// is the title of a whole module.
TEST_F(CodeExplorerHtmlTest, ItemsThroughATemplateFile) {
  WriteRaw("addin/vb2htmltemplate.htm", "[modulename]|[procedurename]|[title]|[charset]|[title]|[code]");
  Built({{vbext_ct_ClassModule, "clsA", kClass}});
  Show();
  Node("Project1..clsA")->SetExpanded(true);
  struct Case {
    const char* key;
    const char* page;
  };
  // Both texts end in a line break, which the whole module's page lacks. The declarations stop
  // before the blank line and the comment that follow them. Name is coloured even as the
  // property's own name, while mName is not.
  const Case cases[] = {
      {"Project1..clsA..(Declaration)",
       "clsA|(Declaration)|(Declaration)|windows-1252|(Declaration)|<font color=#000080>Option</font>&nbsp;"
       "<font color=#000080>Explicit</font><br><font color=#000080>Private</font>&nbsp;mName&nbsp;"
       "<font color=#000080>As</font>&nbsp;<font color=#000080>String</font>\r\n"},
      // From the header on: the comment above it is not the procedure's.
      {"Project1..clsA..Name (Property Let)",
       "clsA|Name (Property Let)|Name (Property Let)|windows-1252|Name (Property Let)|"
       "<font color=#000080>Property</font>&nbsp;<font color=#000080>Let</font>&nbsp;"
       "<font color=#000080>Name</font>(<font color=#000080>ByVal</font>&nbsp;s&nbsp;<font "
       "color=#000080>As</font>"
       "&nbsp;<font color=#000080>String</font>)<br>&nbsp;&nbsp;mName&nbsp;=&nbsp;s<br>"
       "<font color=#000080>End</font>&nbsp;<font color=#000080>Property</font>\r\n"},
  };
  for (const Case& c : cases) {
    Export(c.key);
    EXPECT_EQ(Page(), c.page) << c.key;
  }
  Export("Project1..clsA");
  // A whole module has no procedure name, so that field is empty: "clsA||clsA|". The 30 characters
  // reach just past the last bar, to the first tag of the code.
  EXPECT_EQ(Page().substr(0, 30), "clsA||clsA|windows-1252|clsA|<");
}

TEST_F(CodeExplorerHtmlTest, AnEmptyTemplateFileGivesTheBuiltInPage) {
  WriteRaw("addin/vb2htmltemplate.htm", "");
  Built({{vbext_ct_StdModule, "modA", "x"}});
  Export("Project1..modA");
  EXPECT_EQ(Page(), BuiltIn("windows-1252", "modA", "x"));
}

// The page is written in the character set it declares: UTF-8 converted, the code's own as it is,
// and anything else, or none, declared and written as the code's own.
TEST_F(CodeExplorerHtmlTest, TheCharsetTheBrowserOffers) {
  Built({{vbext_ct_StdModule, "modA", "s = \"caf\xE9\""}});
  struct Case {
    const char* offered;
    const char* declared;
    const char* code;
  };
  // The charset is matched whatever its case but declared in the spelling offered. In UTF-8 the
  // one byte E9 becomes C3 A9. The last value holds a quote that would end the CONTENT attribute,
  // so it must not reach the page.
  const Case cases[] = {
      {"utf-8", "utf-8", "s&nbsp;=&nbsp;\"caf\xC3\xA9\""},
      {"UTF-8", "UTF-8", "s&nbsp;=&nbsp;\"caf\xC3\xA9\""},
      {"windows-1252", "windows-1252", "s&nbsp;=&nbsp;\"caf\xE9\""},
      {"", "windows-1252", "s&nbsp;=&nbsp;\"caf\xE9\""},
      {"iso-2022-jp", "windows-1252", "s&nbsp;=&nbsp;\"caf\xE9\""},
      {"x'><script>", "windows-1252", "s&nbsp;=&nbsp;\"caf\xE9\""},
  };
  for (const Case& c : cases) {
    com::SetBrowserDefaultCharset(c.offered);
    Export("Project1..modA");
    EXPECT_EQ(Page(), BuiltIn(c.declared, "modA", c.code)) << c.offered;
  }
  // No browser at all.
  vb::InjectFault("com.CreateObject", 429, "InternetExplorer.Application");
  // With utf-8 on offer, windows-1252 on the page can only come from the browser object failing to
  // be created.
  com::SetBrowserDefaultCharset("utf-8");
  Export("Project1..modA");
  EXPECT_EQ(Page(), BuiltIn("windows-1252", "modA", "s&nbsp;=&nbsp;\"caf\xE9\""));
}

TEST_F(CodeExplorerHtmlTest, ALinkPlantedAtThePagesNameIsReplacedNotFollowed) {
  WriteRaw("victim.txt", "keep");
  // Without the link in place the checks below would pass with nothing to replace.
  ASSERT_EQ(symlink(Linux("victim.txt").c_str(), Linux("temp/vb2html.htm").c_str()), 0);
  Built({{vbext_ct_StdModule, "modA", "x"}});
  Export("Project1..modA");
  EXPECT_EQ(ReadRaw("victim.txt"), "keep");
  // Looks at the directory entry itself; reading the page would follow a link and not show the
  // difference.
  EXPECT_FALSE(std::filesystem::is_symlink(Linux("temp/vb2html.htm")));
  EXPECT_EQ(Page(), BuiltIn("windows-1252", "modA", "x"));
  EXPECT_EQ(win::shell::Requests().size(), 1u);
}

TEST_F(CodeExplorerHtmlTest, AFailedWriteIsReportedAndOpensNothing) {
  Built({{vbext_ct_StdModule, "modA", "x"}});
  vb::InjectFault("win.WriteFile", 70, "vb2html.htm");
  // Has to exist before the export to collect its error.
  tests::ErrorLog log;
  Export("Project1..modA");
  // The export handles the error itself: it is logged once, as number and procedure, and the call
  // returns normally.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"70 docCodeExplorer.ViewHTML"}));
  EXPECT_TRUE(win::shell::Requests().empty());
}

}  // namespace
