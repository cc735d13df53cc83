#include "cli/line_editor.h"

#include <editline/readline.h>

#include <cstdlib>
#include <memory>

namespace cli {

std::optional<std::string> EditLine(const std::string& prompt) {
  std::unique_ptr<char, decltype(&std::free)> line(readline(prompt.c_str()), &std::free);
  if (!line) return std::nullopt;
  std::string text = line.get();
  if (text.find_first_not_of(" \t") != std::string::npos) add_history(text.c_str());
  return text;
}

}  // namespace cli
