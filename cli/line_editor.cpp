#include "cli/line_editor.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "platform/ui/eventloop.h"

#ifdef QUILLO_LINE_EDITING
#include <editline/readline.h>

#include <cstdlib>
#include <memory>
#endif

namespace cli {

namespace {

// Ctrl-C came while the line was typed.
bool dropped = false;
// The wait for the line's first key ends every so often while time may pass at the prompt.
bool timed = false;
bool waited = false;  // it ended so, with nothing typed
// How often time passes while the prompt waits: the IDE's watcher looks every 500 ms.
constexpr int kWaitMs = 500;

// The terminal opened a second time, for reads that never wait: Ctrl-C flushes what was typed, so a
// read after a wait that found a key could wait on with the interrupt held back. -1 when it cannot be
// opened (the terminal itself is read then).
int ReadsWithoutWaiting(int terminal) {
  static const int reader = [terminal] {
    const char* name = ttyname(terminal);
    return name ? open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
  }();
  return reader;
}

// One byte of standard input; EOF at its end and when Ctrl-C comes while it waits. SIGINT is held back
// from the look at the interrupt to the wait, which lets it through: one that comes in between (a
// terminal switching modes, keys typed ahead) is never missed.
int ReadByte(FILE* in) {
  sigset_t interrupt, before;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  pthread_sigmask(SIG_BLOCK, &interrupt, &before);
  sigset_t waiting = before;
  sigdelset(&waiting, SIGINT);
  const int terminal = fileno(in), reader = ReadsWithoutWaiting(terminal);
  int result = EOF;
  while (true) {
    if (ui::EventLoop::TakeInterrupt()) {
      dropped = true;
      break;
    }
    pollfd ready{terminal, POLLIN, 0};
    const timespec wait{0, kWaitMs * 1000000L};
    const int found = ppoll(&ready, 1, timed ? &wait : nullptr, &waiting);
    if (found < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (found == 0) {
      waited = true;
      break;
    }
    unsigned char byte = 0;
    const ssize_t n = read(reader >= 0 ? reader : terminal, &byte, 1);
    if (n < 0 && errno == EAGAIN) continue;  // flushed by a Ctrl-C, whose signal the wait lets through
    if (n == 1) result = byte;
    // Once a key is typed the line is the person's: time waits for it.
    timed = false;
    break;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return result;
}

#ifdef QUILLO_LINE_EDITING

std::optional<std::string> ReadLine(const std::string& prompt) {
  // libedit reads through this, so that Ctrl-C ends its wait as the end of input would.
  rl_getc_function = ReadByte;
  std::unique_ptr<char, decltype(&std::free)> line(readline(prompt.c_str()), &std::free);
  if (!line) return std::nullopt;
  std::string text = line.get();
  if (text.find_first_not_of(" \t") != std::string::npos) add_history(text.c_str());
  return text;
}

#else

// The terminal edits the line (Backspace, Ctrl-U) and hands it over whole.
std::optional<std::string> ReadLine(const std::string& prompt) {
  std::fputs(prompt.c_str(), stdout);
  std::fflush(stdout);
  std::string line;
  while (true) {
    int byte = ReadByte(stdin);
    if (byte == '\n') return line;
    if (byte == EOF) return line.empty() ? std::nullopt : std::optional(line);
    line += static_cast<char>(byte);
  }
}

#endif

}  // namespace

std::optional<std::string> EditLine(const std::string& prompt, const PromptWaits& waits) {
  // What passes while the prompt waits may ask for a line of its own (a dialog it opens).
  const bool outerTimed = timed;
  auto since = std::chrono::steady_clock::now();
  bool mayPass = static_cast<bool>(waits);
  while (true) {
    dropped = waited = false;
    timed = mayPass;
    auto line = ReadLine(prompt);
    if (waited) {
      // The prompt goes while time passes, and is drawn again below what it brought.
      std::fputs("\r\033[K", stdout);
      std::fflush(stdout);
      const auto now = std::chrono::steady_clock::now();
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - since).count();
      since = now;
      const Waited next = waits(ms);
      if (next == Waited::Ended) {
        timed = outerTimed;
        return std::nullopt;
      }
      mayPass = next == Waited::On;
      continue;
    }
    if (!dropped) {
      timed = outerTimed;
      return line;
    }
    std::fputs("\n", stdout);
  }
}

bool LineEditing() {
#ifdef QUILLO_LINE_EDITING
  return true;
#else
  return false;
#endif
}

}  // namespace cli
