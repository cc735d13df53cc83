#include "platform/ide/file_lines.h"

#include <algorithm>
#include <cstring>

namespace ide {

namespace {

LineEnd EndAt(std::string_view bytes, size_t at, size_t& length) {
  if (bytes[at] == '\n') {
    length = 1;
    return LineEnd::kLf;
  }
  if (at + 1 < bytes.size() && bytes[at + 1] == '\n') {
    length = 2;
    return LineEnd::kCrLf;
  }
  length = 1;
  return LineEnd::kCr;
}

// The next CR or LF from `at`, or the size: the next LF, unless a CR comes before it.
size_t NextBreak(std::string_view bytes, size_t at) {
  const char* p = bytes.data();
  const size_t n = bytes.size();
  const void* lf = std::memchr(p + at, '\n', n - at);
  size_t stop = lf ? static_cast<size_t>(static_cast<const char*>(lf) - p) : n;
  const void* cr = std::memchr(p + at, '\r', stop - at);
  return cr ? static_cast<size_t>(static_cast<const char*>(cr) - p) : stop;
}

std::string_view EndText(LineEnd end) {
  switch (end) {
    case LineEnd::kCrLf:
      return "\r\n";
    case LineEnd::kLf:
      return "\n";
    case LineEnd::kCr:
      return "\r";
    default:
      return {};
  }
}

}  // namespace

std::vector<FileLine> SplitFileLines(std::string_view bytes, std::string& eol, bool& finalEol) {
  std::vector<FileLine> lines;
  // As many as the text has LFs, which one quick pass counts: a guess from the size would reserve a
  // million lines for a file of one long line. Lines ending in a lone CR grow the vector as needed.
  size_t feeds = 0;
  for (const char *p = bytes.data(), *end = p + bytes.size();
       p != end && (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))); ++p)
    ++feeds;
  lines.reserve(feeds + 1);
  eol = "\r\n";
  finalEol = true;
  LineEnd own = LineEnd::kCrLf;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t stop = NextBreak(bytes, start);
    if (stop == bytes.size()) {
      lines.push_back({bytes.substr(start), LineEnd::kFile});
      finalEol = false;
      break;
    }
    size_t length;
    LineEnd end = EndAt(bytes, stop, length);
    if (lines.empty()) {
      own = end;
      eol = EndText(end);
    }
    lines.push_back({bytes.substr(start, stop - start), end == own ? LineEnd::kFile : end});
    start = stop + length;
  }
  return lines;
}

LineWriter::LineWriter(std::string_view eol, bool finalEol, size_t reserve) : eol_(eol), finalEol_(finalEol) {
  out_.reserve(reserve);
}

std::string_view LineWriter::Ending(LineEnd end) const {
  return end == LineEnd::kFile ? std::string_view(eol_) : EndText(end);
}

void LineWriter::Add(std::string_view text, LineEnd end) {
  if (any_) out_ += Ending(pending_);
  out_ += text;
  pending_ = end;
  any_ = true;
}

std::string LineWriter::Take() {
  if (any_ && finalEol_) out_ += Ending(pending_);
  any_ = false;
  return std::move(out_);
}

}  // namespace ide
