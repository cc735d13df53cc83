#pragma once
// Where the argument list of a procedure header stands, read from the header's own text (its lines
// joined by CR LF): commas and parentheses inside string literals (a default "a, b") or nested
// parentheses (an array argument, a default of Array(1, 2)) do not count. And the header rewritten
// with one more argument.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "addin/codegen/name_checks.h"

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

// The header with the argument's text added in front of argument `before` (from 1), or after the last
// one when `before` is 0. The header is its lines as the module holds them, joined by CR LF: continued,
// with a comment, or a block "#If ... #End If" whose branches each hold a header of the procedure, in
// which case each of them gets the argument. An argument that goes in front of one that starts a
// continuation line starts one too; with eachOnANewLine, so does one added after the last argument of
// a continued header. Raises 5 for a header without an argument list, 9 when it has no argument
// `before`.
std::string HeaderWithArgument(std::string_view header, std::string_view argument, int32_t before,
                               bool eachOnANewLine);

// What VB asks of an argument list's order: nothing after a ParamArray, no ParamArray beside an
// Optional argument, no required argument after an Optional one.
struct ArgumentShape {
  std::string name;
  bool optional = false;
  bool paramArray = false;
};

// Why VB refuses the list, naming the arguments; empty when it takes it.
std::string ArgumentOrderRefusal(const std::vector<ArgumentShape>& arguments);

// What a new argument of a procedure must not be named, for basGlobal::CheckNewNameIsOK: the
// procedure's other arguments, and the procedure's own name when it gives back a value (a Function, a
// Property Get), which names its result's variable ("Duplicate declaration in current scope").
std::vector<basGlobal::NameSource> ArgumentNameSources(basGlobal::NameSource arguments,
                                                       const std::string& procedure, bool givesValue);
