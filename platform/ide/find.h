#pragma once
// The code window's Find over a module's lines.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ide/line_store.h"

namespace ide {

struct FindOptions {
  bool wholeWord = false;
  bool matchCase = false;
  bool patternSearch = false;  // wildcards as in Like: * ? # [list] [!list]
};

struct FindMatch {
  int32_t line = 0;    // from 1
  int32_t column = 0;  // from 1
  int32_t length = 0;
};

// The first match from (startLine, startColumn) that ends by (endLine, endColumn); a match never
// spans lines. Positions below 1 mean the start, or for the end the last line and the line's end.
std::optional<FindMatch> FindInLines(const LineStore& lines, std::string_view target, int32_t startLine,
                                     int32_t startColumn, int32_t endLine, int32_t endColumn,
                                     const FindOptions& options);

}  // namespace ide
