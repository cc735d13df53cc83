/*
 * Reads a module's declaration section into a flat list of declarations. The constructor parses
 * the section into statements and hands them to a Reader, which strips leading keywords one at a
 * time to find the kind of each statement. Variables and constants go through the model's own
 * declarator parsers, while blocks consume several statements at once. The list is filled once,
 * and Find and the iterators then only read it.
 */
#include "addin/model/module_declarations.h"

#include "addin/model/clsConstant.h"
#include "addin/model/clsVariable.h"
#include "addin/model/declaration_section.h"
#include "addin/model/module_words.h"
#include "addin/model/source_lines.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

using Kind = ModuleDeclaration::Kind;

// The name that opens the text, one in brackets read as the name inside them; "" when none does.
std::string_view LeadingName(std::string_view text) {
  return vb::DeclaredNameAt(vb::TrimBlanks(text));
}

class Reader {
 public:
  explicit Reader(std::vector<ModuleDeclaration>& items) : items_(items) {}

  // TakeWord shortens s on a match, so each test sees what the earlier ones left. "Private Const A
  // = 1, B = 2" gives the scope "Private", then loses "Const", and Declarators receives "A = 1, B
  // = 2".
  void Read(const Statements& statements) {
    for (int32_t index = 1; index <= statements.Count(); ++index) {
      std::string_view s = vb::TrimBlanks(statements.Item(index));
      if (s.empty() || s.front() == '#') continue;
      std::string scope;
      for (const char* word : {"Public", "Private", "Global", "Friend", "Dim", "Static"})
        if (vb::TakeWord(s, word)) {
          scope = word;
          break;
        }
      if (vb::TakeWord(s, "Const")) {
        Declarators(Kind::Constant, scope, s);
      } else if (vb::TakeWord(s, "Enum")) {
        // Block returns the index of the End line and the loop's own increment steps past it.
        // Without an End line it returns Count + 1, which ends the loop.
        index = Block(Kind::Enum, scope, s, statements, index);
      } else if (vb::TakeWord(s, "Type")) {
        index = Block(Kind::Type, scope, s, statements, index);
      } else if (vb::TakeWord(s, "Declare")) {
        if (vb::TakeWord(s, "Sub") || vb::TakeWord(s, "Function")) Add(Kind::Declare, scope, LeadingName(s));
      } else if (vb::TakeWord(s, "Event")) {
        // LeadingName stops at the name, so an Event's arguments are not recorded.
        Add(Kind::Event, scope, LeadingName(s));
      } else if (!scope.empty()) {
        // Without a kind keyword, a scope word is what marks a variable. Statements such as
        // "Option Explicit" have neither and are passed over.
        Declarators(Kind::Variable, scope, s);
      }
    }
  }

 private:
  // The reference is good only until the next Add, which may move the vector's items, so callers
  // must finish with it first.
  ModuleDeclaration& Add(Kind kind, const std::string& scope, std::string_view name) {
    ModuleDeclaration& item = items_.emplace_back();
    item.kind = kind;
    item.scope = scope;
    item.name = std::string(name);
    return item;
  }

  void Declarators(Kind kind, const std::string& scope, std::string_view text) {
    std::vector<std::string_view> declarators;
    DeclaratorSplit(text, declarators);
    for (std::string_view declarator : declarators) {
      declarator = vb::TrimBlanks(declarator);
      // WithEvents belongs to a single declarator, not to the whole statement, and must be taken
      // off before parsing or it would be read as the name.
      const bool withEvents = kind == Kind::Variable && vb::TakeWord(declarator, "WithEvents");
      if (!module_words::DeclaresAName(declarator)) continue;
      std::string name, type;
      // The record is needed only for its name and type, which are copied out before it goes. A
      // declarator that raises or yields no name is dropped, and the rest of the statement is
      // still read.
      const bool read = vb::TryCall([&] {
                          if (kind == Kind::Constant) {
                            clsConstant constant;
                            constant.init(declarator);
                            name = constant.Name(), type = constant.Type_();
                          } else {
                            clsVariable variable;
                            variable.init(declarator);
                            name = variable.Name(), type = variable.Type_();
                          }
                        }).first;
      if (!read || name.empty()) continue;
      ModuleDeclaration& item = Add(kind, scope, name);
      item.type = std::move(type);
      item.withEvents = withEvents;
    }
  }

  // The block from the text after its keyword, and its members: the first name of each statement up
  // to its End line that is no directive. Returns the index of the End line.
  int32_t Block(Kind kind, const std::string& scope, std::string_view text, const Statements& statements,
                int32_t index) {
    // A block without a readable name gets no entry of its own, but its statements are still
    // walked, so that its members are not taken for module-level declarations.
    const std::string block(LeadingName(text));
    if (!block.empty()) Add(kind, scope, block);
    const std::string_view keyword = kind == Kind::Enum ? "Enum" : "Type";
    int32_t k = index + 1;
    for (; k <= statements.Count(); ++k) {
      const std::string_view statement = vb::TrimBlanks(statements.Item(k));
      if (vb::StartsWithWords(statement, {"End", keyword})) break;
      if (statement.empty() || statement.front() == '#') continue;
      // Only the name is wanted: "Red = 1" gives Red, and "Count As Long" gives Count.
      const std::string_view member = LeadingName(statement);
      if (member.empty()) continue;
      Add(kind == Kind::Enum ? Kind::EnumMember : Kind::TypeMember, scope, member).block = block;
    }
    return k;
  }

  std::vector<ModuleDeclaration>& items_;
};

}  // namespace

// The same missing scope word means different things: "Const A = 1" is private, "Enum E" is
// public. Under the default case Dim, Static and Friend count as private too.
bool ModuleDeclaration::IsPrivate() const {
  const bool isPublic = vb::TextEquals(scope, "Public") || vb::TextEquals(scope, "Global");
  switch (kind) {
    case Kind::Event: return false;
    // Blocks and Declare statements are public unless they say Private.
    case Kind::Enum:
    case Kind::EnumMember:
    case Kind::Type:
    case Kind::TypeMember:
    case Kind::Declare: return vb::TextEquals(scope, "Private");
    default: return !isPublic;
  }
}

ModuleDeclarations::ModuleDeclarations(const std::shared_ptr<ide::CodeModule>& module) {
  if (!module) return;
  Statements statements;
  DeclarationsParse(module, statements);
  // The reader works on views into statements, but the items own copies of their strings, so they
  // outlive it.
  Reader(items_).Read(statements);
}

// One name can occur under several kinds, so both must match. The pointer refers into this
// object's list and must not outlive it.
const ModuleDeclaration* ModuleDeclarations::Find(ModuleDeclaration::Kind kind, std::string_view name) const {
  for (const ModuleDeclaration& item : items_)
    if (item.kind == kind && vb::TextEquals(item.name, name)) return &item;
  return nullptr;
}

}  // namespace basGlobal
