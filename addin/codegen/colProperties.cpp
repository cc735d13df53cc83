#include "addin/codegen/colProperties.h"

#include "addin/services/object_ref.h"

void colProperties::Add(const std::shared_ptr<clsProperty>& item) {
  ObjRef(item)->ID = item->Name;
  RecordCollection<clsProperty>::Add(item, item->ID);
}
