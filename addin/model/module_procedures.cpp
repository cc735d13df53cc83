/*
 * Walks a module down from below its declarations, adding the procedure each line names and
 * jumping past it.
 */
#include "addin/model/module_procedures.h"

#include "platform/ide/code_module.h"

void AddModuleProcedures(Ky_ProcDefs& procedures, const std::shared_ptr<ide::CodeModule>& module,
                         Ky_ProcDefs::Wanted wanted) {
  const int32_t count = module->CountOfLines();
  // The declarations hold no procedure: the first one starts on the line after them.
  for (int32_t line = module->CountOfDeclarationLines() + 1; line <= count;) {
    ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
    const std::string name = module->ProcOfLine(line, kind);
    if (name.empty()) {
      ++line;
      continue;
    }
    int32_t next = procedures.Add(module, name, kind, wanted);
    if (next == 0) next = module->ProcStartLine(name, kind) + module->ProcCountLines(name, kind);
    // The look-up by name can give an earlier procedure's end, at or above this line; one step
    // down keeps the loop ending.
    line = next > line ? next : line + 1;
  }
}
