// Which procedure each statement belongs to, over the shapes real modules are written in: continued
// and broken headers, a header per #If branch, End lines continued or after a colon, labels and line
// numbers in front of headers, Type and Enum blocks.
#include "platform/vb/procedure_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb {
namespace {

// The procedures read from the lines, each as "name header-start/header-header-end end last".
std::vector<std::string> ProceduresOf(const std::vector<std::string>& lines) {
  // The joiner puts continued lines together and the reader gets whole statements, in order, from
  // the first line on, because it carries the open procedure from one to the next.
  ProcedureReader reader;
  Joiner joiner;
  int32_t first = 1;
  for (int32_t n = 1; n <= static_cast<int32_t>(lines.size()); ++n) {
    // While a statement goes on to the next line nothing is read, and first keeps the line it
    // began on.
    if (!joiner.Add(lines[static_cast<size_t>(n - 1)])) continue;
    reader.Read(joiner.Joined(), first, n);
    first = n + 1;
  }
  // Only here does the reader learn how many lines there are, which closes a procedure that has no
  // End line: "B 1/1-2 0 3" has end 0 and last 3, the final line.
  reader.Finish(static_cast<int32_t>(lines.size()));
  std::vector<std::string> read;
  for (const Procedure& p : reader.Procedures())
    read.push_back(p.name + " " + std::to_string(p.headerStart) + "/" + std::to_string(p.header) + "-" +
                   std::to_string(p.headerEnd) + " " + std::to_string(p.end) + " " + std::to_string(p.last));
  return read;
}

TEST(ProcedureReader, ProceduresAsVbReadsThem) {
  struct Row {
    const char* shape;
    // Line numbers in the expected texts count from 1, starting at the row's first string.
    std::vector<std::string> lines;
    std::vector<std::string> procedures;
  };
  const std::vector<Row> rows = {
      {"a continued header",
       {"Public Function Total(ByVal a As Long, _", "    ByVal b As Long) As Long", "    Total = a",
        "End Function"},
       {"Total 1/1-2 4 4"}},
      {"a header broken before its name",
       {"Private _", "  Sub Broken(ByVal n As Long)", "    Debug.Print n", "End Sub"},
       {"Broken 1/1-2 4 4"}},
      {"a header broken before End Sub words in its arguments",
       {"Private _", "  Sub Broken(BExit Sub)", "    Debug.Print 1", "End Sub"},
       {"Broken 1/1-2 4 4"}},
      {"a bare continuation before a header, no End line",
       {"_", "Sub B", "    Debug.Print 1"},
       {"B 1/1-2 0 3"}},
      {"a header per #If branch: the block is the header",
       {"#If VBA7 Then", "Private Function Handle(ByVal h As LongPtr) As LongPtr", "    Dim p As LongPtr",
        "#Else", "Private Function Handle(ByVal h As Long) As Long", "#End If", "    Handle = h",
        "End Function"},
       {"Handle 1/2-6 8 8"}},
      {"a whole procedure per #If branch",
       {"#If DEBUG_ Then", "Private Sub Dbg(ByVal s As String)", "    Debug.Print s", "End Sub", "#Else",
        "Private Sub Dbg(ByVal s As String)", "    Dim n As Long", "End Sub", "#End If"},
       {"Dbg 2/2-2 4 4", "Dbg 6/6-6 8 8"}},
      {"a procedure without its End line ends above the next header",
       {"Sub A()", "    x = 1", "Sub B()", "End Sub"},
       {"A 1/1-1 0 2", "B 3/3-3 4 4"}},
      {"DoEvents before a colon is no label",
       {"Sub Redraw()", "    DoEvents: Form1.Refresh", "Done:", "End Sub"},
       {"Redraw 1/1-1 4 4"}},
      {"End lines continued, one after a label",
       {"Sub A()", "    x = 1", "End _", "Sub", "Sub B()", "Done: _", "End Sub"},
       {"A 1/1-1 3 4", "B 5/5-5 6 7"}},
      {"one-line procedures",
       {"Public Function Px(ByVal t As Long) As Long: Px = t / 14: End Function",
        "Private Sub Py(): Done: End Sub", "Sub Tail()", "End Sub"},
       {"Px 1/1-1 1 1", "Py 2/2-2 2 2", "Tail 3/3-3 4 4"}},
      {"an End statement after a colon on a body line",
       {"Sub Body()", "    Debug.Print 1: End Sub", "Sub Labelled()", "Done: x = 1: End Sub", "Sub Tail()",
        "End Sub"},
       {"Body 1/1-1 2 2", "Labelled 3/3-3 4 4", "Tail 5/5-5 6 6"}},
      {"End Sub in a literal or a comment ends nothing",
       {"Sub Q()", "    x = \"a: End Sub\": y = 1 ' b: End Sub", "End Sub"},
       {"Q 1/1-1 3 3"}},
      {"a labelled or numbered header opens nothing",
       {"0 Sub R", "End Sub", "10 Type T", "Sub S()", "End Sub"},
       {"S 4/4-4 5 5"}},
      {"members of Type and Enum blocks are no headers",
       {"Type t", "End Type!", "Function e", "End Type", "Public Enum eServer", "#If ImplServer Then",
        "    stServer = 1", "#End If", "End Enum", "Sub S(ByVal e As eServer)", "End Sub"},
       {"S 10/10-10 11 11"}},
      {"a comment continued over a line of code",
       {"Function T() As Long", "\tT = x ' a comment _", "\tOn Error Resume Next", "End Function"},
       {"T 1/1-1 4 4"}},
      {"declarations only",
       {"Declare 1", "Private Declare PtrSafe Function W Lib \"user32\" () As LongPtr"},
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shape);
    // Comparing whole lists also catches a procedure too many or in the wrong order.
    EXPECT_EQ(ProceduresOf(row.lines), row.procedures);
  }
}

// The lines of the gap between a Select Case and its first Case, where VB takes no statement: blank,
// comment and directive lines, in any configuration of the #If blocks among them.
TEST(ProcedureReader, TheGapAfterASelectCase) {
  struct Row {
    const char* shape;
    std::vector<std::string> body;  // of "Sub S()", from line 2 on
    std::vector<int32_t> gap;
  };
  const std::vector<Row> rows = {
      {"a blank and a comment line",
       {"    Select Case n", "", "    ' the first Case follows", "    Case 1", "", "    End Select"},
       {3, 4}},
      {"a directive right after Select Case; without #Else, #End If is in the gap where it is not compiled",
       {"    Select Case wMsg", "#If Themed Then", "    Case 1", "        x = 1", "#End If", "    Case 2",
        "    End Select"},
       {3, 6}},
      {"a Case in every branch of an #If with #Else",
       {"    Select Case n", "#If A Then", "    Case 1", "#Else", "", "    Case 2", "#End If", "",
        "    End Select"},
       {3, 5, 6}},
      {"a #Const, and a Select Case with a label",
       {"Retry: Select Case n", "#Const D = 1", "", "    Case 1", "    End Select"},
       {3, 4}},
      {"a Select Case in a Case, and none at all",
       {"    Select Case n", "    Case 1", "        Select Case m", "        ' inner", "        Case 2",
        "        End Select", "    ' outer", "    End Select", "", "#If A Then", "#End If"},
       {5}},
      {"a statement before the Select Case on its line",
       {"    x = 1: Select Case y", "    ' note", "", "    Case 1", "    End Select"},
       {3, 4}},
      {"labelled, and after a Case on a line",
       {"Retry: x = 1: Select Case y", "Rem note", "    Case 1: Select Case z", "", "    Case 2",
        "    End Select", "    End Select"},
       {3, 5}},
      {"none where a Case follows on its line",
       {"    Select Case y: Case 1", "", "    x = 1: Select Case y: Case Else: x = 2", "", "    End Select",
        "    End Select"},
       {}},
      {"no gap outlives its procedure, not even through an #If it leaves open",
       {"    Select Case n", "#If A Then", "End Sub", "#Else", "", "#End If"},
       {3}},
      {"nor reaches into the next procedure through one",
       {"    Select Case n", "#If A Then", "End Sub", "Sub T()", "    Select Case m", "    Case 1", "#End If",
        "    End Select"},
       {3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shape);
    // Both objects carry state from line to line, so each row needs new ones.
    ProcedureReader reader;
    Joiner joiner;
    std::vector<std::string> lines = {"Sub S()"};
    lines.insert(lines.end(), row.body.begin(), row.body.end());
    // Closes S, or T in the last row; where the body has its own End Sub this one finds nothing
    // open.
    lines.push_back("End Sub");
    std::vector<int32_t> gap;
    int32_t first = 1;
    for (int32_t n = 1; n <= static_cast<int32_t>(lines.size()); ++n) {
      if (!joiner.Add(lines[static_cast<size_t>(n - 1)])) continue;
      // The answer concerns the statement just read, so it is taken at each Read, and Finish is
      // not needed here. A statement is noted by its last line.
      if (reader.Read(joiner.Joined(), first, n).selectGap) gap.push_back(n);
      first = n + 1;
    }
    EXPECT_EQ(gap, row.gap);
  }
}

}  // namespace
}  // namespace vb
