#pragma once
// One class property to generate: a private member variable and the Property Get, Let and Set
// procedures over it, each optionally with a header, a name constant, an error handler and the
// hourglass.
#include <cstdint>
#include <string>
#include <vector>

#include "addin/codegen/name_checks.h"

class clsProperty {
 public:
  std::string Name;
  std::string ID;         // its key among a class's properties
  std::string datatype;   // "" for an untyped property
  int32_t DataType2 = 0;  // the type list's kind code: 10003 enum and 10004 user-defined type are values
  std::string AccessibleType;
  bool GetPart = true;
  bool SetPart = true;  // Let and/or Set
  std::string Description;
  bool IncludeErrorHandler = false;
  std::string ErrorHandlerFile;
  std::string ErrorHandler;  // the template's text
  bool IsStatic = false;
  bool IncludeHourglass = false;
  bool IncludeHeader = false;
  std::string ModuleName;
  bool ModuleNameConstant = false;
  bool ProcedureNameConstant = false;

  // Takes what an edit in the Property Builder carries: every field but ID, the key among the class's
  // properties, and ModuleName, the module it is written to.
  void TakeEdit(const clsProperty& edit);

  // The Get (vblnGet) and the Let and/or Set procedures (vblnSet), by the kind of the type: a value
  // gets Get and Let, a Variant or no type Get with an IsObject test, Let and Set, an object Get and
  // Set. "" when neither is asked for, or after a reported error.
  std::string PropertyProceduresCodeCreate(bool vblnGet, bool vblnSet);
  // The member variable: the module prefix (setting 11), the type's prefix ("var" without one, none
  // when the name carries it already), Name. An empty rstrPropType receives the type whose prefix
  // begins rstrPropName.
  std::string PrivPropVarName(std::string& rstrPropType, std::string& rstrPropName);
  // Why VB would refuse the member variable's name: longer than the 255 characters a name may have
  // ("Identifier too long"), or, where the property's own name is new to the module, a name one of
  // `taken` (the module's names) already holds ("Duplicate declaration in current scope"). The text
  // says what to do; "" when VB takes it.
  std::string MemberNameRefusal(const std::vector<basGlobal::NameSource>& taken = {});

 private:
  // One procedure: the declaration (its line break included), the header and name constant, the body,
  // End Property and an empty line, then the handler and hourglass merged in.
  std::string ProcedureText(const std::string& declaration, const std::string& body);
  void PropertyGetCodeCreate(std::string& text, const std::string& member);
  void PropertyLetCodeCreate(std::string& text, const std::string& member);
  void CodeFragmentsAdd(std::string& text);
};

namespace basGlobal {

// " As " and the type; "" without a type.
std::string AsClause(const std::string& type);

}  // namespace basGlobal
