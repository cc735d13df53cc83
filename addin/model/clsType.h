#pragma once
// A user-defined type. The scans record its name, place and privacy; its members stay empty.
#include "addin/model/clsVariable.h"
#include "addin/model/declared_block.h"
#include "addin/model/record_collection.h"

class clsType : public DeclaredBlock, public RecordCollection<clsVariable> {};
