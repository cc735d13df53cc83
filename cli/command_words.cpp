#include "cli/command_words.h"

#include <algorithm>
#include <string_view>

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
};

constexpr Words kWords[] = {
#define QUILLO_SCRIPT_COMMAND(name, member, least, most, step, usage) {name, least, most, step, usage},
#define QUILLO_SCRIPT_FORM(form, least, most, usage) {form, least, most, 1, usage},
#include "cli/script_commands.def"
};

const Words* Find(std::string_view form) {
  for (const auto& words : kWords)
    if (words.form == form) return &words;
  return nullptr;
}

}  // namespace

void CheckWords(const Command& command) {
  const Words* words = nullptr;
  if (!command.args.empty()) words = Find(command.name + " " + vb::LCase(command.args[0]));
  if (!words) words = Find(command.name);
  if (!words) return;
  const int count = static_cast<int>(command.args.size());
  if (count < words->least) vb::Raise(vb::errInvalidCall, "quillo", "usage: " + std::string(words->usage));
  if (words->most == kAny) return;
  const int taken = std::min(words->most, words->least + (count - words->least) / words->step * words->step);
  if (count == taken) return;
  std::string extra;
  for (int i = taken; i < count; ++i) extra += (extra.empty() ? "" : " ") + command.args[size_t(i)];
  vb::Raise(vb::errInvalidCall, "quillo",
            "'" + extra + "' " + (count - taken == 1 ? "is" : "are") + " left over (usage: " +
                std::string(words->usage) + "): a value with blanks goes in double quotes");
}

}  // namespace cli
