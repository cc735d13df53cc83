// Tests what the quillo program says, and its exit code, when a person gets a command line or a
// command wrong or a command does less than asked (cli/main.cpp and the files it runs).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli/quillo_program.h"
#include "tests/support/database.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

// Each row starts the program anew with its own arguments and checks two things: the exit code and
// one piece of the text it printed. The rows cover wrong options, wrong paths, misspelt commands,
// and commands that run but do less than was asked.
TEST(Program, SaysWhatWentWrongAndWhatItDidWithTheExitCodeThatFits) {
  tests::TempFolder folder;
  const fs::path dir = folder.Linux();
  fs::copy(fs::path(QUILLO_SOURCE_DIR) / "examples" / "sample", dir / "sample", fs::copy_options::recursive);
  // A plain file where --addin wants a folder, for the row that expects to be told so.
  std::ofstream(dir / "addin.txt") << "not a folder\n";
  // One line that is a comment alone and one with a comment after the command. The row that runs
  // this script expects the second to be echoed whole, its comment included, and still to run as
  // print projects.
  std::ofstream(dir / "projects.txt") << "# the projects open\nprint projects  # each\n";
  const std::string vbp = (dir / "sample" / "Sample.vbp").string();
  // The arguments that open the Code Explorer and then choose it with window. The rows that build
  // on them can use rclick and close without naming a window again.
  const std::vector<std::string> explorer = {"run",
                                             "--project",
                                             vbp,
                                             "-e",
                                             "click Quillo \"View Code Explorer...\"",
                                             "-e",
                                             "window \"Code Explorer\""};
  // Takes args by value, so explorer itself stays unchanged and can serve several rows. Each line
  // becomes a pair: {"close", "print windows"} adds -e close -e "print windows".
  auto with = [](std::vector<std::string> args, const std::vector<std::string>& lines) {
    for (const auto& line : lines) args.insert(args.end(), {"-e", line});
    return args;
  };
  struct Case {
    const char* what;
    std::vector<std::string> args;
    // Empty for the rows that type nothing, whose commands, if they have any, come from the
    // arguments.
    std::string typed;  // a line typed at the prompt
    int code;
    // A piece that must occur in the output, not the whole of it, so a row can leave out what the
    // sample project or the add-in prints around it.
    std::string says;
  } cases[] = {
      {"a project given without --project",
       {"run", "Sample.vbp"},
       "",
       2,
       "quillo: 'Sample.vbp' is no option: open a project with --project Sample.vbp\n"},
      {"a file given as the add-in folder",
       {"run", "--addin", (dir / "addin.txt").string(), "--project", vbp},
       "",
       3,
       "quillo: --addin " + (dir / "addin.txt").string() + " is a file: it takes the add-in's folder\n"},
      {"a folder given as the project",
       {"run", "--project", (dir / "sample").string()},
       "",
       3,
       "quillo: --project: '" + (dir / "sample").string() +
           "' is a folder, not a project file (.vbp or .vbg)\n"},
      {"a right-click on a node the tree has not selected",
       with(explorer, {"rclick tvProject \"Sample..<Modules>\""}), "", 0,
       "  window \"Code Explorer\": right-click tvProject \"Sample..<Modules>\"\nno node selected: no "
       "pop-up\n"},
      {"close in the window chosen", with(explorer, {"close", "print windows"}), "", 0,
       "[tool] \"Code Explorer\" progid=\"Quillo.docCodeExplorer\" key=\"CodeExplorerQuillo\" hidden\n"},
      {"close with no window chosen",
       {"run", "--project", vbp, "-e", "close"},
       "",
       1,
       "quillo: -e 1: close: nothing to close: no dialog is open and no window is chosen with window (usage: "
       "close PROJECT | close)\n"},
      {"an option given as the command",
       {"-x"},
       "",
       2,
       "quillo: '-x' is an option, not a command: quillo --help lists the commands and their options\n"},
      {"-e in the shell runs first, shown as typed",
       {"shell", "--project", vbp, "-e", "print projects"},
       "exit",
       0,
       "quillo> print projects\nSample  " + vbp + "\n"},
      {"a script in the shell runs first, shown as typed",
       {"shell", "--project", vbp, "--script", (dir / "projects.txt").string()},
       "exit",
       0,
       "quillo> print projects  # each\nSample  " + vbp + "\n"},
      {"a misspelt command",
       {"shell", "--project", vbp},
       "cod modText",
       1,
       "quillo: cod modText: unknown command 'cod' (the nearest: code): help lists the commands\n"},
      {"a command far from every one",
       {"shell", "--project", vbp},
       "frobnicate",
       1,
       "quillo: frobnicate: unknown command 'frobnicate': help lists the commands\n"},
      {"a misspelt form of print",
       {"shell", "--project", vbp},
       "print bras",
       1,
       "quillo: print bras: 'bras' is no form of print (the nearest: bars); usage: print code COMPONENT"},
      {"print alone",
       {"run", "--project", vbp, "-e", "print"},
       "",
       1,
       "quillo: -e 1: print: usage: print code COMPONENT [PROCEDURE | (Declarations)] | print designer "
       "COMPONENT | print window CAPTION | print model [summary] | print bars | print windows | print log | "
       "print dialog | print projects | print clipboard | print caret | print help\n"},
      {"a mistake typed at the prompt",
       {"shell", "--project", vbp},
       "code nothing",
       1,
       "quillo: code nothing: project Sample has no component 'nothing'\n"},
      {"an unclosed quote typed at the prompt",
       {"shell", "--project", vbp},
       "print \"log",
       0,
       "quillo> unclosed quote\n"},
      {"a label prompt cancelled, then answered with no label",
       with({"run", "--project", vbp},
            {"code modMain", "caret 63 5", "tick", "click \"&Quillo\" \"&GoTo...\"",
             "set lstList \"<New Label>\"", "answer \"<cancel>\"", "press cmdOK", "answer 1abc OK",
             "press cmdOK", "press cmdCancel", "print code modMain CurrentUser"}),
       "", 0,
       "  input box \"Label\" -> <cancel>\n"
       "  dialog \"GoTo\": click cmdOK\n"
       "  input box \"Label\" -> 1abc\n"
       "  message box \"'1abc' cannot be a label: a label is a line number, or a name that begins with a "
       "letter "
       "and is no word VB reserves. Nothing was written.\" -> OK\n"
       "  dialog \"GoTo\": click cmdCancel\n"
       "\n"
       "Public Function CurrentUser() As String\n"
       "    Dim strBuffer As String\n"
       "    Dim lngSize As Long\n"
       "\n"
       "    strBuffer = String$(255, vbNullChar)\n"},
  };
  for (const auto& c : cases) {
    tests::Quillo quillo(dir, c.args, dir);
    // An empty string is not typed, since it would reach the program as a blank line.
    if (!c.typed.empty()) quillo.Type(c.typed);
    const tests::Ran ran = quillo.Wait();
    // The row's description and the full output go with each failure, because the loop's line
    // number is the same for all rows.
    EXPECT_EQ(ran.code, c.code) << c.what << "\n" << ran.output;
    EXPECT_NE(ran.output.find(c.says), std::string::npos) << c.what << "\n" << ran.output;
    // A mistake typed at the prompt is reported by the command alone, as in "quillo: code nothing:
    // ...", whereas one from an argument carries its place, as in "quillo: -e 1: close: ...". The
    // word stdin must not stand in for such a place.
    EXPECT_EQ(ran.output.find("stdin:"), std::string::npos) << c.what << "\n" << ran.output;
  }
}

// help at the prompt and --help print the one list of commands, every command's usage in it.
TEST(Program, HelpAndTheHelpCommandPrintTheOneListOfCommands) {
  // Prints the list in both ways and compares them character for character, so that a command
  // added to one of them alone makes the test fail.
  tests::TempFolder folder;
  const fs::path dir = folder.Linux();
  const tests::Ran usage = tests::Quillo(dir, {"--help"}, dir).Wait();
  EXPECT_EQ(usage.code, 0) << usage.output;
  // A line break and two blanks before a name tie it to the start of a row in the list; without
  // them "exit" could match within an explanation. The pieces without a line break are looked for
  // anywhere in the text.
  for (const char* row : {"\n  exit ", "\n  quit ", "\n  print code COMPONENT [PROCEDURE | (Declarations)]\n",
                          "\n  answer --all VALUE ", "\n  host none ", "{(} types a parenthesis",
                          "keys \"Len{(}errMsg{)}\" types", "\"\" for a double quote inside one"})
    EXPECT_NE(usage.output.find(row), std::string::npos) << row << "\n" << usage.output;
  // Where the shared list begins. What --help prints before it, about the program and its options,
  // is not part of what help shows at the prompt.
  const size_t commands = usage.output.find("commands (");
  // The position is used by substr below, which throws when given npos, so the test must stop here
  // if the heading is missing.
  ASSERT_NE(commands, std::string::npos) << usage.output;
  tests::Quillo shell(dir, {"shell", "--no-connect"}, dir);
  shell.Type("help");
  const tests::Ran help = shell.Wait();
  // The list must stand exactly between two prompts: a line more or less before or after it in the
  // shell's output breaks the match.
  EXPECT_NE(help.output.find("quillo> " + usage.output.substr(commands) + "quillo> "), std::string::npos)
      << help.output;
}

// A run stops at a command that fails inside a dialog, also a mistake made while a box an add-in's event
// handler showed waits: the mistake is the script's, the dialog is closed by its close box and nothing
// after the failure runs. A question it has no answer for is said once, blamed on the command that
// raised it. A person at the prompt puts a mistake right with the next command, and leaves a dialog
// alike by exit and by Ctrl-D.
TEST(Program, AFailureInADialogStopsTheRunAndLeavingClosesTheDialogInOneLine) {
  tests::TempFolder folder;
  const fs::path dir = folder.Linux();
  const fs::path sample = fs::path(QUILLO_SOURCE_DIR) / "examples" / "sample";
  // Opens the Procedure Builder. Where the row's list gives the number of a failing command, this
  // click counts as one of them.
  const std::string procedure = "click \"&Quillo\" \"Add P&rocedure...\"";
  // A table whose field "Date" the Class Builder renames, saying so in an information box.
  tests::ExecSql((dir / "h.db").string(), "CREATE TABLE Orders(ID INTEGER PRIMARY KEY, \"Date\" TEXT)");
  // Seven commands that lead the Class Builder to the table's fields, the last one raising the
  // information box. A command added by then is therefore number 8, as in "quillo: -e 8: press
  // cmdOK", while the click that opened the dialog is number 2.
  const std::vector<std::string> fromTable = {"host " + (dir / "h.db").string() + " ado",
                                              "click \"&Quillo\" \"Add Cl&ass...\"",
                                              "set txtClassName clsOrders",
                                              "set TabMain Properties",
                                              "press cmdFromTable",
                                              "set cboTables Orders",
                                              "press cmdOK"};
  // Works on a copy of lines, so the three rows that start from fromTable do not see each other's
  // additions.
  auto then = [](std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  };
  // The beginning of the box's text, enough to recognise it in the two rows that meet it while it
  // waits.
  const std::string renamed = "message box \"These fields' names are keywords";
  // One list of lines serves both ways of giving commands, so the same mistake can be tried in a
  // script, where it ends the run, and at the prompt, where the next command puts it right.
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // -e of a run; typed at the shell's prompt when `typed`
    bool typed;
    int code;
    // Texts in says must all occur, in any order; none in never may. A never text such as "
    // modMain  " is a line that print projects would print, so its absence shows that the command
    // after the failure did not run.
    std::vector<std::string> says, never;
  } cases[] = {
      {"a failed set in a run",
       {"code modText", "caret 1 1", procedure, "set txtName Discounted", "set cboNoSuch 1", "press cmdOK"},
       false,
       1,
       {"quillo: -e 5: set cboNoSuch 1: The dialog frmProcedure has no control cboNoSuch",
        "  dialog \"Procedure Builder\": closed by its close box: the script stops at its mistake\n",
        "quillo: nothing saved: the script stopped at a failed command\n"},
       {"click cmdOK", "basErrorHandle"}},
      {"a message box the script has no answer for, said once, blamed on the press that raised it",
       {"code modText", "caret 1 1", procedure, "set txtName Discounted", "set cboModule modNew",
        "press cmdOK"},
       false,
       1,
       {"quillo: -e 6: press cmdOK: the script has no answer for message box \"Create module modNew?\"\n"},
       {"the add-in reported", "modNew.bas"}},
      {"exit typed in a dialog",
       {"code modText", procedure, "exit"},
       true,
       0,
       {"  dialog \"Procedure Builder\": closed by its close box (as close does) to leave\n"},
       {"left open", "cannot run while"}},
      {"the end of input in a dialog",
       {"code modText", procedure},
       true,
       0,
       {"  dialog \"Procedure Builder\": closed by its close box (as close does) to leave\n"},
       {"left open", "the script has no answer"}},
      {"a command that cannot run while a box of an add-in's event handler waits",
       then(fromTable, {"press cmdOK", "print projects"}),
       false,
       1,
       {"quillo: -e 8: press cmdOK: it cannot run while " + renamed,
        "  dialog \"Class Builder\": closed by its close box: the script stops at its mistake\n"},
       {"the add-in reported", "  modMain  ", "quillo: -e 2"}},
      {"the same at the prompt, put right",
       then(fromTable, {"press cmdOK", "answer OK", "press cmdCancel", "answer Yes", "print log"}),
       true,
       0,
       {"quillo: press cmdOK: it cannot run while " + renamed, "the Immediate window is empty\n"},
       {"report to", "the add-in reported"}},
      {"an answer that fits no button of the box",
       {"code modMain", "caret 65 5", procedure, "set txtName Date", "answer OK", "press cmdOK",
        "print projects"},
       false,
       1,
       {"quillo: -e 5: answer OK: \"OK\" fits none of the buttons of message box \"Name coincides with VB "
        "keyword.",
        "select No.\" (Yes, No, Cancel)\n"},
       {"-> OK", "the script has no answer", "  modMain  "}},
      {"a question raised by a press in a builder a tick opened",
       {"code modMain", "caret 49 1", "tick", "click \"&Quillo\" \"&Select\" \"&From Enum...\"",
        "set lstList OrderState", "press cmdOK", "tick 50", "press cmdOK"},
       false,
       1,
       {"quillo: -e 8: press cmdOK: the script has no answer for message box \"Name is missing.\"\n"},
       {"tick 50: the script"}},
      {"a dialog the script left open that asks as it closes",
       then(fromTable, {"answer OK"}),
       false,
       1,
       {"quillo: -e 2: click \"&Quillo\" \"Add Cl&ass...\": the script ended with dialog \"Class Builder\" "
        "open "
        "and its question unanswered: message box \"Would you like to close the form without saving "
        "changes?\"\n"},
       {"the add-in reported"}},
  };
  for (const auto& c : cases) {
    // Every row starts from an untouched project, so the file comparisons at the end speak of this
    // row alone. On the first round there is nothing to remove, which remove_all accepts.
    fs::remove_all(dir / "sample");
    fs::copy(sample, dir / "sample", fs::copy_options::recursive);
    std::vector<std::string> args = {c.typed ? "shell" : "run", "--project",
                                     (dir / "sample" / "Sample.vbp").string()};
    // With --save a script that reached its end would write its changes to disk. That gives the
    // check on modText.bas its weight: the file stays the same because the script stopped, not
    // because saving was never asked for.
    if (!c.typed) args.push_back("--save");
    // In a run the commands are arguments, and the program numbers them from 1 as "-e 1", "-e 2"
    // and so on, the numbers the expected messages use.
    for (const auto& line : c.lines)
      if (!c.typed) args.insert(args.end(), {"-e", line});
    tests::Quillo quillo(dir, args, dir);
    // Typed lines are sent after the program is started. A row without exit, such as the one that
    // stops in the open dialog, ends by the end of its input.
    for (const auto& line : c.lines)
      if (c.typed) quillo.Type(line);
    const tests::Ran ran = quillo.Wait();
    // A stopped script gives 1. The typed rows give 0, also the one with a mistake in it, since
    // the commands after the mistake put it right.
    EXPECT_EQ(ran.code, c.code) << c.what << "\n" << ran.output;
    for (const auto& text : c.says)
      EXPECT_NE(ran.output.find(text), std::string::npos) << c.what << "\n" << ran.output;
    for (const auto& text : c.never)
      EXPECT_EQ(ran.output.find(text), std::string::npos) << c.what << "\n" << ran.output;
    // Compares the file's whole content with the original in the source tree, so neither a
    // finished nor a partly written save passes unnoticed.
    EXPECT_EQ(tests::ReadFile((dir / "sample" / "modText.bas").string()),
              tests::ReadFile((sample / "modText.bas").string()))
        << c.what;
    // This module is not in the sample project, so its file could only come from a builder whose
    // result had been saved.
    EXPECT_FALSE(fs::exists(dir / "sample" / "basErrorHandle.bas")) << c.what;
  }
}

// A folder's name holding a line break or a tab is shown escaped wherever quillo names a file in it, as
// any other control character is, so that it cannot pass for a line of quillo's own.
TEST(Program, APathWithALineBreakOrATabIsShownOnOneLine) {
  // Puts the sample project in a folder whose name imitates one of the program's own messages,
  // then runs it once as a script and once at the prompt, and looks at how the paths are printed.
  tests::TempFolder folder;
  const fs::path dir = folder.Linux();
  // The character as it stands in the folder's name, and the text expected in its place. Each byte
  // is escaped by itself, so a carriage return with a line feed becomes two escapes.
  for (const auto& [control, escaped] : std::vector<std::pair<std::string, std::string>>{
           {"\n", "\\x0A"}, {"\r\n", "\\x0D\\x0A"}, {"\t", "\\x09"}}) {
    // Adds the escape to the failure messages within this round, as the checks below are the same
    // for all three names.
    SCOPED_TRACE(escaped);
    // Printed as it is, the name with a line feed would end one line after "lf" and begin the next
    // with "saved Sample: forged", which reads like a report of a save.
    const fs::path project = dir / ("lf" + control + "saved Sample: forged");
    fs::remove_all(project);
    fs::copy(fs::path(QUILLO_SOURCE_DIR) / "examples" / "sample", project, fs::copy_options::recursive);
    const std::string vbp = (project / "Sample.vbp").string();
    // The path as it must be printed: for the line feed it ends in lf\x0Asaved Sample: forged/ on
    // a single line. The folder on disk keeps the real character, which is why project and vbp are
    // built separately.
    const std::string shown = (dir / "lf").string() + escaped + "saved Sample: forged/";
    // Here the arguments and the typed lines are separate, so one table can hold both the script
    // that creates and saves a class and the shell session that is left with unsaved changes.
    struct Case {
      std::vector<std::string> args;
      std::vector<std::string> typed;
      std::vector<std::string> says;
    } cases[] = {
        {{"run", "--project", vbp, "-e", "print projects", "-e", "click \"&Quillo\" \"Add Cl&ass...\"", "-e",
          "set txtClassName clsNew", "-e", "press cmdCreate", "-e", "save"},
         {},
         {"\nSample  " + shown + "Sample.vbp\n", "\n  modMain  " + shown + "modMain.bas\n",
          "\nadded clsNew to the project Sample: saving writes it to " + shown + "clsNew.cls (",
          "\nsaved Sample: wrote clsNew.cls and Sample.vbp\n"}},
        {{"shell", "--project", vbp},
         {"code modMain", "keys x", "exit", "answer Yes"},
         {"changes not saved:\n  " + shown + "modMain.bas\n"}},
    };
    for (const auto& c : cases) {
      tests::Quillo quillo(dir, c.args, dir);
      for (const auto& line : c.typed) quillo.Type(line);
      const tests::Ran ran = quillo.Wait();
      // Both cases end well: the script saves what it added, and the shell's question about
      // unsaved changes is answered with Yes.
      EXPECT_EQ(ran.code, 0) << ran.output;
      for (const auto& text : c.says)
        EXPECT_NE(ran.output.find(text), std::string::npos) << text << "\n" << ran.output;
      // The leading line break looks for the forged text at the start of a line. The true report,
      // "saved Sample: wrote ...", differs after the colon and so is not caught by this check.
      EXPECT_EQ(ran.output.find("\nsaved Sample: forged"), std::string::npos) << ran.output;
    }
  }
}

}  // namespace
