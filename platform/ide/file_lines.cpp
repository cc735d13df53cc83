#include "platform/ide/file_lines.h"

#include <bit>
#include <cstdint>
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

// The next CR or LF from `at`, or the size; sixteen bytes are compared at a time, as most lines are
// longer than that.
size_t NextBreak(std::string_view bytes, size_t at) {
  using Bytes = char __attribute__((vector_size(16)));
  const char* p = bytes.data();
  const size_t n = bytes.size();
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + sizeof(Bytes) <= n; at += sizeof(Bytes)) {
      Bytes chunk;
      std::memcpy(&chunk, p + at, sizeof chunk);
      const auto found = (chunk == '\n') | (chunk == '\r');  // each byte all ones or zero
      uint64_t half[2];
      std::memcpy(half, &found, sizeof half);
      if (half[0]) return at + static_cast<size_t>(std::countr_zero(half[0])) / 8;
      if (half[1]) return at + 8 + static_cast<size_t>(std::countr_zero(half[1])) / 8;
    }
  }
  while (at < n && p[at] != '\n' && p[at] != '\r') ++at;
  return at;
}

std::string_view EndText(LineEnd end) {
  switch (end) {
    case LineEnd::kCrLf: return "\r\n";
    case LineEnd::kLf: return "\n";
    case LineEnd::kCr: return "\r";
    default: return {};
  }
}

}  // namespace

std::vector<FileLine> SplitFileLines(std::string_view bytes, std::string& eol, bool& finalEol) {
  std::vector<FileLine> lines;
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
