// What the quick declaration dialogs collected, written: a variable, a constant, an enum or type
// member, a property, or a whole Enum or Type block; and entered in the model so the next command
// sees it without a rescan.
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/line_insertion.h"
#include "addin/model/code_literal.h"
#include "addin/model/code_pane.h"
#include "addin/model/module_lines.h"
#include "addin/model/type_kinds.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "addin/statements/property_statement.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basQuillo {

namespace {

std::string ActiveProjectName() {
  return ObjRef(ObjRef(VBInstance)->ActiveVBProject())->Name();
}

bool ActiveIsStandardModule() {
  auto pane = ObjRef(ObjRef(VBInstance)->ActiveCodePane());
  return ObjRef(ObjRef(pane->CodeModule())->Parent())->Type() == ide::vbext_ct_StdModule;
}

// Under its key unless the key is taken: the model keeps what it has.
template <class Collection, class Item>
void ModelAdd(const std::shared_ptr<Collection>& collection, const Item& item, const std::string& key) {
  if (collection && !collection->Contains(key)) collection->Add(item, key);
}

// Whether the new name goes in at the caret: only in a body's statements, since in a declaration or a
// header it would split the statement, and not in front of a statement's first word, where it makes a
// statement VB refuses ("Limit Dim x As Long"); a selected word is replaced wherever it stands. Read
// from the caret's procedure alone where it stands in one, not from the whole module.
bool CaretTakesName() {
  int32_t line = 0, column = 0;
  const std::string text = basGlobal::CurrentLineGet(line, column, true);
  auto code = ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule());
  if (line < 1 || line > code->CountOfLines()) return false;
  if (!module_lines::Lines::OfProcedure(*code, line).InBody(line)) return false;
  std::string selected;
  if (!basGlobal::CurrentWordGet(selected).empty()) return true;
  const size_t first = text.find_first_not_of(" \t");
  return first == std::string::npos || column > static_cast<int32_t>(first) + 1;
}

// The member lines as typed, one per line of the text; blank lines dropped.
std::vector<std::string> MemberLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const auto& part : vb::Split(vb::Replace(vb::Replace(text, "\r\n", "\n"), "\r", "\n"), "\n"))
    if (!vb::Trim(part).empty()) lines.push_back(part);
  return lines;
}

}  // namespace

std::string PrefixAdd(const std::string& name, const std::string& prefix) {
  if (prefix.empty() || vb::UCase(vb::Left(name, vb::Len(prefix))) == vb::UCase(prefix)) return name;
  return prefix + name;
}

bool VarConstCodeInsert(const std::string& name, const std::string& typeName, int32_t kind,
                        const std::string& value) {
  if (kind == BuilderKind::Property) return PropertyStatementInsert(name, typeName);
  if (kind != BuilderKind::Constant && kind != BuilderKind::Variable) return false;
  bool written = false;
  vb::Handler h("basQuillo.VarConstCodeInsert");
  h.Trap([&] {
    std::string block;
    std::string text;
    std::string declaration;
    int32_t memberLine = 0;
    if (kind == BuilderKind::Constant) {
      memberLine = EnumOrTypeLineGet(true, block);
      if (!vb::TextEquals(typeName, "Long") || memberLine == 0) {
        memberLine = 0;
        // A String's value as the Constant Builder writes it: a constant's name or an expression of
        // constants stays as typed.
        vb::Variant typed(value);
        int32_t varType = vb::vbString;
        const std::string literal =
            vb::TextEquals(typeName, "String")
                ? basGlobal::ValueToCodeLiteral(typed, varType, ModuleConsts.get(), ProcConsts.get())
                : basGlobal::LiteralFormat(value, typeName);
        declaration = name + " As " + typeName + " = " + literal;
        text = (ActiveIsStandardModule() ? "Public " : "") + std::string("Const ") + declaration;
      } else {
        declaration = value.empty() ? name : name + " = " + value;
        text = declaration;
      }
    } else {
      memberLine = EnumOrTypeLineGet(false, block);
      text = memberLine == 0 ? "Dim " + name + " As " + typeName : name + " As " + typeName;
    }
    // Asked before the declaration is written, which leaves the caret's line and word as they are: the
    // code window then reads its procedures again only when next asked.
    const bool caretTakesName = memberLine == 0 && CaretTakesName();
    Placement where;
    if (!AddCodeLine(text, name, false, memberLine, "", &where)) return;
    if (kind == BuilderKind::Constant) {
      auto constant = std::make_shared<clsConstant>();
      constant->init(declaration);
      ModelAdd(ProjectConstants, constant, name);
    }
    // The name replaces the word the developer had selected, or goes in at the caret, unless the
    // declaration took the caret's own line (or a member line, which starts with the name).
    if (caretTakesName && !where.caretLineTaken) {
      std::string inserted = name;
      basGlobal::InstanceAdd(ObjRef(VBInstance)->ActiveCodePane(), inserted, true, false);
    }
    written = true;
  });
  return written;
}

bool TypeEnumCodeInsert(const std::string& name, bool isEnum, const std::string& members,
                        const std::string& moduleName, const std::string& startValue,
                        const std::string& prefix, const std::string& accessibility) {
  bool written = false;
  vb::Handler h("basQuillo.TypeEnumCodeInsert");
  h.Trap([&] {
    const std::string keyword = isEnum ? "Enum" : "Type";
    const std::string declared = PrefixAdd(name, prefix);
    const std::string unit = basGlobal::TabIndentGet();
    std::vector<std::string> lines = {(accessibility.empty() ? "" : accessibility + " ") + keyword + " " +
                                      declared};
    const auto memberLines = MemberLines(members);
    for (size_t i = 0; i < memberLines.size(); ++i) {
      std::string line = unit + PrefixAdd(memberLines[i], prefix);
      if (i == 0 && !startValue.empty()) line += " = " + startValue;
      lines.push_back(line);
    }
    if (memberLines.empty()) lines.push_back(unit);
    lines.push_back("End " + keyword);

    Placement where;
    if (!AddCodeLine(vb::Join(lines, "\r\n"), "", true, 0, moduleName, &where)) return;
    // Keyed by name, as the project scan keys them.
    const std::string project = ActiveProjectName();
    const std::string& key = declared;
    if (isEnum) {
      auto block = std::make_shared<clsEnum>();
      block->SetName(declared);
      block->SetProject(project);
      block->SetModule(where.module);
      ModelAdd(ProjectEnums, block, key);
    } else {
      auto block = std::make_shared<clsType>();
      block->SetName(declared);
      block->SetProject(project);
      block->SetModule(where.module);
      ModelAdd(ProjectTypes, block, key);
    }
    written = true;
  });
  return written;
}

}  // namespace basQuillo
