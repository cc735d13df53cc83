// Tests addin/toolwindows/mVB2HTML.cpp, code_explorer_html.cpp.
// The exported page in a real browser: headless Chromium shows exactly the module's code, its tabs
// at their stops. The page's
// copy gets a script that writes the visible text into the DOM, which --dump-dom then prints.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/vb/text.h"
#include "platform/win/app.h"
#include "tests/addin/toolwindows/code_explorer_fixture.h"

namespace {

constexpr const char* kCode =
    "Option Explicit\r\n"
    "' Tags <b> & \"quotes\"  stay &nbsp; &lt;\r\n"
    "Public Function Wrap(ByVal s As String) As String\r\n"
    "    If Len(s) < 3 And s <> \"a  b\" Then s = \"<\" & s & \">\"\r\n"
    "    Wrap = \"caf\xE9  \" & s   ' two  blanks, \xE9t\xE9\r\n"
    "    Rem  old   note\r\n"
    "#If Win32 Then\r\n"
    "  x = 'a'\r\n"
    "#End If\r\n"
    "\ts = \"\t\"\t' tab\tstops\r\n"
    "End Function";

constexpr const char* kProbe =
    "<script>document.body.setAttribute('data-text', encodeURIComponent(document.body.innerText));</script>";

std::string Browser() {
  for (const char* name : {"chromium", "chromium-browser"})
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/snap/bin/"})
      if (std::filesystem::exists(std::string(folder) + name)) return std::string(folder) + name;
  return {};
}

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

// The text as the code window shows it: each tab the blanks to the next stop of four.
std::string TabsExpanded(const std::string& text) {
  std::string out;
  size_t column = 0;
  for (char c : text) {
    if (c == '\t') {
      do out += ' ';
      while (++column % 4 != 0);
      continue;
    }
    out += c;
    column = c == '\n' ? 0 : column + 1;
  }
  return out;
}

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

class CodeExplorerBrowserTest : public tests::CodeExplorerTest {};

TEST_F(CodeExplorerBrowserTest, ChromiumShowsTheCodeExactly) {
  const std::string browser = Browser();
  // A requirement of the tests, as the README says; never skipped.
  ASSERT_FALSE(browser.empty()) << "headless Chromium is needed (Debian package chromium)";

  std::filesystem::create_directories(Linux("addin"));
  win::App::SetLinuxPath(Linux("addin"));
  Built({{ide::vbext_ct_StdModule, "modA", kCode}});
  Node("Project1..modA")->EnsureVisible();
  explorer->tvProject->UserSet("Project1..modA");
  explorer->Convert2HTML();
  std::string page = ReadRaw("temp/vb2html.htm");
  ASSERT_NE(page.find("</body>"), std::string::npos);
  page.insert(page.find("</body>"), kProbe);
  WriteRaw("probe.htm", page);

  const std::string dom = Output(
      "timeout 60 " + browser + " --headless --no-sandbox --disable-gpu --user-data-dir=" + Linux("profile") +
      " --dump-dom file://" + Linux("probe.htm") + " 2>/dev/null");
  const std::string marker = "data-text=\"";
  const size_t at = dom.find(marker);
  ASSERT_NE(at, std::string::npos) << dom;
  const size_t start = at + marker.size();
  std::string shown = PercentDecoded(dom.substr(start, dom.find('"', start) - start));
  shown = vb::Replace(shown, "\xC2\xA0", " ");
  if (!shown.empty() && shown.back() == '\n') shown.pop_back();
  EXPECT_EQ(shown, TabsExpanded(vb::Replace(vb::ToUtf8(kCode), "\r\n", "\n")));
}

}  // namespace
