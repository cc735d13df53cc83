#pragma once
// A database file made from SQL text we write: the demo's sample database and the tests' own. The
// file is built beside its place and renamed into it, so a failing script leaves nothing behind.
#include <string>

namespace com {

// Raises 3343 naming the path with SQLite's complaint when the script fails.
void CreateDatabase(const std::string& windowsPath, const std::string& sql);

}  // namespace com
