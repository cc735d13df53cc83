#pragma once
// The model's plain data records.
#include <cstdint>
#include <string>

#include "platform/vb/variant.h"

// A type of a referenced library (held in ProcGroups under Project & "." & Name), or a module of the
// code-library folder (Project "Library", the numbers 0 and the texts empty).
struct clsGroup {
  std::string Name;
  std::string Project;
  int16_t Number = 0;    // the type's position in its library
  int16_t TypeKind = 0;  // 0 enum ... 7 union
  std::string TypeKindStr;
  std::string HelpStr;
};

// A line label of a procedure, without its colon; HasReturn when a Return follows it before the
// next label.
struct clsLabel {
  std::string Name;
  bool HasReturn = false;
};

// A class, interface or other non-enum type of a referenced library.
struct clsLibClass {
  std::string Name;
  std::string Project;
};

// A name and a value (a number or a text): a standard module and the length of its text, for one.
struct clsItem {
  std::string Name;
  vb::Variant Value;
};
