#pragma once
// The protocol between the Variable and Constant Builders and a dialog that opens one of them as its
// child while it composes code (the parent). A parent is any form offering these members by name;
// nothing is declared between the two and every call is late-bound:
//   ModuleVars, ModuleConsts, ModuleProcs, ProcVars, ProcConsts   lists the child's name check reads
//   AddNewVar(variable, moduleLevel), AddNewConst(constant, moduleLevel)   a declaration was written
//   ArgInsert(name [, type])   the new name, to be put into what the parent composes
//   NewVariable(name, typeData)   only a parent named like "frmSelectFromList", in place of the others
// The parent sets the child's ParentForm before init, may fill txtName (and a constant's txtValue)
// after it, and shows the child modally.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "addin/codegen/name_checks.h"
#include "addin/model/project_model.h"
#include "platform/ui/dispatch.h"

namespace ui {
class Form;
}

// What a builder checks a new name against and looks the current procedure up in: the module and
// procedure at the caret as the builder scanned them, or the lists its parent handed over.
struct DeclarationLists {
  std::shared_ptr<VariableCollection> ModuleVars;
  std::shared_ptr<ConstantCollection> ModuleConsts;
  std::shared_ptr<ProcCollection> ModuleProcs;
  std::shared_ptr<EnumCollection> ModuleEnums;
  std::shared_ptr<TypeCollection> ModuleTypes;
  std::shared_ptr<VariableCollection> ProcVars;
  std::shared_ptr<ConstantCollection> ProcConsts;

  void Clear() { *this = DeclarationLists{}; }
  // The nine name sources of a new declaration's check, in their order.
  std::vector<basGlobal::NameSource> NameSources() const {
    return basGlobal::DeclarationNameSources(basGlobal::NamesOf(ModuleProcs), ModuleVars, ModuleConsts,
                                             ProcVars, ProcConsts);
  }
};

// A child's link to its parent: set once, by the parent, before init; dropped when the child closes,
// so that a shared builder opened later from the menu works alone again.
class ParentLink {
 public:
  const std::shared_ptr<ui::Form>& Get() const noexcept { return form_; }
  explicit operator bool() const noexcept { return form_ != nullptr; }
  // Kept only while the link is empty; a later Set leaves the first parent in place.
  void Set(std::shared_ptr<ui::Form> form);
  // At the child's closing. In testing mode the parent shows modeless behind the child, so it is
  // repainted; nothing of its data changes.
  void Drop();
  // The selection list hears of a new variable through NewVariable alone.
  bool IsSelectionList() const;

  // The five lists, in the order ModuleVars, ModuleConsts, ProcVars, ProcConsts, ModuleProcs. A
  // failure is reported under source; with stopAtFirst it abandons the lists after it, otherwise
  // only the failing list is missing.
  void ListsTake(DeclarationLists& lists, bool stopAtFirst, const char* source) const;
  // Before anything is written: 438 naming the first member the parent does not offer.
  void MembersCheck(std::initializer_list<std::string_view> members) const;
  // A callback after the declaration was written: a failure is reported under source and the OK
  // goes on, so that pressing OK again cannot write the declaration twice.
  void Notify(std::string_view member, ui::Args args, const char* source) const;

 private:
  std::shared_ptr<ui::Form> form_;
};
