#pragma once
// VB code as a fragment of HTML: comments green, keywords dark blue, built-in functions black, every
// character shown as it stands in the code (blanks as "&nbsp;", a tab as the blanks to the next stop of
// the IDE's tab width, line breaks as "<br>").
#include <string>
#include <string_view>

namespace mVB2HTML {

// The word lists of code colouring, shared with the fragment preview.
void KeywordListsInit();

// The fragment of the code (Windows-1252 text, CR LF lines). Words of letters, "_" and "#" are looked
// up in the lists without case and keep their own case; "&", "<" and ">" are escaped wherever they stand.
std::string VB2HTML(std::string_view code);

// Text for a page's title or body: "&", "<", ">" and both quotes escaped.
std::string HtmlText(std::string_view text);

}  // namespace mVB2HTML
