#include "addin/toolwindows/mVB2HTML.h"

#include <cstring>
#include <vector>

#include "addin/codegen/colorize_words.h"

namespace mVB2HTML {

namespace {

constexpr std::string_view kFunctionFont = "<font color=#000000>";
constexpr std::string_view kKeywordFont = "<font color=#000080>";
constexpr std::string_view kCommentFont = "<font color=#008000>";
constexpr std::string_view kFontEnd = "</font>";
constexpr std::string_view kCommentEnd = "</font><br>";

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '#';
}

// What a character of code shows as on the page, classified first and escaped only here; no text at
// all (a null view) for a character that shows as itself.
std::string_view Escaped(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case ' ': return "&nbsp;";  // raw blanks would collapse in the browser
    case '\r': return "<br>";
    case '\n': return "";
    default: return {};
  }
}

// The scan runs twice over one code: first counting, so the fragment is sized once, then writing. The
// count looks every word up and keeps its kind for the write.
struct Count {
  size_t size = 0;
  std::vector<Colorize::WordKind> kinds;
  Colorize::WordKind Kind(std::string_view word) { return kinds.emplace_back(Colorize::WordKindOf(word)); }
  void Put(std::string_view text) { size += text.size(); }
  void Put(char) { ++size; }
};

struct Write {
  char* at;
  const Colorize::WordKind* kind;
  Colorize::WordKind Kind(std::string_view) { return *kind++; }
  void Put(std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  void Put(char c) { *at++ = c; }
};

template <class Out>
class Scan {
 public:
  Scan(std::string_view code, Out& out) : s_(code), out_(out) {}

  void Run() {
    const size_t n = s_.size();
    for (size_t i = 0; i < n; ++i) {
      const char c = s_[i];
      if (IsWordChar(c)) {
        if (word_len_ == 0) word_start_ = i;
        ++word_len_;
        continue;
      }
      if (word_len_ != 0 && CloseWord()) {
        i = resume_;
        continue;
      }
      if (c == '"') {
        size_t close = s_.find('"', i + 1);
        size_t end = close == std::string_view::npos ? n : close + 1;
        Shown(s_.substr(i, end - i));
        i = end - 1;
      } else if (c == '\'') {
        i = Comment(i);
      } else {
        Shown(c);
      }
    }
    if (word_len_ != 0) CloseWord();
  }

 private:
  void Shown(char c) {
    const std::string_view escaped = Escaped(c);
    if (escaped.data()) out_.Put(escaped);
    else out_.Put(c);
  }

  // Runs of characters that show as they stand go out whole.
  void Shown(std::string_view text) {
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const std::string_view escaped = Escaped(text[i]);
      if (!escaped.data()) continue;
      out_.Put(text.substr(run, i - run));
      out_.Put(escaped);
      run = i + 1;
    }
    out_.Put(text.substr(run));
  }

  // The comment from `from` to the line's end; returns the position the scan resumes after (the CR,
  // whose LF then shows as nothing), or the last position when the text ends first.
  size_t Comment(size_t from) {
    size_t end = s_.find("\r\n", from);
    if (end == std::string_view::npos) end = s_.size();
    out_.Put(kCommentFont);
    Shown(s_.substr(from, end - from));
    out_.Put(kCommentEnd);
    return end == s_.size() ? end - 1 : end;
  }

  // Writes the pending word; True when it opened a Rem comment, with resume_ where the scan goes on.
  bool CloseWord() {
    const std::string_view w = s_.substr(word_start_, word_len_);
    word_len_ = 0;
    switch (out_.Kind(w)) {
      case Colorize::WordKind::Function:
        out_.Put(kFunctionFont);
        out_.Put(w);
        out_.Put(kFontEnd);
        return false;
      case Colorize::WordKind::Keyword:
        out_.Put(kKeywordFont);
        out_.Put(w);
        out_.Put(kFontEnd);
        return false;
      case Colorize::WordKind::None:
        break;
    }
    if (w.size() == 3 && (w[0] | 0x20) == 'r' && (w[1] | 0x20) == 'e' && (w[2] | 0x20) == 'm') {
      resume_ = Comment(word_start_);
      return true;
    }
    out_.Put(w);
    return false;
  }

  std::string_view s_;
  Out& out_;
  size_t word_start_ = 0, word_len_ = 0, resume_ = 0;
};

}  // namespace

void KeywordListsInit() {
  Colorize::KeywordListsInit();
}

std::string VB2HTML(std::string_view code) {
  KeywordListsInit();
  Count count;
  Scan(code, count).Run();
  std::string html(count.size, '\0');
  Write write{html.data(), count.kinds.data()};
  Scan(code, write).Run();
  return html;
}

std::string HtmlText(std::string_view text) {
  std::string html;
  html.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\'': html += "&#39;"; break;
      default: html += c;
    }
  }
  return html;
}

}  // namespace mVB2HTML
