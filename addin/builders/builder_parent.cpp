/*
 * Connects a builder to the dialog that opened it, reaching the parent's members by name. Set
 * stores the form and Drop releases it; in between, ListsTake copies the parent's lists into a
 * DeclarationLists and Notify passes a result back. Both trap failures under the caller's source
 * name, while MembersCheck raises to its caller and so has to run before a declaration is written.
 */
#include "addin/builders/builder_parent.h"

#include <functional>

#include "addin/services/globals.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"
#include "platform/vb/like.h"

namespace {

template <class T>
void ListTake(ui::Form& parent, std::string_view member, std::shared_ptr<T>& list) {
  list = ui::CallByName(&parent, member).As<T>();
}

}  // namespace

void ParentLink::Set(std::shared_ptr<ui::Form> form) {
  if (!form_) form_ = std::move(form);
}

void ParentLink::Drop() {
  if (form_ && TestingMode) vb::TryCall([&] { form_->Refresh(); });
  form_.reset();
}

bool ParentLink::IsSelectionList() const {
  return form_ && vb::Like(form_->Name(), "frmSelectFromList");
}

void ParentLink::ListsTake(DeclarationLists& lists, bool stopAtFirst, const char* source) const {
  if (!form_) return;
  ui::Form& parent = *form_;
  vb::Handler h(source);
  // Separate closures let Trap cover one read at a time: if ModuleConsts fails, ModuleVars stays
  // assigned, and ProcVars is still read unless stopAtFirst is set.
  const std::function<void()> steps[] = {
      [&] { ListTake(parent, "ModuleVars", lists.ModuleVars); },
      [&] { ListTake(parent, "ModuleConsts", lists.ModuleConsts); },
      [&] { ListTake(parent, "ProcVars", lists.ProcVars); },
      [&] { ListTake(parent, "ProcConsts", lists.ProcConsts); },
      [&] { ListTake(parent, "ModuleProcs", lists.ModuleProcs); },
  };
  for (const auto& step : steps)
    if (!h.Trap(step) && stopAtFirst) return;
}

void ParentLink::MembersCheck(std::initializer_list<std::string_view> members) const {
  for (std::string_view member : members)
    if (!ui::HasMember(form_.get(), member))
      vb::Raise(vb::errNoSuchMember, form_ ? form_->Name() : std::string(),
                "The parent form does not offer " + std::string(member));
}

void ParentLink::Notify(std::string_view member, ui::Args args, const char* source) const {
  vb::Handler h(source);
  h.Trap([&] { ui::CallByName(form_.get(), member, std::move(args)); });
}
