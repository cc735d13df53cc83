#include "addin/statements/property_statement.h"

#include "addin/codegen/clsProperty.h"
#include "addin/codegen/property_insertion.h"
#include "addin/codegen/type_lists.h"
#include "addin/model/active_project.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"

namespace basQuillo {

bool PropertyStatementInsert(const std::string& name, const std::string& typeName) {
  clsProperty property;
  bool ready = false;
  vb::Handler h("basQuillo.VarConstCodeInsert");
  h.Trap([&] {
    property.Name = name;
    property.datatype = typeName;
    property.ModuleName = ObjRef(active_project::Pane()->CodeModule())->Name();
    property.DataType2 = basGlobal::TypeKindGet(typeName, nullptr, property.ModuleName);
    ready = true;
  });
  // The Property Builder's check of the member variable's name.
  if (const std::string refusal = property.MemberNameRefusal(); ready && !refusal.empty()) {
    ui::MsgBox(refusal, ui::vbExclamation);
    return false;
  }
  return ready && basGlobal::BuildPropCodeLines(property, false);
}

}  // namespace basQuillo
