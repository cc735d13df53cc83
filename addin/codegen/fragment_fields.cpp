#include "addin/codegen/fragment_fields.h"

#include <cstdint>

#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/naming.h"
#include "addin/model/clsScanProc.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

std::string Capitalized(const std::string& text) {
  return vb::UCase(vb::Left(text, 1)) + vb::LCase(vb::Mid(text, 2));
}

bool Declared(const clsScanProc& scan, const std::string& name) {
  return (scan.ProcVars && scan.ProcVars->Find(name)) || (scan.ProcConsts && scan.ProcConsts->Find(name));
}

}  // namespace

void FragmentUseDefaults(std::string& fragment, clsScanProc& scan) {
  vb::Handler h("basGlobal.FragmentUseDefaults");
  h.Trap([&] {
    if (!vb::Like(fragment, "*{*}*")) return;
    for (int32_t open = vb::InStr(fragment, "{"); open > 0; open = vb::InStr(open + 1, fragment, "{")) {
      const int32_t close = vb::InStr(open, fragment, "}");
      if (close == 0) return;
      const std::string field = vb::Mid(fragment, open, close - open + 1);
      std::string type, name, defaultValue;
      FragmentFieldParse(field, type, name, defaultValue, false, true);
      fragment = vb::Replace(fragment, field, name, 1, -1, vb::vbTextCompare);
      scan.init(true);
      if (Declared(scan, name)) continue;
      const bool isDim = defaultValue.empty();
      std::string declaration =
          isDim ? "Dim " + name + " As " + type : "Const " + name + " As " + type + " = " + defaultValue;
      std::string moduleName =
          ObjRef(ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule())->Parent())->Name();
      if (!VarConstCodeAdd(declaration, moduleName, false, isDim, "", 0, false)) return;
    }
  });
}

std::string FragmentFieldParse(const std::string& field, std::string& type, std::string& name,
                               std::string& defaultValue, bool constFlag, bool constFromDefault) {
  if (vb::Len(field) < 2) return {};
  const std::string inner = vb::Mid(field, 2, vb::Len(field) - 2);
  if (inner.empty()) return {};
  const int32_t colon = vb::InStr(inner, ":");
  type = colon > 0 ? vb::Left(inner, colon - 1) : inner;
  // A library-qualified type is named after its class.
  std::string namingType = type;
  if (vb::Like(type, "*?.?*")) vb::TryCall([&] { namingType = vb::Split(type, ".").at(1); });
  name.clear();
  defaultValue.clear();
  if (colon > 0) {
    const std::string rest = vb::Trim(vb::Mid(inner, colon + 1));
    const int32_t equals = vb::InStr(rest, "=");
    name = vb::Trim(equals > 0 ? vb::Left(rest, equals - 1) : rest);
    if (vb::Len(rest) > vb::Len(name) && equals > 0) defaultValue = vb::Trim(vb::Mid(rest, equals + 1));
  }
  if (namingType.empty()) return {};

  vb::TryCall([&] {
    int32_t scope = 3;  // procedure level
    std::string prefix;
    const bool isConstant = constFromDefault ? !defaultValue.empty() : constFlag;
    const std::string formed = NameWithPrefix(name, namingType, nullptr, scope, isConstant, prefix);
    name = name.empty() && formed.empty()
               ? "var" + vb::UCase(vb::Left(namingType, 1)) + vb::Mid(namingType, 2)
               : formed;
  });
  vb::TryCall([&] { ValidateVarName(name, true); });
  while (!type.empty() && !vb::IsCharAlpha(type.back())) type.pop_back();
  type = Capitalized(type);
  return inner;
}

}  // namespace basGlobal
