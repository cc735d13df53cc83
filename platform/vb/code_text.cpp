#include "platform/vb/code_text.h"

#include <algorithm>

#include "platform/vb/text.h"

namespace vb {

namespace {

// Rem as the word that opens s.
bool IsRem(std::string_view s) {
  return s.size() >= 3 && TextEquals(s.substr(0, 3), "Rem") && (s.size() == 3 || !IsNameChar(s[3]));
}

// A physical line without its " _", trimmed.
std::string_view WithoutContinuation(std::string_view line) {
  std::string_view s = TrimBlanks(line);
  if (IsContinued(s)) s = TrimBlanks(s.substr(0, s.size() - 1));
  return s;
}

}  // namespace

bool StartsWithWords(std::string_view text, std::initializer_list<std::string_view> words) {
  text = TrimBlanks(text);
  for (std::string_view word : words)
    if (!TakeWord(text, word)) return false;
  return true;
}

bool IsComment(std::string_view statement) {
  return !statement.empty() && (statement.front() == '\'' || IsRem(statement));
}

size_t CommentStart(std::string_view text) {
  // A Rem is a comment where a statement begins: at the line's start, past a line number, or after a
  // colon outside a literal; elsewhere only quotes, apostrophes and colons matter.
  auto remAt = [&](size_t at) {
    while (at < text.size() && IsBlankOrTab(text[at])) ++at;
    const bool rem = at < text.size() && (text[at] | 0x20) == 'r' && IsRem(text.substr(at));
    return rem ? at : std::string_view::npos;
  };
  size_t number = 0;
  while (number < text.size() && IsDigit(text[number])) ++number;
  const bool numbered =
      number > 0 && (number == text.size() || IsBlankOrTab(text[number]) || text[number] == ':');
  if (const size_t rem = remAt(numbered ? number : 0); rem != std::string_view::npos) return rem;
  // Searched for first, each at once: most lines hold no literal and no colon.
  const size_t apostrophe = text.find('\''), quote = text.find('"'), colon = text.find(':');
  if (quote == std::string_view::npos && colon == std::string_view::npos)
    return apostrophe == std::string_view::npos ? text.size() : apostrophe;
  for (size_t i = std::min({apostrophe, quote, colon}); i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'') return i;
    if (c == '"') {
      i = text.find('"', i + 1);
      if (i == std::string_view::npos) break;
    } else if (c == ':' && (i + 1 >= text.size() || text[i + 1] != '=')) {
      if (const size_t rem = remAt(i + 1); rem != std::string_view::npos) return rem;
    }
  }
  return text.size();
}

std::string_view WithoutComment(std::string_view text) {
  text = text.substr(0, CommentStart(text));
  while (!text.empty() && IsBlankOrTab(text.back())) text.remove_suffix(1);
  return text;
}

bool Joiner::Add(std::string_view line) {
  if (!pending_) {
    joined_.clear();
    single_ = {};
  }
  const bool continued = IsContinued(line);
  if (!pending_ && !continued) {
    single_ = TrimBlanks(line);
    return true;
  }
  // One blank between the pieces: a line that holds only its " _" adds none.
  const std::string_view piece = WithoutContinuation(line);
  if (!joined_.empty() && !piece.empty()) joined_ += ' ';
  joined_ += piece;
  pending_ = continued;
  return !continued;
}

std::string Joiner::Take() {
  std::string taken = joined_.empty() ? std::string(single_) : std::move(joined_);
  joined_.clear();
  single_ = {};
  return taken;
}

}  // namespace vb
