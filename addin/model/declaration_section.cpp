#include "addin/model/declaration_section.h"

#include "addin/model/active_ide.h"
#include "addin/model/declarator.h"
#include "addin/model/source_lines.h"
#include "platform/ide/code_module.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// An item whose key is already held is left out; any other failure goes to the caller's handler.
template <class T>
void AddUnlessHeld(vb::Collection<T>& collection, const T& item, const std::string& key) {
  try {
    collection.Add(item, key);
  } catch (const vb::Error& e) {
    if (e.Number() != vb::errDuplicateKey) throw;
  }
}

std::string FirstWord(const std::string& text) {
  const auto words = vb::Split(text, " ");
  if (words.empty()) vb::Raise(vb::errSubscript);
  return words.front();
}

// A new Enum or Type record named by the first word of the text after its keyword.
template <class Block>
std::shared_ptr<Block> NewBlock(const std::string& text, const std::string& module_name, bool is_private) {
  auto record = std::make_shared<Block>();
  record->SetName(FirstWord(text));
  record->SetProject(active_ide::ProjectName());
  if (!module_name.empty()) record->SetModule(module_name);
  record->SetIsPrivate(is_private);
  return record;
}

}  // namespace

void DeclarationsParse(const std::shared_ptr<ide::CodeModule>& module, Statements& statements) {
  std::string pending;
  std::vector<std::string> parts;
  auto flush = [&] {
    if (pending.empty()) return;
    // parts is kept from one statement to the next, so its strings are reused: only the first
    // `count` are this statement's.
    const int32_t count = LineDisjunction(pending, parts);
    for (int32_t i = 0; i < count; ++i)
      if (!parts[static_cast<size_t>(i)].empty()) statements.Add(parts[static_cast<size_t>(i)]);
    pending.clear();
  };
  // Returns whether the statement goes on in the next line.
  auto read = [&](std::string_view line) {
    std::string_view text = BlankTrimmed(line);
    if (text.empty()) {
      flush();
      return false;
    }
    text = BlankTrimmed(text.substr(0, text.find('\'')));
    if (!pending.empty()) pending += ' ';
    if (!text.empty() && text.back() == '_') {
      pending += BlankTrimmed(text.substr(0, text.size() - 1));
      return true;
    }
    pending += text;
    flush();
    return false;
  };
  vb::TryCall([&] {
    const int32_t count = module->CountOfDeclarationLines();
    const int32_t total = module->CountOfLines();
    // The lines are only looked at: read where they are kept, not copied.
    bool continued = false;
    module->Store().ForEach([&](int32_t, std::string_view line) { continued = read(line); }, 0, count);
    // A count that stops inside a continued statement must not lose it: read on to its end.
    for (int32_t n = count; continued && n < total; ++n) continued = read(module->Store()[n]);
    flush();
  });
}

void EnumAdd(const std::string& text, const Statements& statements, int32_t index,
             vb::Collection<std::shared_ptr<clsEnum>>& enums,
             vb::Collection<std::shared_ptr<clsConstant>>& constants, const std::string& module_name,
             bool is_private) {
  vb::Handler h("basGlobal.EnumAdd");
  h.Trap([&] {
    auto record = NewBlock<clsEnum>(text, module_name, is_private);
    for (int32_t k = index + 1; k <= statements.Count(); ++k) {
      const std::string_view statement = BlankTrimmed(statements.Item(k));
      if (vb::TextEquals(statement.substr(0, 8), "End Enum")) break;
      if (statement.empty()) continue;
      auto member = std::make_shared<clsConstant>();
      member->SetName(std::string(BlankTrimmed(statement.substr(0, statement.find('=')))));
      member->SetEnumName(record->Name());
      member->SetProject(record->Project());
      member->SetType_("Long");
      AddUnlessHeld(record->Items(), member, member->EnumName() + "." + member->Name());
      AddUnlessHeld(constants, member, member->Name());
    }
    AddUnlessHeld(enums, record, record->Name());
  });
}

void TypeAdd(const std::string& text, const Statements&, int32_t,
             vb::Collection<std::shared_ptr<clsType>>& types, const std::string& module_name,
             bool is_private) {
  vb::Handler h("basGlobal.TypeAdd");
  h.Trap([&] {
    auto record = NewBlock<clsType>(text, module_name, is_private);
    AddUnlessHeld(types, record, record->Name());
  });
}

void DeclaredProcAdd(const std::string& text, const Statements&, int32_t,
                     vb::Collection<std::shared_ptr<Ky_ProcDef>>& procedures, const std::string& module_name,
                     bool is_public) {
  vb::Handler h("basGlobal.DeclaredProcAdd");
  h.Trap([&] {
    const auto words = vb::Split(text, " ");
    if (words.size() < 2) vb::Raise(vb::errSubscript);
    std::string name = words[1];
    const char suffix = declarator::TakeTypeSuffix(name);
    auto record = std::make_shared<Ky_ProcDef>();
    record->SetName(name);
    record->SetProject(active_ide::ProjectName());
    record->SetGroupName(record->Project());
    record->SetModuleName(module_name);
    record->SetProcIsFunction(vb::TextEquals(words[0], "Function"));
    record->SetProcIsPublic(is_public);
    if (record->ProcIsFunction()) {
      record->SetProcReturnType(declarator::ReturnTypeText(text));
      if (record->ProcReturnType().empty() && suffix)
        record->SetProcReturnType(TypeFromSuffix(std::string(1, suffix)));
    }
    record->ProcArguments()->init(text);
    AddUnlessHeld(procedures, record, record->Project() + "." + record->Name());
  });
}

}  // namespace basGlobal
