#include "addin/codegen/event_procedure.h"

#include <optional>
#include <string>
#include <vector>

#include "addin/model/module_declarations.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/control_classes.h"
#include "platform/ide/project.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// The type of the module's variable of that name declared WithEvents; none when it declares none.
std::optional<std::string> WithEventsType(const std::shared_ptr<ide::CodeModule>& module,
                                          std::string_view name) {
  for (const ModuleDeclaration& item : ModuleDeclarations(module))
    if (item.kind == ModuleDeclaration::Kind::Variable && item.withEvents && vb::TextEquals(item.name, name))
      return item.type;
  return std::nullopt;
}

// Whether the module declares the event (every event is public).
bool DeclaresEvent(const std::shared_ptr<ide::CodeModule>& module, std::string_view event) {
  return ModuleDeclarations(module).Find(ModuleDeclaration::Kind::Event, event) != nullptr;
}

bool ClassRaises(const ide::ControlClass& cls, std::string_view event) {
  for (const auto& [name, parameters] : cls.events)
    if (vb::TextEquals(name, event)) return true;
  return false;
}

// Whether an object of the type raises the event: a class, form or user control of the project by its
// Event statements (a form also by its designer's events), a control or form class of the IDE by its
// events. None for a type nobody here knows, which may raise it.
std::optional<bool> Raises(const std::shared_ptr<ide::VBComponent>& component, std::string type,
                           std::string_view event) {
  const auto project = component->Project();
  // The project's own name may qualify its classes.
  if (const size_t dot = type.find('.');
      project && dot != std::string::npos && vb::TextEquals(type.substr(0, dot), project->Name()))
    type.erase(0, dot + 1);
  std::shared_ptr<ide::VBComponent> own;
  if (project && type.find('.') == std::string::npos)
    vb::TryCall([&] { own = project->VBComponents()->Find(type); });
  if (own) {
    switch (own->Type()) {
      case ide::vbext_ct_ActiveXDesigner: return std::nullopt;
      case ide::vbext_ct_VBForm:
      case ide::vbext_ct_VBMDIForm:
        if (const ide::ControlClass* form = ide::FindControlClass(own->DesignerID());
            form && ClassRaises(*form, event))
          return true;
        break;
      default: break;
    }
    return DeclaresEvent(own->CodeModule(), event);
  }
  if (const ide::ControlClass* cls = ide::FindControlClassOfType(type)) return ClassRaises(*cls, event);
  return std::nullopt;
}

}  // namespace

bool IsEventProcedure(const std::shared_ptr<ide::VBComponent>& component, std::string_view procName) {
  if (!component) return false;
  // A control's name may hold "_" too: each split is asked, the object's name first.
  for (size_t at = procName.find('_'); at != std::string_view::npos; at = procName.find('_', at + 1)) {
    const std::string_view object = procName.substr(0, at), event = procName.substr(at + 1);
    if (object.empty() || event.empty()) continue;
    // The IDE knows the events of the module's own object and of its controls, as it lists them in
    // the code window's boxes.
    if (vb::TryCall([&] { component->EventParameters(object, event); }).first) return true;
    const auto module = component->CodeModule();
    if (!module) continue;
    if (const auto type = WithEventsType(module, object);
        type && Raises(component, *type, event).value_or(true))
      return true;
  }
  return false;
}

}  // namespace basGlobal
