#pragma once
// quillo's commands: one a line, "#" starts a comment, arguments with blanks in double quotes (a
// doubled quote inside stands for one, as in VB). Text arrives as UTF-8 and is kept as Windows-1252.
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct Command {
  std::string origin;                // "script.txt:12" or "-e 2" for messages; "" when typed at the prompt
  std::string text;                  // the line as written (UTF-8), for messages
  std::string name;                  // lower case
  std::vector<std::string> args;     // Windows-1252
  std::vector<std::string> typed;    // the same as typed (UTF-8): paths and answers are converted where used
  std::vector<std::string> heading;  // the comment lines right above it in a script (UTF-8, without "#")
};

// "ORIGIN: " to put before a message about the command; "" for a line the person just typed.
inline std::string Where(const Command& command) {
  return command.origin.empty() ? std::string() : command.origin + ": ";
}

// Splits one line; nullopt for a blank or comment line. An unclosed quote raises 5 naming the line.
std::optional<Command> ParseCommand(std::string_view line, std::string origin);
// A command the program gives itself (--project, the first connect), with its arguments as typed.
Command MakeCommand(std::string origin, std::string name, std::vector<std::string> typed);

// Where the next command comes from: the script, then each -e, or a person typing.
class CommandSource {
 public:
  virtual ~CommandSource() = default;
  virtual std::optional<Command> Next() = 0;
  // The last Next found no command: the script is over, or the person pressed Ctrl-D.
  bool Ended() const noexcept { return ended_; }

 protected:
  bool ended_ = false;
};

// The commands of a script file and of -e options, in that order, read up front.
class ListSource : public CommandSource {
 public:
  // A script's text (UTF-8, a byte-order mark allowed), its lines ended by CR LF, LF or CR alone.
  void AddScript(std::string_view script, const std::string& name);
  void AddLine(const std::string& line, const std::string& origin);
  // Each command's heading is written to `out` as the command is taken, so that a script tells its story.
  void NarrateTo(std::ostream& out) { narration_ = &out; }
  std::optional<Command> Next() override;

 private:
  std::deque<Command> commands_;
  std::ostream* narration_ = nullptr;
};

// Lines typed at a prompt; at a terminal (`terminal`, reading standard input) through EditLine. The
// commands of `first` (a script and -e options) come before the prompt, each shown as if typed.
class InteractiveSource : public CommandSource {
 public:
  InteractiveSource(std::istream& in, std::ostream& out, bool terminal = false, ListSource first = {})
      : in_(in), out_(out), terminal_(terminal), first_(std::move(first)) {}
  // At a terminal, time passes while the prompt waits for a command: `waits` is told how much (see
  // EditLine), as the IDE's own loop lets its timers fire while it waits for the person.
  void WhileWaiting(std::function<bool(int64_t ms)> waits) { waits_ = std::move(waits); }
  std::optional<Command> Next() override;

 private:
  std::istream& in_;
  std::ostream& out_;
  bool terminal_;
  ListSource first_;
  std::function<bool(int64_t ms)> waits_;
};

}  // namespace cli
