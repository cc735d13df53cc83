#pragma once
// What VB refuses in a module beyond its grammar, judged by rules of the tests' own (never by the
// add-in's or platform/vb's name and value checks, which are what it checks): members an object module
// cannot make Public, a name declared twice, arguments VB refuses, constant values of the wrong kind or
// range or no constant expression, Friend in a standard module, property procedures that disagree,
// types a Public member or the module cannot name, bounds and lengths out of range, names too long.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tests {

struct ModuleShape {
  enum Kind { Standard, Class, Designer } kind = Standard;
  // A designer's controls (a control array once) and the members its object already has (Caption,
  // Show ...).
  std::vector<std::string> controls = {};
  std::vector<std::string> designerMembers = {};
  // What the project declares elsewhere that the module may use: user-defined types, Enums, and
  // constants (Enum members too) a value may name.
  std::vector<std::string> userTypes = {};
  std::vector<std::string> enums = {};
  std::vector<std::string> constants = {};
  // Types another module keeps to itself (its Private Enums and Types): no declaration here names them.
  std::vector<std::string> hiddenTypes = {};
  // The numbers of the constants declared elsewhere that a rule needs (an Enum member's: osCancelled -1).
  std::vector<std::pair<std::string, double>> constantNumbers = {};
};

// One line each, "line 12: <rule>: <what>"; empty when VB would take the module. The text is a code
// module's (no file header), lines separated by CR LF.
std::vector<std::string> VbRuleBreaks(std::string_view code, const ModuleShape& shape);

// The breaks of one rule alone, for code the other rules cannot judge (a name declared once per #If
// branch): a statement, label or line number between a Select Case and its first Case.
std::vector<std::string> SelectGapBreaks(std::string_view code);

// For EXPECT_TRUE: the failure lists the breaks and the code.
::testing::AssertionResult KeepsVbRules(std::string_view code, const ModuleShape& shape);

}  // namespace tests
