#pragma once
// Fragment fields: "{Type:name=default}" in a fragment's text stands for a variable (or, with a
// default, a constant) that the procedure receiving the fragment must declare.
#include <string>

class clsScanProc;

namespace basGlobal {

// Replaces each field by its variable's name and declares the name in the procedure at the caret
// unless it has a variable, argument or constant of that name: a Dim after its declarations, a Const
// with the default before them. An unclosed "{" ends the replacing. Reports and stops on an error.
void FragmentUseDefaults(std::string& fragment, clsScanProc& scan);

// Reads "{type:name=default}": the type before the first ":", the name up to the first "=", the
// default after it. The name follows the naming rules for a local of that type (a constant when
// constFromDefault and a default was given, else as constFlag says), "var" & type when they give
// none, made unique; the type is cleaned of trailing non-letters and written as "Long". The field
// without its braces, or "" when it has no type (name and default then as found).
std::string FragmentFieldParse(const std::string& field, std::string& type, std::string& name,
                               std::string& defaultValue, bool constFlag, bool constFromDefault);

}  // namespace basGlobal
