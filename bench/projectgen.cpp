#include "bench/projectgen.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace projectgen {

namespace {

class Writer {
 public:
  Writer(uint32_t seed, bool wide) : rng_(seed), seed_(seed), wide_(wide) {}

  int32_t Pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng_); }
  void Line(std::string text) {
    out_ += text;
    out_ += "\r\n";
    ++lines_;
  }
  int32_t Lines() const { return lines_; }
  std::string Take() { return std::move(out_); }

  void Declarations(int32_t n) {
    // Public names unique to the module in a wide project, as in a project that compiles.
    const std::string own = wide_ ? std::to_string(seed_) + "_" : std::string();
    Line("Option Explicit");
    Line("");
    Line("' Declarations of this module: constants, state and the API it calls.");
    for (int32_t i = 0; i < n; ++i) {
      switch (Pick(0, 5)) {
        case 0:
          Line("Private Const mcMax" + std::to_string(i) + " As Long = " + std::to_string(Pick(1, 9999)));
          break;
        case 1:
          Line("Private mstrName" + std::to_string(i) + " As String");
          break;
        case 2:
          Line("Public g" + own + std::to_string(i) + "Count As Long ' shared with the forms");
          break;
        case 3:
          Line("Private Declare Function GetTickCount" + std::to_string(i) +
               " Lib \"kernel32\" Alias \"GetTickCount\" () As Long");
          break;
        case 4:
          Line("Private Type tRecord" + std::to_string(i));
          Line("    Key As String");
          Line("    Value As Variant");
          Line("End Type");
          break;
        default:
          Line("Public Enum eKind" + own + std::to_string(i));
          Line("    ek" + own + std::to_string(i) + "None = 0");
          Line("    ek" + own + std::to_string(i) + "Some = 1");
          Line("End Enum");
          break;
      }
    }
  }

  void Procedure(int32_t index, int32_t bodyLines) {
    // Real projects name their procedures apart; the narrow project repeats names between modules.
    std::string name = wide_ ? "Proc" + std::to_string(seed_) + "_" + std::to_string(index) : "Proc" + std::to_string(index);
    Line("");
    if (Pick(0, 2) == 0) Line("' " + name + ": does its part of the work and reports errors.");
    int32_t kind = Pick(0, 5);
    std::string end = "End Sub";
    if (kind == 0) {
      Line("Public Function " + name + "(ByVal lngValue As Long, _");
      Line("                Optional ByVal strText As String = \"\") As Long");
      end = "End Function";
    } else if (kind == 1) {
      Line("Public Property Get " + name + "() As String");
      end = "End Property";
    } else if (kind == 2) {
      Line("Private Function " + name + "(rcolItems As Collection) As Boolean");
      end = "End Function";
    } else {
      Line("Private Sub " + name + "(ByRef strValue As String)");
    }
    Line("    On Error GoTo ErrHandler");
    Line("    Dim i As Long, strTemp As String");
    int32_t written = 0;
    while (written < bodyLines) {
      switch (wide_ ? Pick(3, 9) : Pick(0, 4)) {
        case 0:
          Line("    For i = 1 To " + std::to_string(Pick(2, 100)));
          Line("        strTemp = strTemp & CStr(i) ' build it up");
          Line("    Next i");
          written += 3;
          break;
        case 1:
          Line("    If Len(strTemp) > " + std::to_string(Pick(0, 80)) + " Then");
          Line("        strTemp = Left$(strTemp, 10)");
          Line("    Else");
          Line("        strTemp = strTemp & \"End Sub\"");
          Line("    End If");
          written += 5;
          break;
        case 2:
          Line("    Select Case i");
          Line("        Case 1: strTemp = \"one\"");
          Line("        Case Else: strTemp = \"many\"");
          Line("    End Select");
          written += 4;
          break;
        case 3:
          Line("    Debug.Print \"" + name + "\", i, _");
          Line("        strTemp");
          written += 2;
          break;
        case 4:
          Line("    ' a comment that explains the next step");
          Line("    strTemp = Trim$(strTemp)");
          written += 2;
          break;
        case 5:
          Line("    If Not rsData.EOF Then strTemp = rsData.Fields(\"Name\").Value & vbNullString");
          Line("    Set objItem = colItems.Item(CStr(lngKey" + std::to_string(Pick(0, 9)) + ")) ' may be Nothing");
          written += 2;
          break;
        case 6:
          Line("    Call LogMessage(\"" + name + ": record \" & CStr(i) & \" of \" & CStr(lngCount), vbInformation)");
          written += 1;
          break;
        default:
          Line("    With objItem");
          Line("        .Caption = strTemp & \" (\" & Format$(Now, \"yyyy-mm-dd hh:nn\") & \")\"");
          Line("        .Enabled = (Len(strTemp) > 0) And Not mblnBusy");
          Line("    End With");
          written += 4;
          break;
      }
    }
    Line("    Exit " + end.substr(4));
    Line("ErrHandler:");
    Line("    Err.Raise Err.Number");
    Line(end);
  }

  void Code(int32_t lines) {
    Declarations(std::max(2, lines / 50));
    int32_t index = 0;
    while (lines_ < lines) Procedure(++index, Pick(4, 40));
  }

 private:
  std::mt19937 rng_;
  uint32_t seed_;
  bool wide_;
  std::string out_;
  int32_t lines_ = 0;
};

std::string Number(int32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

}  // namespace

std::string ModuleCode(int32_t lines, uint32_t seed, bool wide) {
  Writer w(seed, wide);
  w.Code(lines);
  return w.Take();
}

GeneratedProject Generate(const ProjectSpec& spec) {
  GeneratedProject project;
  project.name = "Synthetic";
  std::string vbp = "Type=Exe\r\n";
  vbp +=
      "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\Windows\\System32\\stdole2.tlb#OLE "
      "Automation\r\n";
  std::vector<GeneratedFile> files;
  int32_t per = std::max(1, spec.lines / std::max(1, spec.modules));
  for (int32_t i = 1; i <= spec.modules; ++i) {
    std::string code = ModuleCode(per, spec.seed + static_cast<uint32_t>(i), spec.wide);
    GeneratedFile f;
    if (i % 10 == 0) {
      std::string name = "frm" + Number(i);
      f.name = name + ".frm";
      f.bytes =
          "VERSION 5.00\r\nBegin VB.Form " + name + " \r\n   Caption         =   \"" + name +
          "\"\r\n   ClientHeight    =   3195\r\n   ClientLeft      =   60\r\n   ClientTop       =   345\r\n"
          "   ClientWidth     =   4680\r\n   ScaleHeight     =   3195\r\n   ScaleWidth      =   4680\r\n";
      for (int32_t c = 0; c < (spec.wide ? 40 : 8); ++c) {
        std::string ctl = "cmdAction";
        f.bytes += "   Begin VB.CommandButton " + ctl + " \r\n      Caption         =   \"Action " +
                   std::to_string(c) +
                   "\"\r\n      Height          =   375\r\n      Index           =   " + std::to_string(c) +
                   "\r\n      Left            =   120\r\n      TabIndex        =   " + std::to_string(c) +
                   "\r\n      Top             =   " + std::to_string(120 + c * 480) +
                   "\r\n      Width           =   1215\r\n";
        if (spec.wide)
          f.bytes +=
              "      BeginProperty Font \r\n         Name            =   \"MS Sans Serif\"\r\n"
              "         Size            =   8.25\r\n         Charset         =   0\r\n"
              "         Weight          =   400\r\n      EndProperty\r\n";
        f.bytes += "   End\r\n";
      }
      f.bytes += "End\r\nAttribute VB_Name = \"" + name +
                 "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\n"
                 "Attribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\n" +
                 code;
      vbp += "Form=" + f.name + "\r\n";
    } else if (i % 5 == 0) {
      std::string name = "cls" + Number(i);
      f.name = name + ".cls";
      f.bytes = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"" +
                name +
                "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = True\r\n"
                "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\n" +
                code;
      vbp += "Class=" + name + "; " + f.name + "\r\n";
    } else {
      std::string name = "mod" + Number(i);
      f.name = name + ".bas";
      f.bytes = "Attribute VB_Name = \"" + name + "\"\r\n" + code;
      vbp += "Module=" + name + "; " + f.name + "\r\n";
    }
    files.push_back(std::move(f));
  }
  vbp += "Startup=\"Sub Main\"\r\nName=\"" + project.name + "\"\r\n";
  project.files.push_back({project.name + ".vbp", vbp});
  for (auto& f : files) project.files.push_back(std::move(f));
  return project;
}

std::string NewTemporaryFolder() {
  std::string folder = (std::filesystem::temp_directory_path() / "quillo-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) std::abort();
  return folder;
}

void WriteProject(const GeneratedProject& project, const std::string& linuxFolder) {
  for (const auto& f : project.files) {
    std::ofstream out(linuxFolder + "/" + f.name, std::ios::binary);
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
  }
}

int32_t MiddleProcedureLine(const std::string& code) {
  std::vector<std::string> lines;
  for (size_t start = 0; start <= code.size();) {
    size_t end = code.find("\r\n", start);
    if (end == std::string::npos) end = code.size();
    lines.push_back(code.substr(start, end - start));
    start = end + 2;
  }
  auto line = static_cast<int32_t>(lines.size()) / 2;
  while (line < static_cast<int32_t>(lines.size()) && lines[static_cast<size_t>(line - 1)].rfind("Sub ", 0) != 0 &&
         lines[static_cast<size_t>(line - 1)].rfind("Public Function ", 0) != 0)
    ++line;
  return line;
}

}  // namespace projectgen
