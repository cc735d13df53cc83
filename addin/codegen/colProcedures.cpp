#include "addin/codegen/colProcedures.h"

#include <cmath>
#include <string>

#include "addin/services/object_ref.h"
#include "platform/vb/random.h"

void colProcedures::Add(const std::shared_ptr<clsProcedure>& item) {
  // Rnd stays below 1, so the number stays below 2^31.
  const auto number = std::llround(static_cast<double>(vb::Rnd()) * 2147483648.0);
  ObjRef(item)->ID = item->Name + std::to_string(number);
  RecordCollection<clsProcedure>::Add(item, item->ID);
}
