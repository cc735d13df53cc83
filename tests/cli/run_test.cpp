/*
 * These tests run quillo's commands inside the test process: each fills options_ with a script of
 * command lines, calls Go or GoConnected, and then reads the exit code and what was written to
 * out_ and err_. Go empties both streams first, but options_ stays as it was, so a test that runs
 * more than once must reset the lines, projects and folders it changed. Unless a test changes it,
 * the project is the sample in the examples folder itself, so a test that saves in place first
 * switches to a copy. Caret positions and expected code depend on the sample's text and shift with
 * every line a script inserts. The last test forks, because the run it watches must die of a
 * signal.
 */
#include "cli/run.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>
#include <utility>

#include "cli/host.h"
#include "platform/com/htmlhelp.h"
#include "platform/com/sqlite_script.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"
#include "platform/win/reset.h"
#include "platform/win/userfolders.h"
#include "tests/cli/run_fixture.h"
#include "tests/support/support.h"
#include "tests/support/vb6_grammar.h"

namespace cli {
namespace {

// Sample.vbp with `line` inserted before its line `before`.
void InsertVbpLine(const fs::path& vbp, const std::string& before, const std::string& line) {
  std::string text = Bytes(vbp);
  // The line goes in before the first place `before` occurs, which is matched as plain text and
  // not only at a line start; text that is not found makes insert throw std::out_of_range.
  // Repeated calls with the same marker keep their order: inserting A and then B before "Startup="
  // gives A, B, Startup.
  text.insert(text.find(before), line + "\r\n");
  WriteBytes(vbp, text);
}

TEST_F(RunTest, PrintModelSaysWhenTheModelIsBuilt) {
  // The same command stands before and after the tick, so one run shows both the notice that there
  // is no model and the model itself. Nothing but the tick lies between the two.
  options_.lines = {"print model", "tick", "print model"};
  GoConnected();
  const std::string out = out_.str();
  size_t notYet = out.find("no model yet: the add-in builds it on the IDE watcher's first tick");
  size_t built = out.find("procedure\tSample\tmodMain\tMain\t");
  // Both searches must be known to have succeeded before the positions are compared.
  // std::string::npos is the largest size_t, so a missing model line would otherwise count as
  // coming after the notice.
  ASSERT_NE(notYet, std::string::npos) << out;
  ASSERT_NE(built, std::string::npos) << out;
  EXPECT_LT(notYet, built);
}

TEST_F(RunTest, PrintCodeShowsOneProcedureOrTheDeclarations) {
  options_.lines = {"print code clsCustomer Name", "print code modText (Declarations)"};
  // Without the add-in nothing is reported while connecting, so the exit code can be required to
  // be kOk and depends on the two print commands alone.
  options_.connect = false;
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  // A property shows each of its procedures; nothing of the code around them.
  EXPECT_NE(out.find("Public Property Get Name() As String\n"), std::string::npos) << out;
  EXPECT_LT(out.find("Public Property Get Name()"),
            out.find("Public Property Let Name(ByVal NewValue As String)\n"));
  EXPECT_EQ(out.find("Property Get CreditLimit"), std::string::npos) << out;
  // The second command's whole output is one line, because the declarations of modText hold just
  // Option Explicit. The end of the last property directly before it shows that nothing is printed
  // between the results of two commands.
  EXPECT_TRUE(out.ends_with("End Property\nOption Explicit\n")) << out;
}

TEST_F(RunTest, KeysTypeIntoTheCodeWindow) {
  options_.lines = {"code modText", "caret 3 1",
                    "keys \"{END}{BACKSPACE}, reports and logs.{DOWN}{DOWN}+{TAB}\"", "keys \"{HOME}{TAB}\"",
                    "print code modText"};
  options_.connect = false;  // the IDE's own code window
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_NE(out_.str().find("' Text helpers shared by the forms, reports and logs.\n\n"
                            "    Public Function PadLeft("),
            std::string::npos)
      << out_.str();
}

TEST_F(RunTest, FailuresNameTheCommandAndSetTheExitCode) {
  struct Case {
    std::vector<std::string> lines;
    int code;
    const char* says;
  } cases[] = {
      {{"print code NoSuchModule"}, kCommandFailed, "no component 'NoSuchModule'"},
      {{"press cmdOK"}, kCommandFailed, "none is open"},
      {{"code modMain", "caret x 1"}, kCommandFailed, "not a number"},
      {{"set \"unclosed"}, kBadCommandLine, "unclosed quote"},
      {{"print designer modMain"}, kCommandFailed, "'modMain' has no form designer"},
      {{"print code modMain Nowhere"}, kCommandFailed, "modMain has no procedure 'Nowhere'"},
      {{"tick 3600001"}, kCommandFailed, "tick 3600001: tick takes 0 to 3600000 milliseconds"},
      {{"answer OK", "print log"}, kCommandFailed, "-e 1: answer OK: no question took this answer"},
      {{"answer Yes"}, kCommandFailed, "-e 1: answer Yes: no question took this answer"},
  };
  // Each case is a run of its own with a fresh script. A line that cannot be split into words,
  // such as one with an unclosed quote, gives kBadCommandLine, while a line that is understood but
  // cannot be carried out gives kCommandFailed. An answer that no question took fails under its
  // own number, -e 1, even when another command follows it.
  for (const auto& c : cases) {
    options_.lines = c.lines;
    EXPECT_EQ(Go(), c.code) << c.lines[0];
    EXPECT_TRUE(Says(err_, c.says)) << err_.str();
  }
  // With no commands left, the exit code can come from opening the project alone, which is a
  // failure of the setup and not of a command.
  options_.lines.clear();
  options_.projects = {(dir_ / "missing.vbp").string()};
  EXPECT_EQ(Go(), kSetupFailed);
  EXPECT_TRUE(Says(err_, "quillo: --project: ")) << err_.str();
  // The message may give the path twice, as typed and again in its Windows spelling in brackets.
  // The second count finds just the bracketed form, a backslash before the name and a bracket
  // after it, so two occurrences less one bracketed leave the single mention that is allowed.
  EXPECT_EQ(Occurrences(err_.str(), "missing.vbp") - Occurrences(err_.str(), "\\missing.vbp)"), 1u)
      << err_.str();
}

// At the prompt a mistake is put right by the next command: the dialog stays open with what was typed.
TEST_F(RunTest, AMistakeInADialogAtThePromptFailsAndLeavesTheDialogOpenWithItsText) {
  // As shell, the script goes on after a failed command: commands 3 to 7 each fail, and 8 and 9
  // must still run against the same open dialog. Go passes the empty input_ as typed text, so the
  // prompt meets the end of input at once when the script is done. The exit code still reports
  // that something failed.
  options_.command = "shell";
  options_.lines = {"click Hel&p &Settings...",
                    "set txtDeveloper \"Zo\xC3\xAB\"",
                    "set txtNoSuch x",
                    "keys \"{a 2147483647}\"",
                    "press",
                    "open other.vbp",
                    "set txtDeveloper(abc) x",
                    "print dialog",
                    "press cmdCancel"};
  EXPECT_EQ(Go(), kCommandFailed);
  // Each message has the same shape: the number of the command, the command as it was written,
  // then the reason. The number counts all commands, so the first mistake is -e 3 after two that
  // worked.
  for (const char* mistake :
       {"-e 3: set txtNoSuch x: The dialog frmSettings has no control txtNoSuch",
        "-e 4: keys \"{a 2147483647}\": Invalid SendKeys text", "-e 5: press: usage: press CONTROL",
        "-e 6: open other.vbp: it cannot run while dialog \"Settings\" is open",
        "-e 7: set txtDeveloper(abc) x: The dialog frmSettings has no control txtDeveloper(abc)"})
    EXPECT_TRUE(Says(err_, mistake)) << mistake << "\n" << err_.str();
  // The mistakes are the script's: the dialog kept what was typed, and the add-in logged nothing of them.
  EXPECT_TRUE(Says(out_, "TextBox txtDeveloper = \"Zo\xC3\xAB\"")) << out_.str();
  // The last command of the script got through to the dialog, so the five mistakes before it
  // neither closed the dialog nor stopped the script.
  EXPECT_TRUE(Says(out_, "click cmdCancel"));
  EXPECT_FALSE(Says(err_, "FormOpen"));
}

// A settings file the disk refuses (a read-only add-in folder): the dialog says so once, naming the file,
// and stays open with what was typed; nothing else is said of it.
TEST_F(RunTest, ASettingsSaveTheDiskRefusesIsSaidOnceAndTheDialogStaysOpen) {
  // The bytes are taken before the run so that the last check can show that the refused save left
  // the file exactly as it was, with no part of it written.
  const std::string userIni = Bytes(dir_ / "addin" / "qlousr.ini");
  // The fault makes the profile write fail for the file named here, so the test needs no real
  // read-only folder, which root could write to anyway. It is set for the whole process and not
  // for this run alone.
  vb::InjectFault("win.WritePrivateProfileSectionA", vb::errPermissionDenied, "qlousr.ini");
  // An answer may stand after the command that raises its question: answer OK follows press cmdOK
  // and still takes the message box. The two commands after it show that the settings dialog is
  // still there to be printed and cancelled.
  options_.lines = {
      "click Hel&p &Settings...", "set txtDeveloper Zoe", "press cmdOK", "answer OK", "print dialog",
      "press cmdCancel"};
  EXPECT_EQ(Go(), kOk) << err_.str();
  // Cleared straight after the run, before any check, so that the fault cannot reach later tests.
  // An ASSERT placed above this line could return early and leave it set.
  vb::ClearFaults();
  EXPECT_EQ(Occurrences(out_.str(), "message box \"The settings could not be saved in "), 1u) << out_.str();
  // Both streams are counted together: the one mention allowed is the one in the message box, so a
  // second report on standard error would raise the count to 2.
  EXPECT_EQ(Occurrences(out_.str() + err_.str(), "qlousr.ini"), 1u) << out_.str() << err_.str();
  EXPECT_TRUE(Says(out_, "TextBox txtDeveloper = \"Zoe\"")) << out_.str();
  EXPECT_FALSE(Says(err_, "the add-in reported")) << err_.str();
  EXPECT_FALSE(Says(err_, "quillo: -e")) << err_.str();  // no command of the script failed
  EXPECT_EQ(Bytes(dir_ / "addin" / "qlousr.ini"), userIni);
}

TEST_F(RunTest, EveryReportOfTheAddinsErrorLogIsShownAsItHappensAndFailsTheRun) {
  // The form file breaks off after a bare Begin, with neither a class nor an End, so the import
  // has something to report.
  std::ofstream(dir_ / "broken.frm", std::ios::binary) << "VERSION 5.00\r\nBegin\r\n";
  // Here the answer stands before its command: the path is what the import's file question
  // receives when the click asks it.
  options_.lines = {"answer " + (dir_ / "broken.frm").string(), "click &Quillo \"I&mport File...\"",
                    "print code modMain"};
  // The commands themselves all work, and the run goes on to print modMain. It is the add-in's own
  // report that turns the exit code into kCommandFailed.
  EXPECT_EQ(Go(), kCommandFailed);
  EXPECT_TRUE(Says(err_, "quillo: the add-in reported error 321 in basCommands.ImportFile: ")) << err_.str();
  EXPECT_TRUE(Says(out_, "Option Explicit")) << "the run goes on after a report";
}

TEST_F(RunTest, AQuestionAskedWhileConnectingSaysHowToAnswerIt) {
  // The fixture's settings are complete, so that connecting asks nothing; overwriting the user's
  // file makes the add-in ask for personal data. The script is empty, so no answer is there and
  // the connection fails. The message must therefore name the question, say when it came up and
  // show the -e text that would answer it.
  std::ofstream(dir_ / "addin" / "qlousr.ini", std::ios::binary) << "garbage\r\n";
  EXPECT_EQ(Go(), kCommandFailed);
  EXPECT_TRUE(Says(err_,
                   "connecting the add-in: connect: the script has no answer for message box "
                   "\"Please enter your personal data\""))
      << err_.str();
  EXPECT_TRUE(Says(err_, "while it connected")) << err_.str();
  EXPECT_TRUE(Says(err_, "-e \"answer OK\"")) << err_.str();
}

TEST_F(RunTest, FolderNamesWindows1252CannotSpellWorkEverywhereAndAFileNameItCannotIsRefusedByName) {
  // "café" and "Проект"
  for (const std::string name : {"caf\xC3\xA9", "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82"}) {
    // Everything the run touches lies below a folder of that name: the add-in, the project it
    // starts with, the project the script opens, and both places that copies go to. The first name
    // has a Windows-1252 spelling and the second has none, and both must work alike.
    fs::create_directories(dir_ / name);
    tests::CopyShippedAddin((dir_ / name / "addin").string());
    options_.addinFolder = (dir_ / name / "addin").string();
    options_.projects = {CopySample(dir_ / name / "one").string()};
    // Two projects are open by the time saveas runs, and each is written to a folder of its own
    // below the target, called after the folder it came from: saved/one and saved/two. The copy
    // made through outFolder is laid out in the same way.
    options_.lines = {"open \"" + CopySample(dir_ / name / "two").string() + "\"", "print projects",
                      "saveas \"" + (dir_ / name / "saved").string() + "\""};
    options_.outFolder = (dir_ / name / "out").string();
    GoConnected();
    EXPECT_FALSE(Says(err_, "--out")) << name << "\n" << err_.str();
    EXPECT_TRUE(Says(out_, "connected the add-in")) << name;
    EXPECT_TRUE(Says(out_, (dir_ / name / "two" / "modMain.bas").string())) << out_.str();
    for (const char* copy : {"saved/one/Sample.vbp", "saved/two/modMain.bas", "out/one/Sample.vbp"})
      EXPECT_TRUE(fs::exists(dir_ / name / copy)) << name << " " << copy;
    // The copy is compared byte for byte with its source, so a change of line ends or of encoding
    // on the way would show.
    EXPECT_EQ(Bytes(dir_ / name / "out" / "two" / "modText.bas"), Bytes(dir_ / name / "two" / "modText.bas"));
  }
  // A project file whose own name has no Windows-1252 spelling is refused, named as typed.
  const fs::path cyrillic = dir_ / "\xD0\x96.vbp";  // Ж.vbp
  // Just the .vbp is copied, not the modules beside it. The message expected below must therefore
  // come from the file's name and not from a member that cannot be found.
  fs::copy_file(CopySample(dir_ / "plain"), cyrillic);
  options_.projects = {cyrillic.string()};
  // The script and the output folder of the loop's last pass would otherwise still be in options_
  // and take part in this run.
  options_.lines.clear();
  options_.outFolder.clear();
  EXPECT_EQ(Go(), kSetupFailed);
  EXPECT_TRUE(Says(err_, "--project: open " + cyrillic.string() + ": The file name has characters"))
      << err_.str();
}

TEST_F(RunTest, TheTranscriptReadsForwardsAndSaysWhatACommandAddedOrThatItChangedNothing) {
  // Line numbers on a procedure's header line: nothing there takes one. The Procedure Builder's
  // default error handler brings its module into the project.
  options_.lines = {"code modMain",
                    "caret 47 1",
                    "tick",
                    "click \"&Quillo\" \"&Error\" \"&Line Numbers\" \"&Add\"",
                    "caret 65 5",
                    "tick",
                    "click \"&Quillo\" \"Add P&rocedure...\"",
                    "set txtName CustomerLimit",
                    "print dialog",
                    "press cmdOK"};
  GoConnected();
  const std::string out = out_.str();
  // The note must come directly after the line that tells of the click, so that it can be read as
  // the result of that click and no other.
  EXPECT_NE(out.find("clicked \"&Quillo\" \"&Error\" \"&Line Numbers\" \"&Add\"\nnothing changed\n"),
            std::string::npos)
      << out;
  size_t clicked = out.find("clicked \"&Quillo\" \"Add P&rocedure...\"\n");
  size_t set = out.find("  dialog \"Procedure Builder\": set txtName \"CustomerLimit\"\n");
  size_t dump = out.find("\"Procedure Builder\" (frmProcedure)\n");
  size_t added = out.find("added basErrorHandle to the project Sample: saving writes it to " +
                          (fs::path(ExamplesFolder()) / "sample" / "basErrorHandle.bas").string() + " (Z:");
  // Only the first and the last position are checked against npos. The comparisons form a chain,
  // clicked < set < dump < added, and since added is not npos, the two positions in the middle
  // cannot be npos either.
  ASSERT_NE(clicked, std::string::npos) << out;
  EXPECT_LT(clicked, set);
  EXPECT_LT(set, dump);
  EXPECT_LT(dump, added);
  EXPECT_NE(added, std::string::npos) << out;
  // The search starts at the second click, because the first one has rightly printed this note. A
  // command that adds a procedure and a module must not print it too.
  EXPECT_EQ(out.find("nothing changed", clicked), std::string::npos);
}

TEST_F(RunTest, PrintDesignerShowsEachControlUnderItsContainer) {
  options_.lines = {"print designer frmMain"};
  options_.connect = false;  // the IDE's own designer: a connection's reports would fail the run
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_NE(out_.str().find("[Form] frmMain caption=\"Sample Orders\" width="), std::string::npos)
      << out_.str();
  // Two spaces stand for one level: the frame, a child of the form, has two, and the option button
  // inside the frame has four and follows its container directly. The button's left=240 is counted
  // from the frame's edge and not from the form's, where the frame itself starts at 3360.
  EXPECT_NE(
      out_.str().find("\n  [Frame] fraState left=3360 top=120 width=2655 height=1455 caption=\"&State\" "
                      "tabindex=6\n    [OptionButton] optState(0) left=240 top=360 width=2175 height=255 "
                      "caption=\"&New\" tabindex=7\n"),
      std::string::npos)
      << out_.str();
}

TEST_F(RunTest, TheModelListsTheMembersOfTheLibrariesFound) {
  options_.lines = {"tick", "print model"};
  GoConnected();
  // The sample's stdole reference is found through its description, and VBA's members are listed.
  EXPECT_NE(out_.str().find("reference\tstdole\t"), std::string::npos) << out_.str();
  // The expected text stops inside the parameter list, after Function(Prompt, so that the test
  // fixes that MsgBox is listed with its parameters but not how the rest of them are written.
  EXPECT_NE(out_.str().find("library-procedure\tVBA\tInteraction\tMsgBox\tFunction(Prompt"),
            std::string::npos);
}

TEST_F(RunTest, TheBuildersDeclareAVariableAndAConstantFromTheMenu) {
  options_.lines = {"code modMain",
                    "tick",
                    "caret 65 5",
                    "click \"&Quillo\" \"&Variable\" \"&Add Variable...\"",
                    "set cboDataType Long",
                    "set txtName lngTries",
                    "set txtDescription \"attempts so far\"",
                    "press cmdOK",
                    "code modMain",
                    "caret 66 5",
                    "click \"&Quillo\" \"&Constant\" \"&Add Constant...\"",
                    "set cboAccessibility Private",
                    "set cboDataType Long",
                    "set txtName MAX_TRIES",
                    "set txtValue 3",
                    "press cmdOK",
                    "print code modMain"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  // The constant was asked for with the caret inside CurrentUser, yet it belongs to the module: it
  // goes below the last module-level declaration, before the blank line and the first procedure.
  EXPECT_NE(
      out.find("Dim mlngOrderCount As Long, mblnDirty As Boolean\nPrivate Const MAX_TRIES As Long = 3\n\n"
               "Public Sub Main()\n"),
      std::string::npos)
      << out;
  // The variable stays in the procedure that held the caret. It goes after the last Dim there,
  // with the description turned into a comment at the end of its line.
  EXPECT_NE(
      out.find(
          "Public Function CurrentUser() As String\n    Dim strBuffer As String\n    Dim lngSize As Long\n"
          "    Dim lngTries As Long    'attempts so far\n\n    strBuffer = String$(255, vbNullChar)\n"),
      std::string::npos)
      << out;
}

TEST_F(RunTest, TheProcedureBuilderWritesAFunctionWithTwoArguments) {
  // Both dialogs have a txtName and a cboDataType, and a command reaches the dialog that is open
  // on top. After cmdNewArg the names therefore mean the argument's controls. cmdOKAndNew keeps
  // CustomerID and leaves the dialog open for Factor; the first cmdOK then closes the argument
  // dialog, and the second closes the builder and writes the code.
  options_.lines = {"code modMain",
                    "tick",
                    "caret 65 5",
                    "click \"&Quillo\" \"Add P&rocedure...\"",
                    "set txtName CustomerLimit",
                    "set cboAccessibility Public",
                    "set cboReturnValueType Currency",
                    "set chkAddHeader 0",
                    "set chkAddProcedureConstant 0",
                    "set cboAddErrorHandler \"\"",
                    "press cmdNewArg",
                    "set cboDataType Long",
                    "set txtName CustomerID",
                    "press optByVal(0)",
                    "press cmdOKAndNew",
                    "set cboDataType Double",
                    "set txtName Factor",
                    "set chkOptional 1",
                    "set cboDefaultValue 1",
                    "press optByVal(0)",
                    "press cmdOK",
                    "press cmdOK",
                    "print code modMain",
                    "print clipboard"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  // The second argument lines up under the first. "Public Function CustomerLimit(" is 30
  // characters long, so the continued line starts with 30 spaces. The function goes in directly
  // below the declarations, before Main, although the caret was in a later procedure.
  const size_t written = out.find(
      "Dim mlngOrderCount As Long, mblnDirty As Boolean\n"
      "\n"
      "Public Function CustomerLimit(ByVal CustomerID As Long, _\n"
      "                              Optional ByVal Factor As Double = 1) As Currency\n"
      "\n"
      "End Function\n"
      "\n"
      "Public Sub Main()\n");
  ASSERT_NE(written, std::string::npos) << out;
  EXPECT_TRUE(out.ends_with("\nCustomerLimit\n")) << out;  // print clipboard
  // The sample names its module constant as the settings do: the builder adds no second one.
  const size_t constant = out.find("Const cstrModule As String = \"modMain\"");
  // The second search starts one character after the first find, so together the two checks
  // require the constant to occur exactly once.
  ASSERT_NE(constant, std::string::npos) << out;
  EXPECT_EQ(out.find("Const cstrModule", constant + 1), std::string::npos) << out;
}

TEST_F(RunTest, TheStatementCommandsWriteAnIfBlockAndALoopInsideIt) {
  options_.lines = {"code modMain",
                    "caret 66 5",
                    "tick",
                    "click \"&Quillo\" \"&If\" \"&Then\"",
                    "print caret",
                    "keys \"{DOWN}{END}\"",
                    "click \"&Quillo\" \"&For/While\" \"&Next\"",
                    "print code modMain",
                    "print caret"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  // The caret waits where the condition is to be typed: four spaces and "If " take up seven
  // columns, which makes column 8.
  EXPECT_NE(out.find("caret at line 67, column 8 of modMain\n  |     If  Then\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    lngSize = Len(strBuffer)\n"
                     "    If  Then\n"
                     "        For  To\n"
                     "            \n"
                     "        Next\n"
                     "    End If\n"
                     "    If GetUserNameA(strBuffer, lngSize) <> 0 Then\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with("\ncaret at line 68, column 13 of modMain\n  |         For  To\n")) << out;
}

TEST_F(RunTest, TheStatementDialogsWriteAConstantAnEnumWithAMemberAndASelectCase) {
  options_.lines = {"code modMain",
                    "tick",
                    "caret 12 1",
                    "click \"&Quillo\" \"&Constant\" \"&Long...\"",
                    "set txtName MIN_ORDERS",
                    "set txtValue 1",
                    "press cmdOK",
                    "caret 25 1",
                    "click \"&Quillo\" \"&Constant\" \"New &Enum...\"",
                    "set txtPrefix sz",
                    "set txtName Size",
                    "set txtItems Small",
                    "press cmdOk",
                    "caret 27 5",
                    "click \"&Quillo\" \"&Constant\" \"Add Constant to En&um...\"",
                    "set txtName szLarge",
                    "press cmdOk",
                    "caret 71 5",
                    "tick",
                    "click \"&Quillo\" \"&Select\" \"Ca&se...\"",
                    "set lstList lngSize",
                    "press cmdOK",
                    "answer 1",
                    "answer \"\"",
                    "print code modMain",
                    "print caret"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  EXPECT_NE(out.find("Global Const DEFAULT_DISCOUNT = 0.05\nPublic Const MIN_ORDERS As Long = 1\nPublic Enum "
                     "OrderState\n"),
            std::string::npos)
      << out;
  // The prefix is put before the enum's name and before the member given with it, so sz with Size
  // and Small gives szSize and szSmall. The member added later is typed with its full name,
  // szLarge, and goes after the last one.
  EXPECT_NE(
      out.find("End Enum\n\nEnum szSize\n    szSmall\n    szLarge\nEnd Enum\n\nPublic Type OrderLine\n"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find("    lngSize = Len(strBuffer)\n"
                     "    Select Case lngSize\n"
                     "    Case 1\n"
                     "        \n"
                     "    End Select\n"
                     "    If GetUserNameA"),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with("\ncaret at line 74, column 9 of modMain\n  |         \n")) << out;
}

// Bad input is refused with the exit code, a message naming the file once, and every file on disk as
// it was, though the run was told to save.
TEST_F(RunTest, BadProjectsAreRefusedAndNothingIsWritten) {
  const std::string module = "Attribute VB_Name = \"modText\"\r\nOption Explicit\r\n";
  // The name is written into the file as it is given, quotes included, so that a case can leave
  // the closing quote out. The inner lambda keeps its own copy, because the parameter is gone by
  // the time the case runs.
  auto named = [](std::string name) {
    return [name](const fs::path& folder) {
      WriteBytes(folder / "modText.bas", "Attribute VB_Name = " + name + "\r\nOption Explicit\r\n");
    };
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    // Lines may hold the words VBP and FOLDER, which the loop replaces with the paths of the case,
    // since those are not known when this table is built.
    std::vector<std::string> lines;
    int code;
    std::string says;
    const char* namedOnce;  // a file the message names exactly once
  } cases[] = {
      {"a name with a semicolon",
       named("\"a;b\""),
       {},
       kSetupFailed,
       "modText.bas(1): \"a;b\" is not a legal module name: contains ';'",
       "modText.bas"},
      {"a name with a blank",
       named("\"my module\""),
       {},
       kSetupFailed,
       "\"my module\" is not a legal module name: contains ' '",
       "modText.bas"},
      {"a name with a quote",
       named("\"x\"y\""),
       {},
       kSetupFailed,
       "\"x\"y\" is not a legal module name: contains '\"'",
       "modText.bas"},
      {"a name starting with a digit",
       named("\"1abc\""),
       {},
       kSetupFailed,
       "\"1abc\" is not a legal module name: not starting with a letter",
       "modText.bas"},
      {"a name of 300 characters",
       named("\"" + std::string(300, 'a') + "\""),
       {},
       kSetupFailed,
       "is not a legal module name: longer than 255 characters",
       "modText.bas"},
      {"an unterminated quote",
       named("\"modText"),
       {},
       kSetupFailed,
       "modText.bas(1): Attribute VB_Name has an unterminated quote",
       "modText.bas"},
      {"a project name with a semicolon",
       [](const fs::path& folder) {
         std::string vbp = Bytes(folder / "Sample.vbp");
         // 13 is the length of Name="Sample", five characters for Name= and eight for the quoted
         // name, so exactly that text is exchanged and the rest of the line stays. The 13 in the
         // expected message is something else: the number of the line in the file.
         WriteBytes(folder / "Sample.vbp", vbp.replace(vbp.find("Name=\"Sample\""), 13, "Name=\"a;b\""));
       },
       {},
       kSetupFailed,
       "/case7/Sample.vbp(13): \"a;b\" is not a legal project name: contains ';' (Z:\\",
       "Sample.vbp"},
      {"a project name with a quote of its own",
       [](const fs::path& folder) {
         std::string vbp = Bytes(folder / "Sample.vbp");
         // The replacement leaves out the closing quote, so the value ends with the line and keeps
         // its opening quote as part of the name, which is how the message shows it.
         WriteBytes(folder / "Sample.vbp", vbp.replace(vbp.find("Name=\"Sample\""), 13, "Name=\"Sample"));
       },
       {},
       kSetupFailed,
       "Sample.vbp(13): \"Sample is not a legal project name",
       "Sample.vbp"},
      // A terminal shows the control characters a file holds; it obeys none.
      {"a name holding an escape sequence",
       named("\"a\x1B[2Jb\""),
       {},
       kSetupFailed,
       "modText.bas(1): \"a\\x1B[2Jb\" is not a legal module name",
       "modText.bas"},
      {"a name holding a C1 control",
       named("\"a\x9D"
             "0;x\x07\""),
       {},
       kSetupFailed,
       "modText.bas(1): \"a\\x9D0;x\\x07\" is not a legal module name",
       "modText.bas"},
      {"a project name holding a terminal title",
       [](const fs::path& folder) {
         std::string vbp = Bytes(folder / "Sample.vbp");
         WriteBytes(folder / "Sample.vbp",
                    vbp.replace(vbp.find("Name=\"Sample\""), 13, "Name=\"\x1B]0;owned\x07\""));
       },
       {},
       kSetupFailed,
       "Sample.vbp(13): \"\\x1B]0;owned\\x07\" is not a legal project name",
       "Sample.vbp"},
      {"UTF-8 with a byte-order mark",
       [&](const fs::path& folder) { WriteBytes(folder / "modText.bas", "\xEF\xBB\xBF" + module); },
       {},
       kSetupFailed,
       "modText.bas(1): the file is UTF-8 text (it starts with a byte-order mark); VB6 files are ANSI text",
       "modText.bas"},
      {"UTF-16",
       [](const fs::path& folder) {
         std::string wide = "\xFF\xFE";
         // Each character is followed by a zero byte, which makes little-endian UTF-16 after the
         // FF FE mark: the ten characters become 20 bytes and the file 22. The zero is added as a
         // char, because a string literal would end at it.
         for (char c : std::string("Type=Exe\r\n")) wide += std::string(1, c) + '\0';
         WriteBytes(folder / "Sample.vbp", wide);
       },
       {},
       kSetupFailed,
       "Sample.vbp(1): the file is UTF-16 text",
       "Sample.vbp"},
      {"a FIFO",
       [](const fs::path& folder) {
         // The module has to go first, since mkfifo refuses a path that exists. Opening a FIFO to
         // read normally waits for a writer, and there is none here, so a run that did not look at
         // the kind of file first would hang instead of failing.
         fs::remove(folder / "modText.bas");
         ASSERT_EQ(mkfifo((folder / "modText.bas").c_str(), 0600), 0);
       },
       {},
       kSetupFailed,
       "modText.bas: Path/File access error (not a regular file)",
       "modText.bas"},
      {"a device",
       [](const fs::path& folder) {
         fs::remove(folder / "modText.bas");
         // /dev/zero never comes to an end, so the kind of file must be judged by what the link
         // leads to, and before anything is read. FilesIn uses lstat and therefore leaves the link
         // out of both lists of files.
         fs::create_symlink("/dev/zero", folder / "modText.bas");
       },
       {},
       kSetupFailed,
       "modText.bas: Path/File access error (not a regular file)",
       "modText.bas"},
      {"standard input",
       [](const fs::path& folder) {
         // Z: stands for the root of the file system, so this member is /dev/stdin. A project must
         // not be able to read its module from what the person types.
         InsertVbpLine(folder / "Sample.vbp", "Class=", "Module=modIn; Z:\\dev\\stdin");
       },
       {},
       kSetupFailed,
       "Z:\\dev\\stdin: Path/File access error (not a regular file)",
       "stdin"},
      {"a module of 65 MB",
       [](const fs::path& folder) { fs::resize_file(folder / "modText.bas", 65 << 20); },
       {},
       kSetupFailed,
       "modText.bas: Path/File access error (68157440 bytes, more than 67108864)",
       "modText.bas"},
      {"a project opened twice",
       [](const fs::path&) {},
       {"open VBP"},
       kCommandFailed,
       "Sample.vbp: the project is open already",
       nullptr},
      {"a project opened twice, through a linked folder",
       [](const fs::path& folder) { fs::create_directory_symlink(folder, folder.string() + "-link"); },
       {"open FOLDER-link/Sample.vbp"},
       kCommandFailed,
       "-link/Sample.vbp: the project is open already",
       nullptr},
      {"a script that stops at a failed command",
       [](const fs::path&) {},
       {"tick", "print code NoSuchModule"},
       kCommandFailed,
       "nothing saved: the script stopped at a failed command",
       nullptr},
      {"an add-in that reported an error, the script going on",
       [](const fs::path& folder) { WriteBytes(folder / "broken.frm", "VERSION 5.00\r\nBegin\r\n"); },
       {"answer FOLDER/broken.frm", "click &Quillo \"I&mport File...\"", "print code modMain"},
       kCommandFailed,
       "nothing saved: the add-in reported an error",
       nullptr},
  };
  // Every file of the test's folder but the settings the add-in writes as it connects, which no save
  // writes.
  auto files = [&] {
    // FilesIn gives the inode as well as the bytes, so even a file that is replaced by an
    // identical one counts as changed.
    auto all = FilesIn(dir_);
    all.erase((dir_ / "config" / "registry.reg").string());
    return all;
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder's number is the place of the case in the table. The project name with a semicolon
    // is the seventh, and its message is expected to hold /case7/, so a case put in before it
    // changes that text.
    fs::path folder = dir_ / ("case" + std::to_string(++n));
    fs::path vbp = CopySample(folder);
    c.make(folder);
    // The list is taken after make has spoilt the copy, so what the test itself changed does not
    // count against the run. The large module is recorded by its size and not its bytes: 65 << 20
    // is 68157440, one megabyte over the limit of 67108864, which is 64 << 20.
    auto before = files();
    options_.projects = {vbp.string()};
    options_.lines = c.lines;
    // The lines changed here are those of options_, a copy, and the table keeps its placeholders.
    // Upper and lower case must be told apart: "open FOLDER-link/Sample.vbp" holds a vbp in small
    // letters that has to stay.
    for (auto& line : options_.lines)
      line = vb::Replace(vb::Replace(line, "VBP", vbp.string()), "FOLDER", folder.string());
    // Saving is asked for in every case, so files that stay as they were show that the save was
    // held back and not merely that none was wanted.
    options_.save = true;
    err_.str("");
    EXPECT_EQ(Go(), c.code);
    const std::string err = err_.str();
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    // Both streams are searched for the raw escape and bell bytes. The cases that put them into a
    // name expect them spelt out as \x1B and \x07, which are plain characters and do not match
    // here.
    EXPECT_EQ((out_.str() + err).find_first_of("\x1B\x07"), std::string::npos);
    // Named once; a refusal shown by the path that opens here adds the Windows spelling in brackets.
    if (c.namedOnce) {
      EXPECT_EQ(Occurrences(err, c.namedOnce) - Occurrences(err, "\\" + std::string(c.namedOnce) + ")"), 1u)
          << err;
    }
    EXPECT_EQ(files(), before);
  }
}

// Small faults of the run: each fails saying why, naming the file, and writes nothing anywhere.
TEST_F(RunTest, SmallFaultsFailSayingWhyAndWriteNothing) {
  fs::path vbp = CopySample(dir_ / "sample");
  fs::create_directory(dir_ / "scripts");
  // Each make changes options_ in its own way, so every pass begins with this copy and no case
  // sees the projects, script or save flag of the one before.
  const Options base = options_;
  rlimit unlimited{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  struct Case {
    const char* what;
    std::function<void()> make;
    int code;
    std::string says;
  } cases[] = {
      {"save with no project open", [&] { options_.projects.clear(), options_.lines = {"save"}; },
       kCommandFailed, "-e 1: save: no project is open: nothing to save"},
      {"saveas with no project open",
       [&] { options_.projects.clear(), options_.lines = {"saveas " + (dir_ / "out").string()}; },
       kCommandFailed, "saveas " + (dir_ / "out").string() + ": no project is open: nothing to save"},
      {"a script that is a folder", [&] { options_.script = (dir_ / "scripts").string(); }, kBadCommandLine,
       "quillo: script " + (dir_ / "scripts").string() + ": Path/File access error"},
      {"a script that never ends", [&] { options_.script = "/dev/zero"; }, kBadCommandLine,
       "quillo: script /dev/zero: Path/File access error (not a regular file)"},
      {"a save past the file-size limit",
       [&] {
         options_.projects = {vbp.string()};
         options_.lines = {"code modText", "keys \"' a change\""};
         options_.save = true;
         rlimit small = unlimited;
         // The soft limit alone is lowered. The hard one stays as it was, and this is what allows
         // the process to raise the soft limit again without special rights.
         small.rlim_cur = 200;  // modText is longer
         // Writing past the limit also raises SIGXFSZ, which ends a process by default. The
         // expected message can appear only if that signal is not left to its default action, for
         // then the write returns the error "File too large".
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
       },
       kSetupFailed, "modText.bas: File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    options_ = base;
    options_.connect = false;  // nothing of the add-in's own is written either
    c.make();
    auto before = FilesIn(dir_);
    const int code = Go();
    // The limit holds for the whole process, so it is put back at once, before the checks: a test
    // log that goes to a file could otherwise run into it too.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    EXPECT_EQ(code, c.code);
    EXPECT_TRUE(Says(err_, c.says)) << err_.str();
    EXPECT_EQ(FilesIn(dir_), before);
  }
}

// The settings folder is checked with the add-in folder: one that cannot be used stops the start,
// named; a damaged registry file in it is said once and the start goes on with the defaults.
TEST_F(RunTest, AnUnusableSettingsFolderStopsTheStartAndADamagedRegistryIsSaidOnce) {
  // The value that is neither quoted nor dword: nor hex: is on the fourth line, after the header,
  // a blank line and the key, which is the line that the message must name.
  const std::string damaged = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"a\"=bogus\r\n";
  // A plain file stands where a parent folder is needed, so no folder can be made below it,
  // whatever rights the test runs with.
  WriteBytes(dir_ / "in the way", "a file");
  fs::create_directories(dir_ / "config");
  fs::create_directories(dir_ / "folder in the way" / "registry.reg");
  struct Case {
    const char* what;
    std::string config;  // the settings folder
    int code;
    std::string says;
  } cases[] = {
      {"a file where its folder must go", (dir_ / "in the way" / "quillo").string(), kSetupFailed,
       "quillo: the settings folder " + (dir_ / "in the way" / "quillo").string() + ": Path not found"},
      {"a folder no one can make", "/proc/quillo-nowhere/quillo", kSetupFailed,
       "quillo: the settings folder /proc/quillo-nowhere/quillo: Path not found"},
      {"a folder where the registry file must be", (dir_ / "folder in the way").string(), kSetupFailed,
       "quillo: The registry file " + (dir_ / "folder in the way" / "registry.reg").string() +
           ": Path/File access error\n"},
      {"a damaged registry file", (dir_ / "config").string(), kOk,
       "quillo: The registry file " + (dir_ / "config" / "registry.reg").string() +
           " is malformed at line 4: a value must be a quoted text, dword: or hex:; the settings start from "
           "their defaults"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The folders are kept for the whole process and SetUp sets them once, so each case resets
    // them and then gives both again, with its own settings folder in place of the usual one.
    win::Reset();
    win::SetConfigFolder(c.config);
    win::SetTempFolder((dir_ / "temp").string());
    // The damaged file is put back and its renamed copy removed before the list is taken, so every
    // case starts from the same folder. In the cases that do not use this folder, the file must
    // come through untouched.
    WriteBytes(dir_ / "config" / "registry.reg", damaged);
    fs::remove(dir_ / "config" / "registry.reg.damaged");
    auto before = FilesIn(dir_);
    options_.lines = {"tick"};
    EXPECT_EQ(Go(), c.code);
    EXPECT_EQ(Occurrences(err_.str(), c.says), 1u) << err_.str();
    EXPECT_FALSE(Says(err_, "the add-in reported")) << err_.str();
    auto after = FilesIn(dir_);
    if (c.code == kOk) {
      // Disconnecting saved the toolbar's place: only then was the file written, the damaged one kept.
      EXPECT_EQ(Bytes(dir_ / "config" / "registry.reg.damaged"), damaged);
      EXPECT_NE(Bytes(dir_ / "config" / "registry.reg").find("ToolbarPos"), std::string::npos);
      // In the one case that starts, both files are expected to change and have just been checked,
      // so they are taken out of both lists. Erasing a name that is not in a list does nothing,
      // which matters for the damaged copy, as it was not there before.
      for (const auto& name : {"registry.reg", "registry.reg.damaged"})
        after.erase((dir_ / "config" / name).string()), before.erase((dir_ / "config" / name).string());
    }
    EXPECT_EQ(after, before);
  }
}

// Text that Windows-1252 cannot spell is typed with "?" in its place, said once, naming the file it goes
// into and where it came from.
TEST_F(RunTest, TextWindows1252CannotSpellIsSaidOnce) {
  options_.connect = false;
  options_.lines = {"code modText", "keys \"' \xE6\x97\xA5\xE6\x9C\xAC\"", "keys \" \xD0\x96\"",
                    "print code modText"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_EQ(
      Occurrences(out_.str(), "note: " + (fs::path(ExamplesFolder()) / "sample" / "modText.bas").string() +
                                  ": the text typed at -e 2: Windows-1252 cannot spell some of it; \"?\" "
                                  "stands for each character it lacks\n"),
      1u)
      << out_.str();
  // This counts the note whatever file or command it names. Together with the check above it shows
  // that -e 3 adds no second one, though its text could not be spelt either.
  EXPECT_EQ(Occurrences(out_.str(), "Windows-1252 cannot spell"), 1u);
  EXPECT_TRUE(Says(out_, "' ?? ?")) << out_.str();
}

// A line break in a name quillo prints is shown as any control character is, so that the name cannot
// forge a line of quillo's own: the fragment library's report names a file called so.
TEST_F(RunTest, ALineBreakInANameCannotForgeALine) {
  // A Linux file name may hold a line break. Printed as it is, the part after the break would
  // stand at the start of a line and read like a message from quillo.
  WriteBytes(dir_ / "addin" / "quillo" / "Fragments" / "Loops" / "two\nquillo: forged.bas", "x = 1\r\n");
  options_.lines = {"code modMain", "click \"&Quillo\" \"Insert Fragme&nt...\"", "close"};
  // The exit code is left unchecked, for the test is about how the report is spelt and not about
  // whether the run counts as failed.
  Go();
  // The break must appear as the four characters \x0A, so the name stays on one line.
  EXPECT_TRUE(Says(err_, "Loops\\two\\x0Aquillo: forged.bas")) << err_.str();
  EXPECT_FALSE(Says(err_, "\nquillo: forged")) << err_.str();
}

// A symbolic link that leads back to itself is named with the reason, wherever quillo meets one.
TEST_F(RunTest, ALinkLoopIsNamedWithItsReason) {
  const fs::path vbp = CopySample(dir_ / "sample");
  // Each link has its own name as its target. The name is looked up in the link's own folder, so
  // it leads straight back to the link, and the system gives up with ELOOP.
  for (const char* loop : {"loop.vbp", "loop-folder", "loop.txt"}) fs::create_symlink(loop, dir_ / loop);
  const Options base = options_;
  struct Case {
    const char* what;
    std::function<void()> make;
    int code;
    std::string says;
  } cases[] = {
      {"a project", [&] { options_.projects = {(dir_ / "loop.vbp").string()}; }, kSetupFailed,
       "quillo: --project: " + (dir_ / "loop.vbp").string() + ": Too many levels of symbolic links"},
      {"an add-in folder", [&] { options_.addinFolder = (dir_ / "loop-folder").string(); }, kSetupFailed,
       "quillo: the add-in folder " + (dir_ / "loop-folder").string() +
           ": Too many levels of symbolic links"},
      {"a script", [&] { options_.script = (dir_ / "loop.txt").string(); }, kBadCommandLine,
       "quillo: script " + (dir_ / "loop.txt").string() + ": Too many levels of symbolic links"},
      {"a folder to copy to",
       [&] {
         // The copy needs a project that opens without trouble, so that the output folder is the
         // one thing left to fail.
         options_.projects = {vbp.string()};
         options_.outFolder = (dir_ / "loop-folder").string();
       },
       kSetupFailed, (dir_ / "loop-folder").string() + ": Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    options_ = base;
    options_.connect = false;
    c.make();
    auto before = FilesIn(dir_);
    EXPECT_EQ(Go(), c.code);
    EXPECT_EQ(Occurrences(err_.str(), c.says), 1u) << err_.str();
    // These are the texts of a failure that nobody has put a name to, and the loop must not be
    // reported as one of them.
    EXPECT_FALSE(Says(err_, "Internal error") || Says(err_, "Device I/O error")) << err_.str();
    EXPECT_EQ(FilesIn(dir_), before);
  }
}

// A project whose members are not all on disk, or not all readable: the person may load the rest
// (one answer for every question), told why each is left out, and those members keep their lines; or
// stop, told which file it is. A name as long as the IDE itself writes is no reason.
TEST_F(RunTest, AProjectWithMissingOrBadMembersOpensWhenThePersonSaysSo) {
  fs::path vbp = CopySample(dir_ / "sample");
  // Five members are added to the sample, and four of them cannot be loaded: a form and a designer
  // that are not on disk, a module with an illegal name, and a form nested too deeply. The fifth,
  // frmLong, must load without a question.
  InsertVbpLine(vbp, "Module=modMain", "Form=frmGone.frm");
  InsertVbpLine(vbp, "Startup=", "Designer=Designers\\dsrGone.dsr");
  InsertVbpLine(vbp, "Startup=", "Module=modBad; modBad.bas");
  WriteBytes(dir_ / "sample" / "modBad.bas", "Attribute VB_Name = \"a;b\"\r\n");
  InsertVbpLine(vbp, "Startup=", "Form=frmDeep.frm");
  std::string deep = "VERSION 5.00\r\nBegin VB.Form frmDeep\r\n";
  for (int i = 0; i < 20000; ++i) deep += "Begin VB.Frame fra" + std::to_string(i) + "\r\n";
  for (int i = 0; i <= 20000; ++i) deep += "End\r\n";
  WriteBytes(dir_ / "sample" / "frmDeep.frm", deep + "Attribute VB_Name = \"frmDeep\"\r\n");
  const std::string longName = "frmCustomerOrdersWithTheirInvoicesAndDeliveryAddresses057";
  // Checked here so that a change to the literal cannot quietly shorten the name and leave the
  // test with nothing long to load.
  ASSERT_EQ(longName.size(), 57u);
  InsertVbpLine(vbp, "Startup=", "Form=frmLong.frm");
  WriteBytes(dir_ / "sample" / "frmLong.frm", "VERSION 5.00\r\nBegin VB.Form " + longName +
                                                  " \r\nEnd\r\nAttribute VB_Name = \"" + longName + "\"\r\n");
  auto before = FilesIn(dir_ / "sample");
  options_.projects = {vbp.string()};
  options_.save = true;
  options_.lines = {"answer --all Yes", "tick", "print model", "print projects"};
  GoConnected();
  const std::string out = out_.str();
  // One --all answer serves all four questions, and each is still written to the transcript with
  // the answer it took.
  EXPECT_EQ(Occurrences(out, "Continue loading project?\" -> Yes"), 4u) << out;
  EXPECT_NE(out.find("modBad.bas(1): \"a;b\" is not a legal module name: contains ';'"), std::string::npos)
      << out;
  EXPECT_NE(out.find("frmDeep.frm(103): controls nested deeper than 100 levels"), std::string::npos) << out;
  EXPECT_NE(out.find("  " + longName + "  " + (dir_ / "sample" / "frmLong.frm").string()), std::string::npos)
      << out;
  EXPECT_NE(out.find("procedure\tSample\tmodMain\tMain\t"), std::string::npos) << out;
  EXPECT_NE(out.find("procedure\tSample\tmodText\tWordCount\t"), std::string::npos);
  // Saved in place: every file as it was (the .vbp written again, byte for byte).
  auto after = FilesIn(dir_ / "sample");
  ASSERT_EQ(after.size(), before.size());
  // Just the bytes are compared, not the inodes, because the save renames a new .vbp into place.
  // The sizes of the two lists were compared first, so no file has been added or lost, and the []
  // below does not hide a missing one.
  for (const auto& [file, state] : before) EXPECT_EQ(after[file].second, state.second) << file;

  // The same project is opened again with saving still asked for. The first question, about
  // frmGone, is answered No, so the start ends there with that file named, and no later member is
  // asked about.
  options_.lines = {"answer No"};
  err_.str("");
  EXPECT_EQ(Go(), kSetupFailed);
  EXPECT_EQ(Occurrences(err_.str(), "frmGone.frm"), 1u) << err_.str();
  EXPECT_NE(err_.str().find("File not found"), std::string::npos);
  after = FilesIn(dir_ / "sample");
  for (const auto& [file, state] : before) EXPECT_EQ(after[file].second, state.second) << file;
}

// Arrays of several dimensions in the model: the declarators split at commas outside parentheses
// and literals, the bounds printed as written.
TEST_F(RunTest, TheModelKeepsTheBoundsOfEveryDimension) {
  fs::path vbp = CopySample(dir_ / "sample");
  WriteBytes(dir_ / "sample" / "modGrid.bas",
             "Attribute VB_Name = \"modGrid\"\r\n"
             "Public Grid(1 To ROWS, 1 To COLS) As tCell\r\n"
             "Public Cube(1 To 2, 0 To 3, 5) As Long\r\n"
             "Public Buf(0 To (N * 2) - 1, Len(\"a,b\")) As Byte, Count As Long\r\n"
             "Public Cells(1 To 3, 1 To 4) As New Collection\r\n"
             "Public Plain() As String\r\n"
             "\r\n"
             "Public Sub Fill()\r\n"
             "    Dim Local(1 To 2, 3) As Long, Other As String\r\n"
             "End Sub\r\n");
  InsertVbpLine(vbp, "Class=", "Module=modGrid; modGrid.bas");
  options_.projects = {vbp.string()};
  options_.lines = {"tick", "print model"};
  GoConnected();
  const std::string kPrefix = "variable\t\tmodGrid\t";
  std::vector<std::string> variables;
  std::istringstream lines(out_.str());
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(kPrefix, 0) == 0) variables.push_back(line.substr(kPrefix.size()));
  // The model lists them by name.
  EXPECT_EQ(variables, (std::vector<std::string>{
                           "Buf\t(0 To (N * 2) - 1, Len(\"a,b\")) As Byte",
                           "Cells\t(1 To 3, 1 To 4) As New Collection",
                           "Count\tAs Long",
                           "Cube\t(1 To 2, 0 To 3, 5) As Long",
                           "Grid\t(1 To ROWS, 1 To COLS) As tCell",
                           "Plain\t() As String",
                       }));
}

TEST_F(RunTest, ClosingAProjectEmptiesItsPartOfTheModel) {
  options_.lines = {"tick", "print model", "close Sample", "tick", "print model"};
  GoConnected();
  // The model is printed twice, but the sample is closed in between and the watcher ticks again.
  // The one occurrence is from the first print, and a procedure left behind by the close would
  // make it two.
  EXPECT_EQ(Occurrences(out_.str(), "procedure\tSample\tmodMain\tMain\t"), 1u) << out_.str();
  EXPECT_EQ(Occurrences(out_.str(), "stdmodule\t\tmodMain\t"), 1u);
}

TEST_F(RunTest, RunModeDisablesTheFileMenusFirstCommand) {
  options_.connect = false;  // the IDE's own menu
  // The caption may be given without the & that marks its access key. The message shows the menu's
  // own spelling, "&New Project".
  options_.lines = {"mode run", "click File \"New Project\""};
  options_.connect = false;  // the IDE's own menus: a connection's reports would fail the run
  EXPECT_EQ(Go(), kCommandFailed);
  EXPECT_NE(err_.str().find("The control \"&New Project\" is disabled"), std::string::npos) << err_.str();
  // Going back to design mode must make the same command usable again, which shows that run mode
  // was what disabled it.
  options_.lines = {"mode run", "mode design", "click File \"New Project\""};
  EXPECT_EQ(Go(), kOk) << err_.str();
  options_.lines = {"mode fast"};
  EXPECT_EQ(Go(), kCommandFailed);
}

TEST_F(RunTest, TheCodeWindowIsActiveAgainAfterTheAboutBoxCloses) {
  options_.lines = {"code modMain", "click &Quillo Hel&p &About...", "close", "print windows"};
  GoConnected();
  EXPECT_NE(out_.str().find("[code] \"Sample - modMain (Code)\" visible active focus\n"), std::string::npos)
      << out_.str();
  // Before the watcher's first tick there is no model yet to keep in step: nothing is reported.
  EXPECT_EQ(out_.str().find("NewRefLibAdd"), std::string::npos) << out_.str();
}

TEST_F(RunTest, PrintBarsShowsTheErrorHandlingDropDownsWidths) {
  options_.lines = {"print bars"};
  GoConnected();
  // The search for the widths starts at this position, so the same numbers on a control listed
  // earlier cannot satisfy the check.
  size_t list = out_.str().find("[dropdown] \"&Add Error Handling\"");
  ASSERT_NE(list, std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find(" width=377 dropdownwidth=240 ", list), std::string::npos) << out_.str();
}

TEST_F(RunTest, ThePropertyBuilderWritesADoublePropertyBelowTheClasssEvent) {
  // The builder makes up the variable's name from its scope, its type and the property's name: m,
  // dbl and Discount give mdblDiscount. The variable is written below the class's last
  // declaration, the Event, and the two procedures go between it and Class_Initialize.
  options_.lines = {"code clsCustomer",
                    "tick",
                    "caret 13 5",
                    "click \"&Quillo\" \"&Property\" \"&Add Property...\"",
                    "set cboDataType Double",
                    "set txtName Discount",
                    "set cboAccessibility Public",
                    "set cboAddErrorHandler \"\"",
                    "press cmdOK",
                    "print code clsCustomer"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_NE(
      out_.str().find("Public Event CreditChanged(ByVal OldLimit As Currency, ByVal NewLimit As Currency)\n"
                      "Private mdblDiscount As Double\n"
                      "\n"
                      "Public Property Get Discount() As Double\n"
                      "    Discount = mdblDiscount\n"
                      "End Property\n"
                      "\n"
                      "Public Property Let Discount(rData As Double)\n"
                      "    mdblDiscount = rData\n"
                      "End Property\n"
                      "\n"
                      "Private Sub Class_Initialize()\n"),
      std::string::npos)
      << out_.str();
}

TEST_F(RunTest, TheClassBuilderCopiesATableOfTheHostDatabase) {
  // The second column's name holds a blank, which a VB name cannot have. The class must therefore
  // use BirthDate in its code and still ask the table for "Birth Date".
  com::CreateDatabase(
      win::WindowsPath((dir_ / "orders.db").string()),
      "CREATE TABLE Customers(ID INTEGER PRIMARY KEY AUTOINCREMENT, \"Birth Date\" DATETIME);");
  // The script opens the class builder twice, with the host database and after host none, so one
  // run shows the button both usable and gone. The Properties tab is chosen first each time, since
  // cmdFromTable is used from there.
  options_.lines = {"host " + (dir_ / "orders.db").string() + " dao",
                    "click \"&Quillo\" \"Add Cl&ass...\"",
                    "set txtClassName clsCustomerRow",
                    "set TabMain Properties",
                    "press cmdFromTable",
                    "set cboTables Customers",
                    "press cmdOK",
                    "press cmdCreate",
                    "print code clsCustomerRow",
                    "host none",
                    "click \"&Quillo\" \"Add Cl&ass...\"",
                    "set TabMain Properties",
                    "print dialog",
                    "press cmdCancel"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  EXPECT_NE(out.find("host database " + (dir_ / "orders.db").string() + " (dao)\n"), std::string::npos)
      << out;
  // The column types decide the declarations: the integer key becomes a Long with the prefix mlng,
  // and DATETIME becomes a Date with mdtm.
  const size_t members = out.find(
      "Private mlngID As Long\nPrivate mdtmBirthDate As Date\nPrivate mrsRecordset As "
      "Recordset\nPrivate mblnLoaded As Boolean\n");
  const size_t load = out.find(
      "Private Sub Load()\n"
      "    With Recordset\n"
      "        mlngID = Nz(.Fields(\"ID\").Value)\n"
      "        Me.BirthDate = Nz(.Fields(\"Birth Date\").Value)\n"
      "    End With\n"
      "    mblnLoaded = True\n"
      "End Sub\n"
      "\n"
      "Public Sub Update()\n");
  const size_t terminate = out.find(
      "Private Sub Class_Initialize()\n"
      "    Set Recordset = CurrentDb.OpenRecordset(\"Customers\", dbOpenDynaset)\n"
      "End Sub\n"
      "\n"
      "Private Sub Class_Terminate()\n"
      "    Recordset.Close\n"
      "    Set Recordset = Nothing\n"
      "End Sub\n");
  ASSERT_NE(members, std::string::npos) << out;
  ASSERT_NE(load, std::string::npos) << out;
  // This position must be valid before it is used: the search for the button below starts from it,
  // so that it finds the second dialog, which is printed after the code.
  ASSERT_NE(terminate, std::string::npos) << out;
  EXPECT_LT(members, load);
  EXPECT_LT(load, terminate);
  // Without the host the button to copy a table is gone.
  EXPECT_NE(out.find("CommandButton cmdFromTable \"Copy from &table\" (hidden or disabled)", terminate),
            std::string::npos)
      << out;

  // What cannot be a host is named as it was typed.
  std::filesystem::create_directories(dir_ / "folder.db");
  std::ofstream(dir_ / "text.db") << "not a database\n";
  const std::string missing = (dir_ / "missing.db").string();
  const std::pair<std::string, std::string> refused[] = {
      {"host " + missing, "Could not find file '" + missing + "'."},
      {"host " + (dir_ / "folder.db").string(),
       "'" + (dir_ / "folder.db").string() + "' is a folder, not a database file"},
      {"host " + (dir_ / "text.db").string() + " ado",
       "Unrecognized database format '" + (dir_ / "text.db").string() + "'."},
  };
  // Each refusal is a run of its own, and the message repeats the command with the path as it was
  // typed, not in its Windows spelling.
  for (const auto& [line, why] : refused) {
    options_.lines = {line};
    err_.str("");
    EXPECT_EQ(Go(), kCommandFailed);
    EXPECT_TRUE(Says(err_, "quillo: -e 1: " + line + ": " + why + "\n")) << err_.str();
  }
}

// A signal to end that comes while a save writes waits until the save has ended (its renames slowed, so
// that the signal comes among them), and until quillo has said what it saved, or why the save failed: the
// person can tell whether the save landed. So for the save at the end and for a `save` of the script.
TEST_F(RunTest, ASaveEndedByASignalSaysWhatItSavedFirst) {
  options_.connect = false;
  std::vector<std::string> changes;
  // Each module takes two commands, which makes six, so a save added to the script is command 7.
  // The messages expected below rely on that number.
  for (const char* module : {"modMain", "modText", "clsCustomer"})
    changes.insert(changes.end(), {"code " + std::string(module), "keys \"' new{ENTER}\""});
  const struct Case {
    int signal;
    bool fails;        // the folder cannot be forced to disk once the files are renamed
    bool atTheEnd;     // --save, or a `save` of the script
    const char* ends;  // the output, and when it fails its last line, tells what the save did
  } cases[] = {
      {SIGTERM, false, true, "saved Sample: wrote modMain.bas, modText.bas and clsCustomer.cls\n"},
      {SIGHUP, false, false, "saved Sample: wrote modMain.bas, modText.bas and clsCustomer.cls\n"},
      {SIGTERM, true, true, "\n"},
      {SIGHUP, true, false, "\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.fails ? ", failing" : "") +
                 (c.atTheEnd ? " at the end" : " in the script"));
    const std::string name = "case" + std::to_string(++n);
    const fs::path folder = CopySample(dir_ / name).parent_path();
    options_.projects = {(folder / "Sample.vbp").string()};
    options_.save = c.atTheEnd;
    options_.lines = changes;
    if (!c.atTheEnd) options_.lines.push_back("save");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    // Text still in the buffer at the fork would exist in both processes and be written twice.
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      // The delay and the fault are set in the child alone, so they end with it and the test
      // process needs no clean-up.
      vb::DelayCalls("win.RenameFile", 100);
      if (c.fails) vb::InjectFault("win.SyncFolder", vb::errDeviceIO, name);
      std::istringstream none;
      const int code = cli::Run(options_, none, std::cout, std::cerr);
      std::cout.flush();
      // The child leaves through _exit, so that none of the test program's exit handlers run a
      // second time. That skips the flushing of streams too, which is why std::cout is flushed
      // just before.
      _exit(code);
    }
    // The parent gives up its writing end, for the read loop below ends only when no process holds
    // one any more.
    close(out[1]);
    // A save shows itself by its temporary files, whose names start with .~ and end with .tmp.
    // Errors go to an error_code, because the folder changes while it is read and a throw would
    // leave the child running.
    auto writing = [&] {
      std::error_code error;
      for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (const std::string name = it->path().filename(); name.starts_with(".~") && name.ends_with(".tmp"))
          return true;
      return false;
    };
    // The deadline keeps the test from waiting for ever for a save that never starts. The signal
    // is sent all the same, and the checks below then tell what went wrong.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!writing() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The first temporary file may appear before any rename, so a short wait lets the save get in
    // among its slowed renames.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(child, c.signal);
    std::string output;
    char buffer[4096];
    // The pipe is read to its end before the child is waited for. The other way round, a child
    // with more to say than the pipe holds would block, and both would wait.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The child must have died of the signal itself and not returned an exit code, so that whoever
    // started quillo can see that it was interrupted.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status << "\n" << output;
    EXPECT_TRUE(output.ends_with(c.ends)) << output;
    if (c.fails) {
      // The search begins before the final line break and finds the one that ends the line above.
      // With "a\nb\n", four characters, it starts at 2, finds the break at 1 and yields "b\n". If
      // there is a single line, npos + 1 wraps to 0 and the whole text is taken.
      const std::string last = output.substr(output.rfind('\n', output.size() - 2) + 1);
      EXPECT_TRUE(last.starts_with(c.atTheEnd ? "quillo: --save: " : "quillo: -e 7: save: ")) << last;
      EXPECT_NE(last.find("cannot be forced to disk (Input/output error); replaced already: "),
                std::string::npos)
          << last;
    }
    // This holds for the failing cases too: the folder is forced to disk after the renames, so the
    // new files are already in place when that step fails, as the message says.
    for (const char* file : {"modMain.bas", "modText.bas", "clsCustomer.cls"})
      EXPECT_NE(Bytes(folder / file).find("' new"), std::string::npos) << file;
  }
}

}  // namespace
}  // namespace cli
