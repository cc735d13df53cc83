#include "addin/model/declaration_section.h"

#include <algorithm>

#include "addin/model/active_ide.h"
#include "addin/model/declarator.h"

#include "addin/model/module_words.h"
#include "addin/model/source_lines.h"
#include "platform/ide/code_module.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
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

// A new Enum or Type record named by the first word of the text after its keyword.
template <class Block>
std::shared_ptr<Block> NewBlock(std::string_view text, const std::string& module_name, bool is_private) {
  auto record = std::make_shared<Block>();
  if (text.empty()) vb::Raise(vb::errSubscript);
  record->SetName(std::string(module_words::Words(text).first));
  record->SetProject(active_ide::ProjectName());
  if (!module_name.empty()) record->SetModule(module_name);
  record->SetIsPrivate(is_private);
  return record;
}

// One more branch declares the member. Branches that cover every configuration of an #If block (each
// of its branches, an #Else among them) are the one branch the block stands in; outside every #If,
// the member is declared in every configuration.
void BranchAdd(clsConstant& member, const std::vector<std::string>& branch) {
  using Branch = std::vector<std::string>;
  std::vector<Branch> branches = member.Branches();
  if (branches.empty()) return;
  if (branch.empty()) return member.SetBranches({});
  auto holds = [&](const Branch& b) {
    return std::find(branches.begin(), branches.end(), b) != branches.end();
  };
  if (!holds(branch)) branches.push_back(branch);
  for (bool merged = true; merged;) {
    merged = false;
    for (const Branch& last : branches) {
      // The #Else branch of a block lists the block's #If and every #ElseIf before it.
      if (vb::DirectiveOf(last.back()) != vb::Directive::Else) continue;
      size_t open = last.size() - 1;
      while (open > 0 && vb::DirectiveOf(last[open]) != vb::Directive::If) --open;
      if (vb::DirectiveOf(last[open]) != vb::Directive::If) continue;
      bool every = true;
      for (size_t end = open + 1; end < last.size() && every; ++end)
        every = holds(Branch(last.begin(), last.begin() + static_cast<std::ptrdiff_t>(end)));
      if (!every) continue;
      const Branch block(last.begin(), last.begin() + static_cast<std::ptrdiff_t>(open) + 1);
      const Branch outer(block.begin(), block.end() - 1);
      if (outer.empty()) return member.SetBranches({});
      std::erase_if(branches, [&](const Branch& b) {
        return b.size() >= block.size() && std::equal(block.begin(), block.end(), b.begin());
      });
      if (!holds(outer)) branches.push_back(outer);
      merged = true;
      break;
    }
  }
  member.SetBranches(std::move(branches));
}

}  // namespace

bool OpenDirectives::Read(std::string_view statement) {
  if (statement.empty() || statement.front() != '#') return false;
  switch (vb::DirectiveOf(statement)) {
    case vb::Directive::If: open_.push_back({std::string(statement)}); break;
    case vb::Directive::ElseIf:
    case vb::Directive::Else:
      if (!open_.empty()) open_.back().emplace_back(statement);
      break;
    case vb::Directive::EndIf:
      if (!open_.empty()) open_.pop_back();
      break;
    case vb::Directive::Other: break;
  }
  return true;
}

std::vector<std::string> OpenDirectives::Lines() const {
  std::vector<std::string> lines;
  for (const auto& block : open_) lines.insert(lines.end(), block.begin(), block.end());
  return lines;
}

void DeclarationsParse(const std::shared_ptr<ide::CodeModule>& module, Statements& statements) {
  vb::Joiner joiner;
  // A statement of one line is read where it stands; only one continued over several is kept.
  auto read = [&](std::string_view line) {
    if (!joiner.Add(line) || joiner.Joined().empty()) return;
    const std::string_view text = joiner.OneLine() ? joiner.Joined() : statements.Keep(joiner.Take());
    vb::ForEachStatement(text, [&](std::string_view statement) {
      statement = BlankTrimmed(statement);
      if (!statement.empty()) statements.Add(statement);
    });
  };
  vb::TryCall([&] {
    const int32_t count = module->CountOfDeclarationLines();
    const int32_t total = module->CountOfLines();
    const ide::CodeLines lines = module->LinesView(1, total);
    lines.ForEach([&](int32_t, std::string_view line) { read(line); }, 1, count);
    // A count that stops inside a continued statement must not lose it: read on to its end.
    for (int32_t n = count + 1; joiner.Pending() && n <= total; ++n) read(lines[n]);
  });
}

void EnumAdd(std::string_view text, const Statements& statements, int32_t index,
             vb::Collection<std::shared_ptr<clsEnum>>& enums,
             vb::Collection<std::shared_ptr<clsConstant>>& constants, const std::string& module_name,
             bool is_private, const OpenDirectives& outer) {
  vb::Handler h("basGlobal.EnumAdd");
  h.Trap([&] {
    auto record = NewBlock<clsEnum>(text, module_name, is_private);
    // The same Enum in another #If branch of the module: one configuration compiles each, so its
    // members are the enum's too, under their branch's directives.
    if (!outer.Empty())
      if (const auto* held = enums.Find(record->Name());
          held && *held && vb::TextEquals((*held)->Module(), record->Module()))
        record = *held;
    OpenDirectives open = outer;
    // A member's key in its enum, EnumName.Name, written over for each member: one text, not one each.
    std::string key = record->Name() + ".";
    const size_t name_at = key.size();
    for (int32_t k = index + 1; k <= statements.Count(); ++k) {
      const std::string_view statement = vb::TrimBlanks(statements.Item(k));
      if (vb::StartsWithWords(statement, {"End", "Enum"})) break;
      if (statement.empty()) continue;
      // A directive between the members (#If, #Else, #End If, #Const) is no member.
      if (open.Read(statement)) continue;
      auto member = std::make_shared<clsConstant>();
      const std::string_view name = vb::DeclaredNameAt(statement);
      // A line VB refuses as a member declares none.
      if (name.empty()) continue;
      member->SetName(std::string(name));
      if (const size_t equals = statement.find('=', name.size()); equals != std::string_view::npos)
        member->SetEnumValue(std::string(vb::TrimBlanks(statement.substr(equals + 1))));
      key.replace(name_at, std::string::npos, member->Name());
      // A name declared again, in another branch of an #If: the member is declared in that branch too.
      if (const auto* held = record->Items().Find(key); held && *held) {
        BranchAdd(**held, open.Lines());
        continue;
      }
      if (!open.Empty()) member->SetBranches({open.Lines()});
      member->SetEnumName(record->Name());
      member->SetProject(record->Project());
      member->SetType_("Long");
      AddUnlessHeld(record->Items(), member, key);
      AddUnlessHeld(constants, member, member->Name());
    }
    AddUnlessHeld(enums, record, record->Name());
  });
}

void TypeAdd(std::string_view text, const Statements&, int32_t,
             vb::Collection<std::shared_ptr<clsType>>& types, const std::string& module_name,
             bool is_private) {
  vb::Handler h("basGlobal.TypeAdd");
  h.Trap([&] {
    auto record = NewBlock<clsType>(text, module_name, is_private);
    AddUnlessHeld(types, record, record->Name());
  });
}

void DeclaredProcAdd(std::string_view text, const Statements&, int32_t,
                     vb::Collection<std::shared_ptr<Ky_ProcDef>>& procedures, const std::string& module_name,
                     bool is_public) {
  vb::Handler h("basGlobal.DeclaredProcAdd");
  h.Trap([&] {
    module_words::Statement words = module_words::Words(text);
    // The VBA7 branch of an #If writes "Declare PtrSafe Function".
    if (vb::TextEquals(words.first, "PtrSafe")) words = module_words::Words(module_words::NameText(text, 9));
    // Only "Declare Sub name" or "Declare Function name" declares a procedure: a line VB refuses, or
    // one still being typed, declares nothing.
    if (!(vb::TextEquals(words.first, "Sub") || vb::TextEquals(words.first, "Function")) ||
        !module_words::DeclaresAName(words.second))
      return;
    std::string name(words.second);
    const char suffix = declarator::TakeTypeSuffix(name);
    auto record = std::make_shared<Ky_ProcDef>();
    record->SetName(name);
    record->SetProject(active_ide::ProjectName());
    record->SetGroupName(record->Project());
    record->SetModuleName(module_name);
    record->SetProcIsFunction(vb::TextEquals(words.first, "Function"));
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
