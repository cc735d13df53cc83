#pragma once
// The two word lists of code colouring, shared by the fragment preview and the HTML export: each one
// text of "*"-separated words ("*Abs*Add*...*Year*"), searched without regard to case, whose letter
// case is the one written back.
#include <string>
#include <string_view>

namespace Colorize {

enum class WordKind { None, Function, Keyword };

// Fills FunctionList and KeywordList (once; later calls find them filled).
void KeywordListsInit();
const std::string& FunctionList();
const std::string& KeywordList();

// Which list holds the word (compared without case) and, through listed, the list's form of it.
// The same answer as searching "*" & word & "*" in the list texts, in constant time.
WordKind WordLookup(std::string_view word, std::string& listed);
// The same without the listed form, for a scan that keeps the word's own case.
WordKind WordKindOf(std::string_view word);

}  // namespace Colorize
