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
  std::string_view usage;
  int step = 1;  // the words past the least come in groups of this many (an end's line and column)
};

constexpr Words kWords[] = {
    {"open", 1, 1, "open FILE.vbp|FILE.vbg"},
    {"close", 0, 1, "close PROJECT, or close alone in a dialog or the window chosen with window"},
    {"connect", 0, 1, "connect [MODE]"},
    {"disconnect", 0, 0, "disconnect"},
    {"select", 1, 1, "select COMPONENT"},
    {"code", 1, 1, "code COMPONENT"},
    {"caret", 2, 4, "caret LINE COL [ENDLINE ENDCOL]", 2},
    {"tick", 0, 1, "tick [MS]"},
    {"answer", 1, kAny, "answer VALUE..."},
    {"answer --all", 2, 2, "answer --all VALUE"},
    {"mode", 1, 1, "mode run|design"},
    {"set", 2, 2, "set CONTROL VALUE"},
    {"press", 1, 1, "press CONTROL"},
    {"dblclick", 1, 2, "dblclick CONTROL [ENTRY]"},
    {"rclick", 1, 2, "rclick CONTROL [ENTRY]"},
    {"drag", 3, 4, "drag CONTROL DX DY [ENTRY]"},
    {"keys", 1, 1, "keys TEXT"},
    {"window", 0, 1, "window [CAPTION]"},
    {"click", 1, kAny, "click [BAR] CAPTION..."},
    {"print", 1, kAny,
     "print code COMPONENT | designer COMPONENT | bars | windows | log | dialog | model | projects"},
    {"print code", 2, 3, "print code COMPONENT [PROCEDURE | (Declarations)]"},
    {"print designer", 2, 2, "print designer COMPONENT"},
    {"print window", 2, 2, "print window CAPTION"},
    {"print model", 1, 2, "print model [summary]"},
    {"print bars", 1, 1, "print bars"},
    {"print windows", 1, 1, "print windows"},
    {"print log", 1, 1, "print log"},
    {"print dialog", 1, 1, "print dialog"},
    {"print projects", 1, 1, "print projects"},
    {"print clipboard", 1, 1, "print clipboard"},
    {"print caret", 1, 1, "print caret"},
    {"print help", 1, 1, "print help"},
    {"save", 0, 1, "save [PROJECT]"},
    {"saveas", 1, 1, "saveas DIR"},
    {"host", 1, 2, "host FILE [dao|ado] | host none"},
    {"host none", 1, 1, "host none"},
    {"help", 0, 0, "help"},
    {"exit", 0, 0, "exit"},
    {"quit", 0, 0, "quit"},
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
