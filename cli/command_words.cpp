#include "cli/command_words.h"

#include <algorithm>

#include "platform/ui/nearest.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace cli {

namespace {

constexpr int kAny = -1;

struct Words {
  std::string_view form;  // the command's name, or its name and the first word that picks a form of it
  int least, most;        // words after the name
  int step;               // the words past the least come in groups of this many (an end's line and column)
  std::string_view usage;
  std::string_view what;
};

constexpr Words kWords[] = {
#define QUILLO_SCRIPT_COMMAND(name, member, least, most, step, usage, what) \
  {name, least, most, step, usage, what},
#define QUILLO_SCRIPT_FORM(form, least, most, usage, what) {form, least, most, 1, usage, what},
#include "cli/script_commands.def"
};

const Words* Find(std::string_view form) {
  for (const auto& words : kWords)
    if (words.form == form) return &words;
  return nullptr;
}

// A row that is a form of `name` ("print code" of "print").
bool FormOf(const Words& words, std::string_view name) {
  return words.form.size() > name.size() && words.form.starts_with(name) && words.form[name.size()] == ' ';
}

// The help's columns: usages, then what each does, wrapped within the width.
constexpr size_t kWhatColumn = 36;
constexpr size_t kWidth = 110;

void AddWhat(std::string& help, std::string_view what) {
  size_t column = help.size() - help.rfind('\n') - 1;
  if (column + 1 >= kWhatColumn) {
    help += '\n';
    column = 0;
  }
  help.append(kWhatColumn - column, ' ');
  column = kWhatColumn;
  for (const auto& word : vb::Split(std::string(what), " ")) {
    if (column > kWhatColumn && column + 1 + word.size() > kWidth) {
      help += '\n' + std::string(kWhatColumn, ' ');
      column = kWhatColumn;
    } else if (column > kWhatColumn) {
      help += ' ';
      ++column;
    }
    help += word;
    column += word.size();
  }
}

}  // namespace

void CheckWords(const Command& command) {
  const Words* words = nullptr;
  if (!command.args.empty()) words = Find(command.name + " " + vb::LCase(command.args[0]));
  if (!words) words = Find(command.name);
  if (!words) return;
  const int count = static_cast<int>(command.args.size());
  if (count < words->least) vb::Raise(vb::errInvalidCall, "quillo", UsageOf(words->form));
  if (words->most == kAny) return;
  const int taken = std::min(words->most, words->least + (count - words->least) / words->step * words->step);
  if (count == taken) return;
  std::string extra;
  for (int i = taken; i < count; ++i) extra += (extra.empty() ? "" : " ") + command.args[size_t(i)];
  vb::Raise(vb::errInvalidCall, "quillo",
            "'" + extra + "' " + (count - taken == 1 ? "is" : "are") + " left over (" + UsageOf(words->form) +
                "): a value with blanks goes in double quotes");
}

std::string UsageOf(std::string_view form) {
  std::string usage;
  for (const auto& words : kWords)
    if (!words.usage.empty() && (words.form == form || FormOf(words, form)))
      usage += (usage.empty() ? "" : " | ") + std::string(words.usage);
  return "usage: " + usage;
}

std::string CommandHelp() {
  std::string help =
      "commands (arguments with blanks in double quotes, \"\" for a double quote inside one, # starts a "
      "comment):\n";
  for (const auto& words : kWords) {
    if (words.usage.empty()) continue;
    help += "  " + std::string(words.usage);
    if (!words.what.empty()) AddWhat(help, words.what);
    help += '\n';
  }
  return help;
}

namespace {

// " (the nearest: WORD)" when one of `words` is near enough to `typed` to be what was meant; a word far
// from every one is no misspelling of one.
std::string NearestOf(std::vector<std::string> words, const std::string& typed) {
  const auto nearest = ui::Nearest(std::move(words), typed, 1);
  if (nearest.empty() || ui::EditDistance(nearest.front(), typed) > std::max<size_t>(2, typed.size() / 3))
    return {};
  return " (the nearest: " + nearest.front() + ")";
}

}  // namespace

std::string UnknownCommand(const std::string& name) {
  std::vector<std::string> names;
  for (const auto& words : kWords)
    if (words.form.find(' ') == std::string_view::npos) names.emplace_back(words.form);
  return "unknown command '" + name + "'" + NearestOf(std::move(names), name) + ": help lists the commands";
}

std::string UnknownForm(std::string_view name, const std::string& word) {
  std::vector<std::string> forms;
  for (const auto& words : kWords)
    if (FormOf(words, name)) forms.emplace_back(words.form.substr(name.size() + 1));
  return "'" + word + "' is no form of " + std::string(name) + NearestOf(std::move(forms), vb::LCase(word)) +
         "; " + UsageOf(name);
}

}  // namespace cli
