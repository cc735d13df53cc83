// The template language over small fixtures: placeholders, indent units, includes, headers, comment
// wrapping, error-handler names and the project's error-handler module.
#include "addin/codegen/templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "addin/codegen/error_handle_module.h"
#include "tests/addin/codegen/codegen_fixture.h"

namespace {

const char* const kModule =
    "Option Explicit\r\n"                  // 1
    "Public Function Total() As Long\r\n"  // 2
    "    Total = 1\r\n"                    // 3
    "End Function\r\n"                     // 4
    "Property Get Size() As Long\r\n"      // 5
    "End Property";                        // 6

class Templates : public tests::CodegenTest {
 protected:
  std::string Expand(std::string text, std::string module = {}, std::string proc = {},
                     std::string type = {}) {
    ok = basGlobal::Substitute(text, module, proc, type);
    moduleName = module;
    procName = proc;
    procType = type;
    return text;
  }
  bool ok = false;
  std::string moduleName, procName, procType;
};

TEST_F(Templates, SubstituteReplacesInItsOrder) {
  Set(Setting::Developer, "Ann {DATE}");
  Set(Setting::Initials, "AB");
  Set(Setting::Organization, "Co {AUTHOR}");
  struct Case {
    const char* text;
    const char* expanded;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"{author}/{Initials}", "Ann 12/9/2025/AB"},  // any case; a value's {DATE} expanded later
      {"{COMPANYNAME}", "Co {AUTHOR}"},             // a value is not searched for earlier steps
      {"{DATE} {TIME}{DESCRIPTION}", "12/9/2025 12:00:00 PM"},
      {"{HANDLEEXITLABEL}: {HANDLEERRORLABEL}", "HandleExit: HandleError"},
      {"{UNKNOWN} <cursor> {LONG:Count}", "{UNKNOWN} <cursor> {LONG:Count}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Expand(c.text), c.expanded) << c.text;
    EXPECT_TRUE(ok);
  }
}

TEST_F(Templates, FourBlanksBecomeTheIndentUnit) {
  TabWidth(2);
  EXPECT_EQ(Expand("        eight\r\n      six\r\n   three"), "    eight\r\n    six\r\n   three");
  TabWidth(4);
  EXPECT_EQ(Expand("        eight"), "        eight");
}

TEST_F(Templates, NamesFromTheCaretAreWrittenBack) {
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", kModule}});
  EXPECT_EQ(Expand("[{MODULENAME}]"), "[]");  // no code pane
  Open(kModule, {.component = "basMain", .startLine = 3});
  EXPECT_EQ(Expand("{MODULENAME}.{PROCEDURENAME} {PROCEDURETYPE}"), "basMain.Total Function");
  EXPECT_EQ(moduleName, "basMain");
  EXPECT_EQ(procName, "Total");
  EXPECT_EQ(procType, "Function");
  Open(kModule, {.component = "basMain", .startLine = 6});
  EXPECT_EQ(Expand("Exit {PROCEDURETYPE}"), "Exit Property");
  EXPECT_EQ(Expand("{PROCEDURENAME}", "", "Given", "Sub"), "Given");
  // A procedure the module does not hold: reported, and the later steps stay undone.
  tests::ErrorLog log;
  EXPECT_EQ(Expand("{PROCEDURETYPE} {INCLUDE x.txt}", "", "Missing"), "{PROCEDURETYPE} {INCLUDE x.txt}");
  EXPECT_FALSE(ok);
  EXPECT_EQ(log.entries, std::vector<std::string>{"35 basGlobal.Substitute"});
}

TEST_F(Templates, IncludesAreExpandedAndBounded) {
  WriteAddin("parts/exit.txt", "Exit {PROCEDURETYPE}\r\n");
  WriteAddin("self.txt", "again {INCLUDE self.txt}\r\n");
  WriteAddin("ping.txt", "{INCLUDE pong.txt}");
  WriteAddin("pong.txt", "{INCLUDE PING.TXT}");
  WriteAddin("empty.txt", "");
  std::filesystem::create_directories(Linux("addin/folder.txt"));
  for (int i = 1; i <= 9; ++i)
    WriteAddin("deep" + std::to_string(i) + ".txt",
               i < 9 ? "{INCLUDE deep" + std::to_string(i + 1) + ".txt}" : "end\r\n");
  WriteAddin("inner.txt", "{INCLUDE deep3.txt}");
  struct Case {
    const char* text;
    const char* expanded;
    const char* report;  // the one report's description, "" for none
  };
  const Case cases[] = {
      {"a {INCLUDE parts/exit.txt} b {include PARTS/EXIT.TXT}", "a Exit Sub\r\n b Exit Sub\r\n", ""},
      {"{INCLUDE \\parts\\exit.txt}{INCLUDE \\parts\\exit.txt}", "Exit Sub\r\nExit Sub\r\n",
       ""},                                                                // both at once
      {"{INCLUDE parts/exit.txt", "{INCLUDE parts/exit.txt", ""},          // no closing brace
      {"a {INCLUDE empty.txt}b", "a b", ""},                               // an empty file stands for nothing
      {"{INCLUDE inner.txt}", "end\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n", ""},  // eight deep, a line break each
      // Whatever would leave a directive in the code stops the expansion, naming the file.
      {"{INCLUDE missing.txt} {INCLUDE parts/exit.txt}", "{INCLUDE missing.txt} {INCLUDE parts/exit.txt}",
       "Include not found: missing.txt"},
      {"{INCLUDE folder.txt}", "{INCLUDE folder.txt}", "Include not found: folder.txt"},
      {"{INCLUDE self.txt}", "{INCLUDE self.txt}", "Include loops back to: self.txt"},
      {"{INCLUDE ping.txt}", "{INCLUDE ping.txt}", "Include loops back to: PING.TXT"},
      {"{INCLUDE deep1.txt}", "{INCLUDE deep1.txt}", "Includes nested too deep at: deep9.txt"},  // nine deep
      {"{INCLUDE ..\\outside.txt}", "{INCLUDE ..\\outside.txt}",
       "Include outside the add-in's folder: ..\\outside.txt"},
      {"{INCLUDE parts\\..\\..\\outside.txt}", "{INCLUDE parts\\..\\..\\outside.txt}",
       "Include outside the add-in's folder: parts\\..\\..\\outside.txt"},
      {"{INCLUDE C:\\outside.txt}", "{INCLUDE C:\\outside.txt}",
       "Include outside the add-in's folder: C:\\outside.txt"},
      {"{INCLUDE \\\\server\\share\\x.txt}", "{INCLUDE \\\\server\\share\\x.txt}",
       "Include outside the add-in's folder: \\\\server\\share\\x.txt"},
  };
  WriteRaw("outside.txt", "secret\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    tests::ErrorLog log;
    EXPECT_EQ(Expand(c.text, "", "", "Sub"), c.expanded);
    const bool fails = *c.report != 0;
    EXPECT_EQ(ok, !fails);
    ASSERT_EQ(log.reports.size(), fails ? 1u : 0u);
    EXPECT_EQ(fails ? log.reports[0].description : "", c.report);
    // The check made before a template is used finds the same.
    auto [checked, error] = vb::TryCall([&] { basGlobal::IncludesCheck(c.text); });
    EXPECT_EQ(checked, !fails);
    EXPECT_EQ(fails ? error.Description() : "", c.report);
  }
}

TEST_F(Templates, HeaderTemplateGet) {
  TabWidth(2);
  WriteAddin(
      "quillo/Fragments/Headers And Comments/ProcedureHeader.bas",
      "' {PROCEDURENAME} by {AUTHOR}, {DATE}\r\n'    {DESCRIPTION}\r\n' {INCLUDE x} {HANDLEEXITLABEL}\r\n");
  Set(Setting::Developer, "Ann");
  EXPECT_EQ(
      basGlobal::HeaderTemplateGet(basGlobal::kProcedureHeader, "DoIt", "Adds {MODULENAME}"),
      "' DoIt by Ann, 12/9/2025\r\n'    Adds {MODULENAME}\r\n' {INCLUDE x} {HANDLEEXITLABEL}\r\n  \r\n");
  // Without a description its line ends with its last word.
  EXPECT_EQ(basGlobal::HeaderTemplateGet(basGlobal::kProcedureHeader, "DoIt", ""),
            "' DoIt by Ann, 12/9/2025\r\n'\r\n' {INCLUDE x} {HANDLEEXITLABEL}\r\n  \r\n");
  EXPECT_EQ(basGlobal::HeaderTemplateGet(basGlobal::kModuleHeader, "basX", ""), "");  // no file
  EXPECT_EQ(basGlobal::HeaderTemplateGet(10004, "DoIt", ""), "");
}

TEST_F(Templates, WrapTextIntoCommentLines) {
  const std::string fifty(50, 'x');
  EXPECT_EQ(basGlobal::WrapText(""), "");
  EXPECT_EQ(basGlobal::WrapText(fifty), "'   " + fifty + "\r\n");
  EXPECT_EQ(basGlobal::WrapText("one\r\ntwo"), "'   one\r\n'   two\r\n");
  // 120 characters in words of 9 and a blank: cut at the first blank from column 50 on.
  std::string words;
  while (words.size() < 120) words += std::string(9, static_cast<char>('a' + words.size() / 10)) + " ";
  words.resize(119);
  const std::string wrapped = basGlobal::WrapText(words);
  EXPECT_EQ(wrapped, "'   " + words.substr(0, 49) + "\r\n'   " + words.substr(50, 49) + "\r\n'   " +
                         words.substr(100) + "\r\n");
  EXPECT_EQ(basGlobal::WrapText(std::string(60, 'y')),
            "'   " + std::string(60, 'y') + "\r\n");  // no blank to cut at
}

TEST_F(Templates, NormalizeErrorHandlerCodeUsesTheNameConstants) {
  struct Case {
    const char* code;
    bool moduleConst, procConst;
    const char* normalized;
  };
  const Case cases[] = {
      {"    ErrorHandle \"basMain.DoIt\"", true, true, "    ErrorHandle cstrModule & \".\" & cstrProcedure"},
      {"    ErrorHandle \"{MODULENAME}.{PROCEDURENAME}\"", true, true,
       "    ErrorHandle cstrModule & \".\" & cstrProcedure"},
      {"    Log \"basMain\"", true, false, "    Log cstrModule"},
      {"    Log \"in basMain.DoIt now\"", true, true, "    Log \"in basMain.DoIt now\""},
      {"    Log \"\" & x & \"\"", false, false, "    Log x"},
  };
  for (const auto& c : cases) {
    std::string code = c.code;
    basGlobal::NormalizeErrorHandlerCode(code, "basMain", "DoIt", "Sub", c.moduleConst, c.procConst);
    EXPECT_EQ(code, c.normalized) << c.code;
  }
}

TEST_F(Templates, TheErrorHandlerModuleIsAddedOnce) {
  Open("Sub Go()\r\nEnd Sub", {.component = "basMain", .startLine = 1});
  ProjectProcs = std::make_shared<ProcCollection>();
  WriteAddin("quillo/ErrorHandlers/basErrorHandle.bas",
             "Attribute VB_Name = \"{MODULENAME}\"\r\n{MODULEHEADER}Option Explicit\r\n"
             "' {PROJECTNAME}\r\nPublic Sub {PROCEDURENAME}(ByVal vstrSource As String)\r\n    Debug.Print "
             "vstrSource\r\nEnd Sub\r\n");
  WriteAddin("quillo/Fragments/Headers And Comments/ModuleHeader.bas", "' Module {MODULENAME}\r\n");
  const auto pane = VBInstance->ActiveCodePane();
  EXPECT_EQ(Expand("    {ERRORHANDLEPROCEDURE} \"x\""), "    ErrorHandle \"x\"");
  EXPECT_EQ(Expand("{ERRORHANDLEPROCEDURE}"), "ErrorHandle");
  EXPECT_EQ(Components(), (std::vector<std::string>{"basMain", "basErrorHandle"}));
  EXPECT_EQ(Code("basErrorHandle"),
            "' Module basErrorHandle\r\n    \r\nOption Explicit\r\n' Project1\r\n"
            "Public Sub ErrorHandle(ByVal vstrSource As String)\r\n    Debug.Print vstrSource\r\nEnd Sub");
  EXPECT_TRUE(ProjectProcs->Find("ErrorHandle"));
  EXPECT_EQ(VBInstance->ActiveCodePane(), pane);  // the new window closed, the old pane back
  EXPECT_TRUE(std::filesystem::is_empty(Linux("temp")));
}

TEST_F(Templates, ErrorHandlerModuleProblems) {
  Open("Sub Go()\r\nEnd Sub", {.component = "basMain", .startLine = 1});
  ProjectProcs = std::make_shared<ProcCollection>();
  EXPECT_FALSE(basGlobal::ErrorHandleModuleAdd());  // no template
  WriteAddin("quillo/ErrorHandlers/basErrorHandle.bas",
             "Attribute VB_Name = \"{MODULENAME}\"\r\nSub {PROCEDURENAME}()\r\nEnd Sub\r\n");
  // A file of someone else's in the temporary folder is neither replaced nor removed.
  WriteRaw("temp/qlo1_basErrorHandle.bas", "theirs");
  tests::ErrorLog log;
  vb::InjectFault("ide.CodeModule.CodePane", vb::errInternal, "basErrorHandle");
  EXPECT_FALSE(basGlobal::ErrorHandleModuleAdd());
  EXPECT_EQ(log.entries, std::vector<std::string>{"51 basGlobal.ErrorHandleModuleAdd"});
  vb::ClearFaults();
  EXPECT_EQ(ReadRaw("temp/qlo1_basErrorHandle.bas"), "theirs");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Linux("temp")), {}), 1);
  EXPECT_TRUE(basGlobal::ErrorHandleModuleAdd());
  EXPECT_EQ(ReadRaw("temp/qlo1_basErrorHandle.bas"), "theirs");
}

}  // namespace
