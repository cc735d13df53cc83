#pragma once
// What quillo writes for a person. It often quotes a file (a project's name, the line a reader
// refused, a message box naming a member), and a file may hold control characters: each is shown as
// \xHH, so that no file can send an escape sequence to the terminal. Line ends and tabs stay.
#include <ostream>
#include <streambuf>
#include <string>

namespace cli {

// Text of the emulated machine (Windows-1252, lines ended by CR LF) as a terminal shows it: UTF-8, LF.
std::string ForTerminal(const std::string& text);

class TerminalText : public std::streambuf {
 public:
  // `to` takes UTF-8 text; it must outlive this.
  explicit TerminalText(std::ostream& to) : to_(to) {}
  ~TerminalText() override;
  TerminalText(const TerminalText&) = delete;
  TerminalText& operator=(const TerminalText&) = delete;

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void Put(unsigned char ch);
  void Escape(unsigned char ch);

  std::ostream& to_;
  // A CR waits to see whether LF follows; the first byte of a two-byte UTF-8 sequence waits to see
  // whether it is a C1 control (U+0080 to U+009F).
  bool cr_ = false;
  bool lead_ = false;
};

// An ostream whose text goes through TerminalText to `to`.
class TerminalStream : private TerminalText, public std::ostream {
 public:
  explicit TerminalStream(std::ostream& to)
      : TerminalText(to), std::ostream(static_cast<TerminalText*>(this)) {}
};

}  // namespace cli
