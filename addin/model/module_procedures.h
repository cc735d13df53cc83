#pragma once
// Every procedure of a code module, in line order, into a Ky_ProcDefs.
#include <memory>

#include "addin/model/Ky_ProcDef.h"
#include "platform/ide/fwd.h"

// Ky_ProcDefs.Add for each line of the module, asked once per procedure: the lines of a procedure
// found name it again, so the walk goes on after its last line.
void AddModuleProcedures(Ky_ProcDefs& procedures, const std::shared_ptr<ide::CodeModule>& module,
                         Ky_ProcDefs::Wanted wanted = nullptr);
