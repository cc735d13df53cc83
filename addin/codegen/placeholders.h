#pragma once
// The placeholders by name, from placeholders.def: Placeholder::Author is "{AUTHOR}".

namespace Placeholder {

#define QUILLO_PLACEHOLDER(name, text) inline constexpr char name[] = text;
#include "addin/codegen/placeholders.def"

// The placeholders as values, in the list's order: a switch over them that leaves one out does not
// compile.
enum class Id {
#define QUILLO_PLACEHOLDER(name, text) name,
#include "addin/codegen/placeholders.def"
};

struct Entry {
  Id id;
  const char* text;
};
inline constexpr Entry kAll[] = {
#define QUILLO_PLACEHOLDER(name, text) {Id::name, text},
#include "addin/codegen/placeholders.def"
};

}  // namespace Placeholder
