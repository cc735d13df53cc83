#pragma once
// A procedure a builder is about to create, and its code: the declaration, header comment, name
// constant and empty body, with the error handler, return line and hourglass merged in; then written
// into its module with the caret on the first empty body line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/colArguments.h"

namespace ide {
class VBProject;
}

class clsProcedure {
 public:
  std::string Name;
  std::string ID;              // its key among a class's methods
  std::string AccessibleType;  // "Public", "Private", "Friend" or ""
  std::string ProcType;        // "Sub", "Function" or "Property"
  std::string PropertyType;    // "Get", "Let" or "Set", for a Property
  std::string ReturnValueType;
  int32_t ReturnValueKind = 0;  // the type list's kind code of ReturnValueType: Enum, UserDefinedType ...
  bool IsStatic = false;
  std::string ModuleName;
  int32_t ModuleType = 0;
  bool IncludeComment = false;
  bool IncludeErrorHandler = false;
  std::string ErrorHandlerFile;
  std::string ErrorHandler;  // the template's text
  bool IncludeHourglass = false;
  std::string Description;
  bool ModuleNameConstant = false;
  bool ProcedureNameConstant = false;
  bool AddReturnStatement = false;
  bool ArgumentsOnSeparateLine = false;

  // A ready-made text that GenerateCode hands back as it is while not empty.
  void SetProcContent(const std::string& text) { content_ = text; }

  // Writes strCode into the component ModuleName, one blank line apart from the code around it: at its
  // end, or ahead of its first procedure. Into the active pane's module with blnSetCursor, the caret
  // goes to the last "<cursor>" or the first empty body line; otherwise the markers are only removed.
  // True when the text was written.
  bool Create(const std::string& strCode, const std::shared_ptr<ide::VBProject>& objVBProject,
              bool blnToEndOfModule, bool blnSetCursor);

  // Created empty on first use.
  std::shared_ptr<colArguments> Arguments();
  void SetArguments(std::shared_ptr<colArguments> arguments) { arguments_ = std::move(arguments); }
  // After the argument numbered lngDeletedNumber was removed: the ones after it move up.
  void ArgumentsRenumber(int32_t lngDeletedNumber);
  // The arguments by Number; a Number outside 1 to Count, or twice, raises 9.
  std::vector<std::shared_ptr<clsArgument>> ArgumentsInOrder();
  // 0 valid; 1 a required argument after an optional one; 2 an argument after a ParamArray.
  int32_t ArgumentsOrderIsBad();

  // The procedure's text, ending in CR LF; "" after a reported error.
  std::string GenerateCode();
  // The arguments in Number order, joined by ", "; with ArgumentsOnSeparateLine and a start position
  // above 0, each after the first on a line of its own, lined up under the first.
  std::string GetArgString(int32_t& lngStartPosition);

  // Merge into procedure text: the error-handler template, the return line before the exit label (or
  // the End line), the hourglass on after the declarations and off before the Exit statement.
  void AddErrorHandler(std::string& strProcedureText);
  void AddReturnLine(std::string& strProcedureText);
  void AddHourglass(std::string& strProcedureText);

 private:
  std::string BuildHourglass(bool on);
  void CursorPositionSet(const std::shared_ptr<ide::VBProject>& objVBProject);

  std::shared_ptr<colArguments> arguments_;
  std::string content_;
  std::string declaration_;  // the last generated declaration, without its line break
};
