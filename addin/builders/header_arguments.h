#pragma once
// Where the argument list of a procedure header stands, read from the header's own text (its lines
// joined by CR LF): commas and parentheses inside string literals (a default "a, b") or nested
// parentheses (an array argument, a default of Array(1, 2)) do not count.
#include <cstddef>
#include <string_view>
#include <vector>

struct HeaderArgumentList {
  static constexpr size_t npos = std::string_view::npos;
  size_t open = npos;          // the first "(" of the header
  size_t close = npos;         // the ")" that balances it
  std::vector<size_t> commas;  // the commas between the arguments, in order
  // Whether anything but blanks and line continuations stands between the parentheses.
  bool hasArguments = false;
};

// Positions from 0. open stays npos when the header has no "(", close when it is not balanced.
HeaderArgumentList HeaderArgumentsFind(std::string_view header);
