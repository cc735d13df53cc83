#include "cli/script.h"

#include <ostream>

#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace cli {

std::optional<Command> ParseCommand(std::string_view line, std::string origin) {
  Command command;
  command.origin = std::move(origin);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  command.text = std::string(line);
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        word += line[i++];
      }
      if (!closed) vb::Raise(vb::errInvalidCall, command.origin, command.origin + ": unclosed quote");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  if (words.empty()) return std::nullopt;
  command.name = vb::LCase(vb::FromUtf8(words.front()));
  command.typed.assign(words.begin() + 1, words.end());
  for (const auto& word : command.typed) command.args.push_back(vb::FromUtf8(word));
  return command;
}

Command MakeCommand(std::string origin, std::string name, std::vector<std::string> typed) {
  Command command{std::move(origin), name, std::move(name), {}, std::move(typed)};
  for (const auto& word : command.typed) {
    command.text += " " + word;
    command.args.push_back(vb::FromUtf8(word));
  }
  return command;
}

void ListSource::AddScript(std::istream& in, const std::string& name) {
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (auto command = ParseCommand(line, name + ":" + std::to_string(n))) commands_.push_back(*command);
}

void ListSource::AddLine(const std::string& line, const std::string& origin) {
  if (auto command = ParseCommand(line, origin)) commands_.push_back(*command);
}

std::optional<Command> ListSource::Next() {
  if (commands_.empty()) return std::nullopt;
  Command command = std::move(commands_.front());
  commands_.pop_front();
  return command;
}

std::optional<Command> InteractiveSource::Next() {
  std::string line;
  while (true) {
    out_ << "quillo> " << std::flush;
    if (!std::getline(in_, line)) return std::nullopt;
    ++line_;
    try {
      if (auto command = ParseCommand(line, "stdin:" + std::to_string(line_))) return command;
    } catch (const vb::Error& e) {
      out_ << e.Description() << '\n';
    }
  }
}

}  // namespace cli
