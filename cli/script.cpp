#include "cli/script.h"

#include <ostream>

#include "cli/line_editor.h"
#include "platform/ide/file_lines.h"
#include "platform/ui/describe.h"
#include "platform/ui/eventloop.h"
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
      if (!closed) vb::Raise(vb::errInvalidCall, command.origin, Where(command) + "unclosed quote");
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
  Command command{std::move(origin), name, std::move(name), {}, std::move(typed), {}};
  for (const auto& word : command.typed) {
    command.text += " " + word;
    command.args.push_back(vb::FromUtf8(word));
  }
  return command;
}

void ListSource::AddScript(std::string_view script, const std::string& name) {
  // A script saved by an editor that marks UTF-8, or that ends its lines with CR alone, reads as any.
  if (script.starts_with("\xEF\xBB\xBF")) script.remove_prefix(3);
  std::string eol;
  bool finalEol;
  std::vector<std::string> comments;  // the comment lines since the last blank or command line
  int n = 0;
  for (const auto& line : ide::SplitFileLines(script, eol, finalEol)) {
    ++n;
    std::string_view text = line.text;
    size_t first = text.find_first_not_of(" \t");
    if (first != std::string_view::npos && text[first] == '#') {
      std::string_view comment = text.substr(first + 1);
      if (!comment.empty() && comment.front() == ' ') comment.remove_prefix(1);
      comments.emplace_back(comment);
      continue;
    }
    auto command = ParseCommand(text, name + ":" + std::to_string(n));
    if (command) {
      command->heading = std::move(comments);
      commands_.push_back(*command);
    }
    comments.clear();
  }
}

void ListSource::AddLine(const std::string& line, const std::string& origin) {
  if (auto command = ParseCommand(line, origin)) commands_.push_back(*command);
}

std::optional<Command> ListSource::Next() {
  ended_ = commands_.empty();
  if (ended_) return std::nullopt;
  Command command = std::move(commands_.front());
  commands_.pop_front();
  if (narration_ && !command.heading.empty()) {
    *narration_ << '\n';
    for (size_t i = 0; i < command.heading.size(); ++i)
      *narration_ << (i == 0 ? "== " : "   ") << command.heading[i] << '\n';
  }
  return command;
}

std::optional<Command> InteractiveSource::Next() {
  static const std::string kPrompt = "quillo> ";
  if (auto command = first_.Next()) {
    out_ << kPrompt << ui::OnOneLine(command->text) << '\n';
    return command;
  }
  std::string line;
  while (true) {
    // A Ctrl-C that came after the last command's last turn of the event loop is spent.
    ui::EventLoop::TakeInterrupt();
    std::optional<std::string> typed;
    if (terminal_) {
      out_ << std::flush;
      // What passes may ask the person, and take the end of input there.
      PromptWaits waits;
      if (waits_)
        waits = [this](int64_t ms) {
          const bool passed = waits_(ms);
          out_ << std::flush;
          if (!passed) return Waited::Untimed;
          return ended_ ? Waited::Ended : Waited::On;
        };
      ended_ = false;
      typed = EditLine(kPrompt, waits);
    } else {
      out_ << kPrompt << std::flush;
      if (std::getline(in_, line)) typed = line;
    }
    ended_ = !typed;
    if (ended_) {
      // Ctrl-D leaves the prompt's line open: the shell's last words start on a line of their own.
      out_ << '\n';
      return std::nullopt;
    }
    line = *typed;
    try {
      // Messages need not say where the line came from: the person has just typed it.
      if (auto command = ParseCommand(line, "")) return command;
    } catch (const vb::Error& e) {
      out_ << e.Description() << '\n';
    }
  }
}

}  // namespace cli
