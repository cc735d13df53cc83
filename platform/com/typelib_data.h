#pragma once
// A type library as its description file gives it: the library, its types and their members. The
// descriptions stand in for the machine's registered type libraries (format in typelibs/README.md).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/variant.h"

namespace com {

// The OLE type kinds.
enum TypeKinds : int16_t {
  TKIND_ENUM = 0,
  TKIND_RECORD = 1,
  TKIND_MODULE = 2,
  TKIND_INTERFACE = 3,
  TKIND_DISPATCH = 4,
  TKIND_COCLASS = 5,
  TKIND_ALIAS = 6,
  TKIND_UNION = 7,
  TKIND_MAX = 8,
};

// Invoke-kind bits; a property with several accessors combines them.
enum InvokeKinds : int32_t {
  INVOKE_UNKNOWN = 0,
  INVOKE_FUNC = 1,
  INVOKE_PROPERTYGET = 2,
  INVOKE_PROPERTYPUT = 4,
  INVOKE_PROPERTYPUTREF = 8,
  INVOKE_CONST = 32,
};

// The OLE variant-type codes the descriptions use.
enum TliVarType : int32_t {
  VT_EMPTY = 0,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_UI1 = 17,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_VECTOR = 0x1000,
  VT_ARRAY = 0x2000,
};

// A parameter's, return value's or record field's type. A user-defined type (an enum, record,
// interface, coclass or alias) has the base code 0 and names its type: "Name" in this library,
// "Library.Name" in another.
struct TypeDesc {
  int32_t var_type = VT_VARIANT;
  std::string user_type;
  bool by_val = true;  // a parameter passed by reference has one level of indirection more
};

struct ParamData {
  std::string name;
  TypeDesc type;
  bool optional = false;
  bool has_default = false;
  vb::Variant default_value;
};

struct MemberData {
  std::string name;
  int32_t invoke_kind = INVOKE_FUNC;  // INVOKE_CONST for a constant or an enum member
  TypeDesc return_type;               // VT_VOID for a Sub
  std::vector<ParamData> params;
  bool param_array = false;  // the last parameter takes the rest of the arguments
  std::string help_string;
  int32_t help_context = 0;
  vb::Variant value;  // a constant's value
};

struct TypeData {
  std::string name;
  TypeKinds kind = TKIND_MODULE;
  std::string help_string;
  std::vector<MemberData> members;
  TypeDesc alias_of;              // an alias: the type it stands for
  std::string default_interface;  // a coclass: the interface whose members it shows
  bool app_object = false;        // a coclass whose members are used without qualification
  int32_t line = 0;               // where its description starts
};

struct LibraryData {
  std::string name, description, guid, help_file;
  std::vector<std::string> files;  // the file names it is found at ("MSVBVM60.DLL\3": resource 3)
  std::vector<TypeData> types;     // in type-info number order

  // The type of that name (without regard to case), or -1.
  int32_t TypeNumber(std::string_view name) const;
};

// Parses one description. A malformed one raises an error naming the file, the line and the fault.
std::shared_ptr<const LibraryData> ParseTypeLibDescription(std::string_view text,
                                                           const std::string& file_name);

}  // namespace com
