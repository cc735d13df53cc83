#pragma once
// The collections of the data-access stand-ins (TableDefs, Fields, Tables, Columns): items by name
// without case, or by position from 0 as DAO and ADOX count; a missing item raises 3265.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/sqlite_file.h"
#include "platform/vb/collection.h"
#include "platform/vb/error.h"

namespace com {

template <class T>
class DbCollection {
 public:
  using Items = vb::Collection<std::shared_ptr<T>>;

  // A second name that folds to the same key stays reachable by position; so does one the code page
  // cannot spell (byName false): the text VB holds of it ("??x") names no item, as DAO finds none by it.
  void Add(std::shared_ptr<T> item, std::string_view name, bool byName = true) {
    if (!byName || items_.Contains(name))
      items_.Add(std::move(item));
    else
      items_.Add(std::move(item), name);
  }
  int32_t Count() const noexcept { return items_.Count(); }
  const std::shared_ptr<T>& Item(int32_t index) const {
    if (index < 0 || index >= Count()) Missing(std::to_string(index));
    return items_.Item(index + 1);
  }
  const std::shared_ptr<T>& Item(std::string_view name) const {
    const auto* found = items_.Find(name);
    if (!found) Missing(std::string(name));
    return *found;
  }
  const std::shared_ptr<T>& operator()(std::string_view name) const { return Item(name); }
  typename Items::iterator begin() const { return items_.begin(); }
  typename Items::iterator end() const { return items_.end(); }

 private:
  [[noreturn]] static void Missing(const std::string& what) {
    vb::Raise(errDbNotFound, "com", "Item not found in this collection. (" + what + ")");
  }
  Items items_;
};

}  // namespace com
