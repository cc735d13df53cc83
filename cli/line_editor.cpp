#include "cli/line_editor.h"

#ifdef QUILLO_LINE_EDITING
#include <editline/readline.h>

#include <cstdlib>
#include <memory>
#else
#include <iostream>
#endif

namespace cli {

#ifdef QUILLO_LINE_EDITING

std::optional<std::string> EditLine(const std::string& prompt) {
  std::unique_ptr<char, decltype(&std::free)> line(readline(prompt.c_str()), &std::free);
  if (!line) return std::nullopt;
  std::string text = line.get();
  if (text.find_first_not_of(" \t") != std::string::npos) add_history(text.c_str());
  return text;
}

bool LineEditing() {
  return true;
}

#else

// The terminal edits the line (Backspace, Ctrl-U) and hands it over whole.
std::optional<std::string> EditLine(const std::string& prompt) {
  std::cout << prompt << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  return line;
}

bool LineEditing() {
  return false;
}

#endif

}  // namespace cli
