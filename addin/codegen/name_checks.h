#pragma once
// The checks a new name passes before a builder writes it: a valid identifier, not a keyword, not
// already used. A failed check raises one of the NameCheckError numbers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "addin/model/project_model.h"
#include "platform/ide/fwd.h"
#include "platform/vb/collection.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

enum NameCheckError : int32_t {
  errNameInvalid = vb::vbObjectError + 17300,  // text 1001
  errNameUsed = vb::vbObjectError + 17301,     // text 1002
  errNameKeyword = vb::vbObjectError + 17302,  // text 1003
  errNameMissing = vb::vbObjectError + 17303,  // the run time's own description
};

// One keyed collection a uniqueness check asks: true when it holds a named item under the key.
using NameSource = std::function<bool(std::string_view key)>;

template <class T>
requires requires(const T& item) {
  item.Name;
} || requires(const T& item) {
  item.Name();
}
NameSource NamesOf(std::shared_ptr<vb::Collection<std::shared_ptr<T>>> collection) {
  return [collection = std::move(collection)](std::string_view key) {
    if (!collection) return false;
    auto* item = collection->Find(key);
    return item != nullptr && *item != nullptr;
  };
}

// The items of a project-wide collection (ProjectProcs, ProjectVariables ...) that one module declares,
// under keyPrefix & name.
template <class T>
NameSource NamesIn(std::shared_ptr<vb::Collection<std::shared_ptr<T>>> collection, std::string moduleName,
                   std::string keyPrefix = {}) {
  return [collection = std::move(collection), moduleName = std::move(moduleName),
          keyPrefix = std::move(keyPrefix)](std::string_view key) {
    if (!collection) return false;
    auto* item = collection->Find(keyPrefix + std::string(key));
    return item != nullptr && *item != nullptr && vb::TextEquals((*item)->ModuleName(), moduleName);
  };
}

// The members of the referenced libraries: under keyPrefix & name ("VBA." for the language's own
// library), or without a prefix in every library the model read.
NameSource LibraryMemberNames(std::string keyPrefix = {});

// The procedures of a module by name, any kind, as the code window knows them: no record of each is
// built to ask.
NameSource ProcedureNames(std::shared_ptr<ide::CodeModule> module);

// The nine lists a new variable or constant must not clash with, in the order they are asked: the
// libraries' members, the project's procedures, variables and constants, then the module's and the
// procedure's (any of them may be unset).
std::vector<NameSource> DeclarationNameSources(NameSource moduleProcs,
                                               std::shared_ptr<VariableCollection> moduleVars,
                                               std::shared_ptr<ConstantCollection> moduleConsts,
                                               std::shared_ptr<VariableCollection> procVars,
                                               std::shared_ptr<ConstantCollection> procConsts);

// Fills KeywordTable.
void KeywordsInit();
// errNameMissing for "", errNameInvalid for 256 characters or more, a first character that is no letter
// or a later one that is neither letter, digit nor "_".
void NameSyntaxCheck(std::string_view name);
// errNameKeyword when the name is one of the keywords, or another word VB refuses as a name, case
// ignored.
void KeywordCheck(std::string_view name);
// errNameUsed when the name is the active project's name (checkProjectName), a key of one of the
// collections, or a component's name (checkComponents); project and component names compare with case.
void NameUniqueCheck(std::string_view name, bool checkProjectName, bool checkComponents,
                     const std::vector<NameSource>& collections = {});
// The three checks with the user's say: 0 passed, 6 a failed check kept, 7 or 2 the name refused,
// errNameMissing for an empty name.
int32_t CheckNewNameIsOK(std::string_view name, bool checkProjectName, bool checkComponents,
                         const std::vector<NameSource>& collections = {});
// Makes the name usable without asking: a number is appended (1, 2 ...) while it is a keyword or in use.
void ValidateVarName(std::string& name, bool checkLibrary, const std::vector<NameSource>& collections = {});

}  // namespace basGlobal
