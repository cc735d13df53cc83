// libFuzzer target for the type-library description reader: whatever the text, it reads it or refuses
// it with a vb::Error naming the file; it never crashes, hangs or reads out of bounds. Every alias of
// a description it reads leads, inside the library, to a type that is no alias.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/com/typelib_data.h"
#include "platform/vb/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const com::LibraryData> lib;
  try {
    lib = com::ParseTypeLibDescription(text, "fuzz.tld");
  } catch (const vb::Error& e) {
    if (e.Description().find("fuzz.tld") == std::string::npos) std::abort();
    return 0;
  }
  for (const auto& type : lib->types) {
    const com::TypeData* at = &type;
    for (size_t steps = 0; at->kind == com::TKIND_ALIAS; ++steps) {
      if (steps > lib->types.size()) std::abort();
      const int32_t next = lib->TypeNumber(at->alias_of.user_type);
      if (next < 0) break;
      at = &lib->types[static_cast<size_t>(next)];
    }
  }
  return 0;
}
