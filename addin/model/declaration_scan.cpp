/*
 * Walks a module's declaration statements in order and files what each declares into the caller's
 * collections. The classifier decides which statements count and where their text starts; the kind
 * it returns picks the adder. One OpenDirectives runs along with the loop, so an Enum is filed
 * under the #If branches around it.
 */
#include "addin/model/declaration_scan.h"

#include "addin/model/declaration_section.h"
#include "addin/services/object_ref.h"

namespace basGlobal {

void DeclarationsScan(const std::shared_ptr<ide::CodeModule>& module, const std::string& module_name,
                      bool standard, DeclarationClassifier classify, const DeclarationCollections& into) {
  Statements statements;
  DeclarationsParse(module, statements);
  const bool moduleOnly = !into.projectModel;
  const std::string owner = into.projectModel ? module_name : std::string();
  OpenDirectives open;  // where an Enum stands
  for (int32_t index = 1; index <= statements.Count(); ++index) {
    const std::string_view statement = statements.Item(index);
    // Directives are taken before classifying, since missing one would leave open out of step for
    // the Enums after it.
    if (open.Read(statement)) continue;
    const DeclarationFound found = classify(statement, module_words::Words(statement), standard);
    if (found.kind == DeclarationKind::Nothing) continue;
    const std::string_view text = module_words::NameText(statement, found.position);
    if (text.empty()) continue;
    switch (found.kind) {
      case DeclarationKind::Enum:
        // EnumAdd reads ahead on its own copy of open. The index stays put, so this loop meets the
        // directives between the members too and its #If blocks stay balanced.
        EnumAdd(text, statements, index, *ObjRef(*into.enums), *ObjRef(*into.constants), module_name,
                moduleOnly, open);
        break;
      case DeclarationKind::Type:
        TypeAdd(text, statements, index, *ObjRef(*into.types), module_name, moduleOnly);
        break;
      case DeclarationKind::Declare:
        DeclaredProcAdd(text, statements, index, *ObjRef(*into.procedures), module_name, into.projectModel);
        break;
      case DeclarationKind::Constant:
        module_words::DeclaratorsAdd(text, *ObjRef(*into.constants), owner);
        break;
      case DeclarationKind::Variable:
        module_words::DeclaratorsAdd(text, *ObjRef(*into.variables), owner);
        break;
      case DeclarationKind::Nothing: break;
    }
  }
}

}  // namespace basGlobal
