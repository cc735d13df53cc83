/*
 * Writes a property from a name and a type: a clsProperty is filled from these and the module in
 * the active code pane, its member variable's name is checked against the module's members, and
 * the generator then writes the code.
 */
#include "addin/statements/property_statement.h"

#include <vector>

#include "addin/codegen/clsProperty.h"
#include "addin/codegen/module_names.h"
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
  std::vector<basGlobal::NameSource> taken;
  // Set as the last step of the trapped block, so a failure anywhere in it leaves false and
  // neither the message nor the generator runs.
  bool ready = false;
  vb::Handler h("basQuillo.VarConstCodeInsert");
  h.Trap([&] {
    property.Name = name;
    property.datatype = typeName;
    const auto module = ObjRef(active_project::Pane()->CodeModule());
    property.ModuleName = module->Name();
    taken = {basGlobal::ModuleMemberNames(module->Parent())};
    // Needs ModuleName, set above.
    property.DataType2 = basGlobal::TypeKindGet(typeName, nullptr, property.ModuleName);
    ready = true;
  });
  // The Property Builder's check of the member variable's name.
  if (const std::string refusal = property.MemberNameRefusal(taken); ready && !refusal.empty()) {
    ui::MsgBox(refusal, ui::vbExclamation);
    return false;
  }
  return ready && basGlobal::BuildPropCodeLines(property, false);
}

}  // namespace basQuillo
