#include "addin/codegen/globals.h"

#include "addin/model/project_model.h"

void basGlobal::CodegenStateReset() {
  PrefixTable.clear();
  VarPrefixes.reset();
  ConstPrefixes.reset();
  KeywordTable = {};
  ModelStateReset();
}
