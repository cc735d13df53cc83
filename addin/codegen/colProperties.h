#pragma once
// A class's properties, each under its name.
#include <memory>

#include "addin/codegen/clsProperty.h"
#include "addin/model/record_collection.h"

class colProperties : public RecordCollection<clsProperty> {
 public:
  // Sets item's ID to its Name and adds it under that key. A name already there (any case) stores
  // nothing and raises 457: the Property Builder tells the user.
  void Add(const std::shared_ptr<clsProperty>& item);
};
