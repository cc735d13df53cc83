#pragma once
// The project model as text, for a person to read: one item a line, sorted by kind, place and name.
#include <string>

namespace basGlobal {

// Lines of "kind<TAB>project<TAB>module or group<TAB>name<TAB>what identifies it", CR LF after each;
// a collection still unset gives no lines.
std::string ModelText();

}  // namespace basGlobal
