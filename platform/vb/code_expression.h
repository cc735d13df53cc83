#pragma once
// Whether a text reads as an expression VB could take as a constant's value: literals, names,
// operators and parentheses in the order VB's grammar asks for them. Whether each name is a constant
// is for the caller to say.
#include <functional>
#include <string>
#include <string_view>

namespace vb {

// Numbers (with &H and &O forms and a type character), strings in quotes, dates in "#"s (a date
// VB reads), names (handed to `name` as they are met; of a qualified name, OrderState.osNew, its last
// part), the unary -, + and Not, the binary
// arithmetic, comparison, concatenation and logical operators but Is, and balanced parentheses.
// False for an empty text, and for a call (Len("a"), a name and its arguments in parentheses): VB
// works out no function in a constant expression ("Constant expression required"). A call is read
// whole; `call` receives the name of the first.
bool ReadsAsConstantExpression(std::string_view text,
                               const std::function<void(std::string_view)>& name = nullptr,
                               std::string* call = nullptr);

}  // namespace vb
