#pragma once
// The pieces of a declarator and of a procedure header that arguments, constants, variables and
// procedure records all read the same way.
#include <string>
#include <string_view>

namespace declarator {

// name = the text in front of the first "(", blank, tab, CR or LF, trimmed; rest = the trimmed text
// from that character on ("" when the name took the whole text), a view of text.
void SplitName(std::string_view text, std::string& name, std::string_view& rest);

// After the name: "" gives "Variant"; "= v" gives "Variant" and v; "As T = v" gives T and v, a view of
// rest. The first two characters are dropped as the word As whatever they are.
void SplitTypeAndValue(std::string_view rest, std::string& type, std::string_view& value);

// Removes a final type-declaration character from name and returns it, or '\0'.
char TakeTypeSuffix(std::string& name);

// Where a header's argument list lies: the first "(" outside literals and the ")" that closes it,
// as 0-based offsets; false when there is no complete list.
bool ArgumentListBounds(std::string_view header, size_t& open, size_t& close);

// The return type written after a header's argument list (") As T"), up to a comment; "" without one.
std::string ReturnTypeText(std::string_view header);

}  // namespace declarator
