#include "addin/codegen/module_names.h"

#include <string_view>
#include <unordered_set>
#include <vector>

#include "addin/model/clsConstant.h"
#include "addin/model/clsEnum.h"
#include "addin/model/clsVariable.h"
#include "addin/model/declaration_section.h"
#include "addin/model/module_words.h"
#include "addin/model/source_lines.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/control_classes.h"
#include "platform/ide/designer.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

using Names = std::unordered_set<std::string>;

// The name that opens the text: a letter, then name characters; "" when none does.
std::string_view LeadingName(std::string_view text) {
  text = vb::TrimBlanks(text);
  if (text.empty() || !vb::IsCharAlpha(text.front())) return {};
  return text.substr(0, vb::WordLength(text));
}

void Add(Names& names, std::string_view name) {
  if (!name.empty()) names.insert(vb::LCase(std::string(name)));
}

template <class Record>
void DeclaratorsTo(Names& names, std::string_view text) {
  vb::Collection<std::shared_ptr<Record>> records;
  vb::TryCall([&] { module_words::DeclaratorsAdd(text, records, {}); });
  for (const auto& record : records) Add(names, record->Name());
}

// The statements from the one after `index` up to its "End Enum" or "End Type": the first name of each
// that is no directive. Returns the index of the End line.
int32_t BlockMembers(const Statements& statements, int32_t index, std::string_view keyword, Names* names) {
  int32_t k = index + 1;
  for (; k <= statements.Count(); ++k) {
    const std::string_view statement = vb::TrimBlanks(statements.Item(k));
    if (vb::StartsWithWords(statement, {"End", keyword})) break;
    if (names && !statement.empty() && statement.front() != '#') Add(*names, LeadingName(statement));
  }
  return k;
}

// What the declaration section declares at module level, read statement by statement.
Names DeclaredNames(const std::shared_ptr<ide::CodeModule>& module) {
  Names names;
  Statements statements;
  DeclarationsParse(module, statements);
  for (int32_t index = 1; index <= statements.Count(); ++index) {
    std::string_view s = vb::TrimBlanks(statements.Item(index));
    const bool scoped = vb::TakeWord(s, "Public") || vb::TakeWord(s, "Private") ||
                        vb::TakeWord(s, "Global") || vb::TakeWord(s, "Friend");
    const bool dim = !scoped && (vb::TakeWord(s, "Dim") || vb::TakeWord(s, "Static"));
    if (vb::TakeWord(s, "Const")) {
      DeclaratorsTo<clsConstant>(names, s);
    } else if (vb::TakeWord(s, "Enum")) {
      index = BlockMembers(statements, index, "Enum", &names);
    } else if (vb::TakeWord(s, "Type")) {
      index = BlockMembers(statements, index, "Type", nullptr);
    } else if (vb::TakeWord(s, "Declare")) {
      if (vb::TakeWord(s, "Sub") || vb::TakeWord(s, "Function")) Add(names, LeadingName(s));
    } else if (vb::TakeWord(s, "Event")) {
      Add(names, LeadingName(s));
    } else if (scoped || dim) {
      DeclaratorsTo<clsVariable>(names, s);
    }
  }
  return names;
}

}  // namespace

NameSource ModuleMemberNames(const std::shared_ptr<ide::VBComponent>& component) {
  if (!component) return {};
  const auto module = component->CodeModule();
  auto declared = std::make_shared<const Names>(module ? DeclaredNames(module) : Names());
  return [component, declared, procedures = ProcedureNames(module)](std::string_view name) {
    if (declared->contains(vb::LCase(std::string(name))) || procedures(name)) return true;
    if (ide::IsDesignerMember(component->Type(), name)) return true;
    // A control of a designer's module; a control array is one name.
    bool control = false;
    vb::TryCall([&] {
      if (auto designer = component->Designer()) control = designer->VBControls()->Item(name) != nullptr;
    });
    return control;
  };
}

NameSource TypeMemberNames(const std::shared_ptr<ide::VBComponent>& component, const std::string& typeName) {
  auto members = std::make_shared<Names>();
  if (component)
    if (const auto module = component->CodeModule()) {
      Statements statements;
      DeclarationsParse(module, statements);
      for (int32_t index = 1; index <= statements.Count(); ++index) {
        std::string_view s = vb::TrimBlanks(statements.Item(index));
        if (!vb::TakeWord(s, "Public")) vb::TakeWord(s, "Private");
        if (!vb::TakeWord(s, "Type")) continue;
        const bool wanted = vb::TextEquals(LeadingName(s), typeName);
        index = BlockMembers(statements, index, "Type", wanted ? members.get() : nullptr);
        if (wanted) break;
      }
    }
  return [members](std::string_view name) { return members->contains(vb::LCase(std::string(name))); };
}

namespace {

// Whether one of the Enums has a member of the name (members are keyed Enum & "." & name).
bool IsEnumMember(const std::shared_ptr<EnumCollection>& enums, std::string_view name) {
  if (!enums) return false;
  for (const auto& block : *enums)
    if (block && block->Items().Find(block->Name() + "." + std::string(name))) return true;
  return false;
}

}  // namespace

NameSource ConstantNames(std::shared_ptr<ConstantCollection> moduleConsts,
                         std::shared_ptr<ConstantCollection> procConsts,
                         std::shared_ptr<EnumCollection> moduleEnums) {
  return [sources = std::vector<NameSource>{NamesOf(ProjectConstants), NamesOf(std::move(moduleConsts)),
                                            NamesOf(std::move(procConsts)), LibraryMemberNames()},
          enums = std::vector<std::shared_ptr<EnumCollection>>{ProjectEnums, std::move(moduleEnums)}](
             std::string_view name) {
    for (const auto& source : sources)
      if (source(name)) return true;
    for (const auto& some : enums)
      if (IsEnumMember(some, name)) return true;
    return false;
  };
}

}  // namespace basGlobal
