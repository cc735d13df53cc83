#include "addin/codegen/event_procedure.h"

#include "addin/model/declaration_section.h"
#include "addin/model/source_lines.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// Whether the module declares a variable of that name WithEvents.
bool DeclaresWithEvents(const std::shared_ptr<ide::CodeModule>& module, std::string_view name) {
  Statements statements;
  DeclarationsParse(module, statements);
  for (std::string_view statement : statements) {
    std::string_view s = vb::TrimBlanks(statement);
    if (!vb::TakeWord(s, "Public") && !vb::TakeWord(s, "Private") && !vb::TakeWord(s, "Dim")) continue;
    if (vb::TakeWord(s, "WithEvents") && vb::TextEquals(s.substr(0, vb::WordLength(s)), name)) return true;
  }
  return false;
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
    if (const auto module = component->CodeModule(); module && DeclaresWithEvents(module, object))
      return true;
  }
  return false;
}

}  // namespace basGlobal
