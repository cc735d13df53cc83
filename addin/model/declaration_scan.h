#pragma once
// The loop the module scan and the project scan share: each statement of a module's declaration
// section classified, and the record it declares added to its collection.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "addin/model/module_words.h"
#include "addin/model/project_model.h"
#include "platform/ide/fwd.h"

namespace basGlobal {

// What a declaration statement declares, and where the text after its keywords starts (from 1).
enum class DeclarationKind { Nothing, Constant, Variable, Enum, Type, Declare };
struct DeclarationFound {
  DeclarationKind kind = DeclarationKind::Nothing;
  int32_t position = 0;
};
// Each scan has its own rule for which statements count (standard: the module is a standard one).
using DeclarationClassifier = DeclarationFound (*)(std::string_view statement,
                                                   const module_words::Statement& words, bool standard);

// Where the records go. A collection is looked at when a record is added to it, so an unset one fails
// (91) only the statement that needs it. Records of the project model carry their module's name and
// its Declare procedures are public; those of one module's scan are private to it.
struct DeclarationCollections {
  std::shared_ptr<ProcCollection>* procedures;
  std::shared_ptr<VariableCollection>* variables;
  std::shared_ptr<ConstantCollection>* constants;
  std::shared_ptr<EnumCollection>* enums;
  std::shared_ptr<TypeCollection>* types;
  bool projectModel;
};

void DeclarationsScan(const std::shared_ptr<ide::CodeModule>& module, const std::string& module_name,
                      bool standard, DeclarationClassifier classify, const DeclarationCollections& into);

}  // namespace basGlobal
