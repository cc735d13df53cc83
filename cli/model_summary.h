#pragma once
// What the add-in's model holds, in a few lines a person takes in at a glance.
#include <string>

namespace cli {

extern const char* const kNoModelYet;

// The counts of each kind of item (the project's procedures, variables, constants, enums, types and
// modules; the references and what their libraries give; the code library), or a line saying there is
// no model yet. UTF-8, LF after each line.
std::string ModelSummary();

}  // namespace cli
