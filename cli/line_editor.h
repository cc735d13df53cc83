#pragma once
// A line typed at a terminal: with the editing keys and the history of libedit where it is built in,
// else as the terminal itself reads a line. Ctrl-C (while CatchInterrupts lives) drops the line being
// typed and shows the prompt again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace cli {

// What the prompt does once time passed: waits on, waits without time passing (it may not pass now),
// or ends as at Ctrl-D (what passed took the end of input).
enum class Waited { On, Untimed, Ended };
// Told while the prompt waits, before anything is typed, how many milliseconds passed since it was
// shown or last told; the prompt is drawn again after it.
using PromptWaits = std::function<Waited(int64_t ms)>;

// Shows the prompt and reads one line; nullopt at the end of input (Ctrl-D). With line editing, a line
// that is not blank goes into the history the Up and Down keys walk.
std::optional<std::string> EditLine(const std::string& prompt, const PromptWaits& waits = {});

// Whether libedit's line editing is built in.
bool LineEditing();

}  // namespace cli
