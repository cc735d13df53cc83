#pragma once
// The add-in's title and version as dialogs and reports show them.
#include <string>

namespace basGlobal {

// "Quillo".
std::string AppTitleGet();
// Major, minor and revision joined by points ("4.1.39").
std::string AppVersionGet();
// The About box's caption line: title, " v." and version.
std::string AboutCaptionGet();

}  // namespace basGlobal
