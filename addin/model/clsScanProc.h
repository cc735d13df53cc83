#pragma once
// The procedure at the caret of the active code pane: its name and kind, its line positions, its
// declaration area and exit line, its local variables, constants and line labels.
#include <cstdint>
#include <memory>
#include <string>

#include "addin/model/project_model.h"
#include "addin/model/source_lines.h"

namespace ide {
class CodeModule;
class CodePane;
}  // namespace ide

using LabelCollection = vb::Collection<std::shared_ptr<clsLabel>>;

class clsScanProc {
 public:
  std::shared_ptr<VariableCollection> ProcVars;  // locals, and the arguments when asked for
  std::shared_ptr<ConstantCollection> ProcConsts;
  std::shared_ptr<LabelCollection> ProcLabels;  // in order of appearance
  int32_t ProcExitLine = 0;

  // Line numbers given as their decimal digits.
  std::string ProcDeclAreaEndLine() const { return std::to_string(decl_area_end_); }
  std::string ProcDeclAreaStartLine() const { return std::to_string(decl_area_start_); }
  std::string ProcDeclAreaLineCount() const { return std::to_string(decl_area_count_); }
  std::string ProcDefLineCount() const { return std::to_string(def_line_count_); }

  std::string ProcName;           // "" when the caret is outside every procedure
  std::string ProcTypeStr;        // "Sub", "Function" or "Property"
  int32_t ProcStartLine = 0;      // as the IDE counts it, comments above the header included
  int32_t ProcRealStartLine = 0;  // the header statement
  int32_t ProcEndLine = 0;        // as the IDE counts it
  int32_t ProcRealEndLine = 0;    // the End statement, or the last line of a procedure without one
  bool ProcHasEnd = false;        // the procedure has its End statement
  bool ProcOneLine = false;       // written on one line, End and all: it has no line for a body
  int32_t ProcType = 0;           // 0 Sub or Function, 1 Property Let, 2 Property Set, 3 Property Get

  // Scans the procedure at the caret; with fArgToVar its arguments join ProcVars.
  void init(bool fArgToVar);

 private:
  int32_t CursorLineGet() const;
  // The steps of init.
  bool Locate(ide::CodePane& pane, ide::CodeModule& module);       // false outside every procedure
  void DeclarationsRead(const basGlobal::Statements& statements);  // locals, constants, labels
  void DeclaratorsAdd(const std::string& declarators, bool constants);
  void ArgsToVarsAdd();
  void AreasMeasure();  // the exit line and the declaration area

  int32_t decl_area_end_ = 0, decl_area_start_ = 0, decl_area_count_ = 0, def_line_count_ = 0;
};
