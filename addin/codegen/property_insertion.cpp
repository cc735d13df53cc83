#include "addin/codegen/property_insertion.h"

#include <string>
#include <vector>

#include "addin/codegen/block_spacing.h"
#include "addin/codegen/clsProperty.h"
#include "addin/model/code_pane.h"
#include "addin/model/module_lines.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// The caret is on a line the IDE counts to a procedure (comments above it, blanks after it) but not in
// its body, in the target module.
bool CaretBetweenProcedures(const std::string& moduleName) {
  std::string bodyName, anyName;
  int32_t bodyLine = 0;
  if (CurrentProcGet(true, bodyName, bodyLine) || !CurrentProcGet(false, anyName, bodyLine)) return false;
  auto pane = ObjRef(VBInstance)->ActiveCodePane();
  return pane && vb::TextEquals(ObjRef(ObjRef(pane->CodeModule())->Parent())->Name(), moduleName);
}

}  // namespace

bool BuildPropCodeLines(clsProperty& property, bool addToEnd) {
  std::shared_ptr<ide::CodeModule> code;
  struct Block {
    int32_t line, count;
  };
  std::vector<Block> written;
  auto insert = [&](int32_t line, const std::string& text) {
    code->InsertLines(line, text);
    written.push_back({line, static_cast<int32_t>(ide::SplitCodeLines(text).size())});
  };

  vb::Handler h("basGlobal.BuildPropCodeLines");
  const bool done = h.Trap([&] {
    auto components = ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents());
    code = ObjRef(ObjRef(components->Item(property.ModuleName))->CodeModule());
    std::string type = property.datatype, name = property.Name;
    const std::string member =
        "Private " + property.PrivPropVarName(type, name) + AsClause(property.datatype);
    const bool betweenProcedures = !addToEnd && CaretBetweenProcedures(property.ModuleName);
    const int32_t memberLine = module_lines::ModuleSlot(*code, module_lines::ModuleText::Declaration);
    insert(memberLine, member);
    const std::string procedures = property.PropertyProceduresCodeCreate(property.GetPart, property.SetPart);
    // At the end, below the caret line, or above the first procedure: right below the member, unless
    // an #If block holding declarations and a procedure stands between.
    int32_t line = module_lines::ModuleSlot(*code, module_lines::ModuleText::Procedure);
    if (addToEnd) {
      line = code->CountOfLines() + 1;
    } else if (betweenProcedures) {
      int32_t column = 0;
      CurrentLineGet(line, column, false);  // read after the member line moved it
      ++line;
    }
    if (!procedures.empty()) insert(line, BlockSpaced(*code, line - 1, line, procedures));
  });
  if (!done)  // nothing half-written: the member without its procedures would not be asked for
    for (auto block = written.rbegin(); block != written.rend(); ++block)
      vb::TryCall([&] { code->DeleteLines(block->line, block->count); });
  return done;
}

}  // namespace basGlobal
