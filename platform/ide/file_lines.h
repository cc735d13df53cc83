#pragma once
// The lines of a file's text and back. A line ends at CR LF, LF or a lone CR; the file's own line
// end is that of its first line, and a line that ends otherwise keeps its ending, so that text read
// and written unchanged comes back byte for byte.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ide {

enum class LineEnd : uint8_t { kFile, kCrLf, kLf, kCr };  // kFile: the file's own line end

struct FileLine {
  std::string_view text;  // a range of the text split
  LineEnd end = LineEnd::kFile;
};

// The lines of text one at a time, as views of it: a file's lines are walked once, not stored twice.
class LineSplitter {
 public:
  explicit LineSplitter(std::string_view bytes) noexcept : bytes_(bytes) {}
  // The next line; false after the last.
  bool Next(FileLine& line) noexcept;
  // The file's line end, that of its first line (CR LF for text of one line), and whether the text
  // ends with a line end: known once the last line was taken.
  std::string_view Eol() const noexcept;
  bool FinalEol() const noexcept { return finalEol_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
  LineEnd own_ = LineEnd::kCrLf;
  bool first_ = true;
  bool finalEol_ = true;
};

// Splits text into lines, noting the file's line end and whether the text ends with a line end.
// The lines are views of `bytes`.
std::vector<FileLine> SplitFileLines(std::string_view bytes, std::string& eol, bool& finalEol);

// Builds file text line by line: each line followed by its ending, the last only when the file ends
// with one.
class LineWriter {
 public:
  LineWriter(std::string_view eol, bool finalEol, size_t reserve = 0);
  void Add(std::string_view text, LineEnd end = LineEnd::kFile);
  std::string Take();

 private:
  std::string_view Ending(LineEnd end) const;

  std::string out_;
  std::string eol_;
  bool finalEol_;
  LineEnd pending_ = LineEnd::kFile;  // the ending owed by the line last added
  bool any_ = false;
};

}  // namespace ide
