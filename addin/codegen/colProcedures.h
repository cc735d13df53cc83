#pragma once
// A class's methods, each under its name and a random number, so methods of one name live side by side.
#include <memory>

#include "addin/codegen/clsProcedure.h"
#include "addin/model/record_collection.h"

class colProcedures : public RecordCollection<clsProcedure> {
 public:
  // Sets item's ID to its Name and a random whole number below 2^31 (vb::Rnd), and adds it under that
  // key; a key already present raises 457.
  void Add(const std::shared_ptr<clsProcedure>& item);
};
