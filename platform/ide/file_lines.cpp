#include "platform/ide/file_lines.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  const char* p = bytes.data();
  const size_t n = bytes.size();
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; at + 16 <= n; at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    const auto found = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
    if (found) return at + static_cast<size_t>(std::countr_zero(found));
  }
#else
  using Bytes = char __attribute__((vector_size(16)));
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
#endif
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

bool LineSplitter::Next(FileLine& line) noexcept {
  if (at_ >= bytes_.size()) return false;
  const size_t stop = NextBreak(bytes_, at_);
  if (stop == bytes_.size()) {
    line = {bytes_.substr(at_), LineEnd::kFile};
    finalEol_ = false;
    at_ = stop;
    return true;
  }
  size_t length;
  const LineEnd end = EndAt(bytes_, stop, length);
  if (first_) own_ = end;
  first_ = false;
  line = {std::string_view(bytes_.data() + at_, stop - at_), end == own_ ? LineEnd::kFile : end};
  at_ = stop + length;
  return true;
}

std::string_view LineSplitter::Eol() const noexcept {
  return EndText(own_);
}

std::vector<FileLine> SplitFileLines(std::string_view bytes, std::string& eol, bool& finalEol) {
  std::vector<FileLine> lines;
  LineSplitter split(bytes);
  for (FileLine line; split.Next(line);) lines.push_back(line);
  eol = split.Eol();
  finalEol = split.FinalEol();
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
