/*
 * Scans the header once from its first "(", tracking nesting depth and string literals, and stops
 * at the ")" that brings the depth back to 0.
 */
#include "addin/builders/header_arguments.h"

#include <cstdint>

HeaderArgumentList HeaderArgumentsFind(std::string_view header) {
  HeaderArgumentList list;
  list.open = header.find('(');
  if (list.open == HeaderArgumentList::npos) return list;
  int32_t depth = 1;
  bool literal = false;
  for (size_t i = list.open + 1; i < header.size(); ++i) {
    const char c = header[i];
    // A doubled quote inside a literal toggles twice, so the scan is still inside it afterwards.
    if (c == '"') literal = !literal;
    if (literal) {
      list.hasArguments = true;
      continue;
    }
    if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      list.close = i;
      return list;
    } else if (c == ',' && depth == 1) {
      list.commas.push_back(i);
    }
    if (c != ' ' && c != '_' && c != '\r' && c != '\n') list.hasArguments = true;
  }
  return list;
}
