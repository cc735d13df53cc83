#include "addin/toolwindows/mVB2HTML.h"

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

// One character of code as the page shows it: classified first, escaped only here.
void AppendShown(std::string& html, char c) {
  switch (c) {
    case '&': html += "&amp;"; break;
    case '<': html += "&lt;"; break;
    case '>': html += "&gt;"; break;
    case ' ': html += "&nbsp;"; break;  // raw blanks would collapse in the browser
    case '\r': html += "<br>"; break;
    case '\n': break;
    default: html += c;
  }
}

void AppendShown(std::string& html, std::string_view text) {
  for (char c : text) AppendShown(html, c);
}

class Scan {
 public:
  explicit Scan(std::string_view code) : s_(code) { html_.reserve(code.size() * 2); }

  std::string Run() {
    const size_t n = s_.size();
    for (size_t i = 0; i < n; ++i) {
      const char c = s_[i];
      if (IsWordChar(c)) {
        if (word_len_ == 0) word_start_ = i;
        ++word_len_;
        continue;
      }
      if (word_len_ != 0 && CloseWord(i)) {
        i = resume_;
        continue;
      }
      if (c == '"') {
        size_t close = s_.find('"', i + 1);
        size_t end = close == std::string_view::npos ? n : close + 1;
        AppendShown(html_, s_.substr(i, end - i));
        i = end - 1;
      } else if (c == '\'') {
        i = Comment(i);
      } else {
        AppendShown(html_, c);
      }
    }
    if (word_len_ != 0) CloseWord(n);
    return std::move(html_);
  }

 private:
  // The comment from `from` to the line's end; returns the position the scan resumes after (the CR,
  // whose LF then shows as nothing), or the last position when the text ends first.
  size_t Comment(size_t from) {
    size_t end = s_.find("\r\n", from);
    if (end == std::string_view::npos) end = s_.size();
    html_ += kCommentFont;
    AppendShown(html_, s_.substr(from, end - from));
    html_ += kCommentEnd;
    return end == s_.size() ? end - 1 : end;
  }

  // Writes the pending word; True when it opened a Rem comment, with resume_ where the scan goes on.
  bool CloseWord(size_t at) {
    const std::string_view w = s_.substr(word_start_, word_len_);
    word_len_ = 0;
    std::string listed;
    switch (Colorize::WordLookup(w, listed)) {
      case Colorize::WordKind::Function:
        html_.append(kFunctionFont).append(w).append(kFontEnd);
        return false;
      case Colorize::WordKind::Keyword:
        html_.append(kKeywordFont).append(w).append(kFontEnd);
        return false;
      case Colorize::WordKind::None:
        break;
    }
    if (w.size() == 3 && (w[0] | 0x20) == 'r' && (w[1] | 0x20) == 'e' && (w[2] | 0x20) == 'm') {
      resume_ = Comment(word_start_);
      return true;
    }
    html_.append(w);
    return false;
  }

  std::string_view s_;
  std::string html_;
  size_t word_start_ = 0, word_len_ = 0, resume_ = 0;
};

}  // namespace

void KeywordListsInit() {
  Colorize::KeywordListsInit();
}

std::string VB2HTML(std::string_view code) {
  KeywordListsInit();
  return Scan(code).Run();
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
