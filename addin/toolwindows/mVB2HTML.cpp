#include "addin/toolwindows/mVB2HTML.h"

#include <algorithm>

#include "addin/codegen/colorize_words.h"
#include "addin/model/code_pane.h"

#include "platform/vb/code_text.h"

namespace mVB2HTML {

namespace {

constexpr std::string_view kFunctionFont = "<font color=#000000>";
constexpr std::string_view kKeywordFont = "<font color=#000080>";
constexpr std::string_view kCommentFont = "<font color=#008000>";
constexpr std::string_view kFontEnd = "</font>";
constexpr std::string_view kCommentEnd = "</font><br>";

// A name character, or the "#" of a directive's keyword.
bool IsWordChar(char c) {
  return vb::IsNameChar(c) || c == '#';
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

// One pass over the code, the page growing as it is written: every word is looked up once, as it ends.
class Scan {
 public:
  Scan(std::string_view code, size_t tabWidth, std::string& out) : s_(code), out_(out), tab_(tabWidth) {
    LineBegins(0);
  }

  void Run() {
    const size_t n = s_.size();
    for (size_t i = 0; i < n; ++i) {
      const char c = s_[i];
      if (i == comment_) {
        if (word_len_ != 0) CloseWord();
        i = Comment(i);
        continue;
      }
      if (IsWordChar(c)) {
        if (word_len_ == 0) word_start_ = i;
        ++word_len_;
        continue;
      }
      if (word_len_ != 0) CloseWord();
      if (c == '"') {
        // A literal ends at its closing quote, or left open at its line's end.
        const size_t close = s_.find('"', i + 1);
        const size_t end = close == std::string_view::npos || close >= line_end_ ? line_end_ : close + 1;
        Shown(i, end);
        i = end - 1;
      } else {
        // Up to the next word, string or comment, or the end of the line: one run shown at once.
        size_t end = i + 1;
        while (end < n && !IsWordChar(s_[end]) && s_[end] != '"' && end != comment_ && s_[end - 1] != '\n')
          ++end;
        Shown(i, end);
        i = end - 1;
      }
    }
    if (word_len_ != 0) CloseWord();
  }

 private:
  void Put(std::string_view text) { out_.append(text); }

  // The code from `from` to `end` as it shows: runs of characters that stand as they are go out whole,
  // and a tab becomes the blanks to the next tab stop, as the code window shows it (a browser would
  // show one blank for it).
  void Shown(size_t from, size_t end) {
    size_t run = from;
    for (size_t i = from; i < end; ++i) {
      const char c = s_[i];
      const std::string_view escaped = Escaped(c);
      if (!escaped.data() && c != '\t') continue;
      Put(s_.substr(run, i - run));
      run = i + 1;
      if (c == '\t') {
        const size_t blanks = tab_ - (i - line_start_ + tab_extra_) % tab_;
        for (size_t k = 0; k < blanks; ++k) Put(Escaped(' '));
        tab_extra_ += blanks - 1;
        continue;
      }
      Put(escaped);
      if (c == '\r' || c == '\n') LineBegins(i + 1);
    }
    Put(s_.substr(run, end - run));
  }

  // The comment from `from` to the line's end; returns the position the scan resumes after (the CR,
  // whose LF then shows as nothing), or the last position when the text ends first.
  size_t Comment(size_t from) {
    size_t end = s_.find("\r\n", from);
    if (end == std::string_view::npos) end = s_.size();
    Put(kCommentFont);
    Shown(from, end);
    Put(kCommentEnd);
    return end == s_.size() ? end - 1 : end;
  }

  // Where the line that begins at `at` ends, and where its comment begins as the line reader reads it:
  // at its first "'" outside a literal or its Rem, or at its start when the comment of the line above
  // goes on over it.
  void LineBegins(size_t at) {
    line_start_ = at;
    tab_extra_ = 0;
    if (at < s_.size() && s_[at] == '\n') return;  // the LF of a CR LF: its line begins after it
    const size_t end = s_.find("\r\n", at);
    line_end_ = end == std::string_view::npos ? s_.size() : end;
    const std::string_view line = s_.substr(at, line_end_ - at);
    const size_t comment = continued_comment_ ? 0 : vb::CommentStart(line);
    comment_ = comment < line.size() || continued_comment_ ? at + comment : std::string_view::npos;
    continued_comment_ = comment_ != std::string_view::npos && vb::IsContinued(line);
  }

  // Writes the pending word.
  void CloseWord() {
    const std::string_view w = s_.substr(word_start_, word_len_);
    word_len_ = 0;
    switch (Colorize::WordKindOf(w)) {
      case Colorize::WordKind::Function:
        Put(kFunctionFont);
        Put(w);
        Put(kFontEnd);
        return;
      case Colorize::WordKind::Keyword:
        Put(kKeywordFont);
        Put(w);
        Put(kFontEnd);
        return;
      case Colorize::WordKind::None: break;
    }
    Put(w);
  }

  std::string_view s_;
  std::string& out_;
  size_t word_start_ = 0, word_len_ = 0;
  // A tab's column: where its line starts, and the columns the line's earlier tabs added.
  size_t tab_ = 4, line_start_ = 0, tab_extra_ = 0;
  // The current line's end and where its comment begins (npos: it has none).
  size_t line_end_ = 0, comment_ = std::string_view::npos;
  bool continued_comment_ = false;
};

}  // namespace

void KeywordListsInit() {
  Colorize::KeywordListsInit();
}

std::string VB2HTML(std::string_view code) {
  KeywordListsInit();
  // The IDE's tab width, its indent unit; a tab reaches at least the next column.
  const size_t tabWidth = std::max<size_t>(1, basGlobal::TabIndentGet().size());
  std::string html;
  // Blanks, breaks and colours make a page about twice its code.
  html.reserve(2 * code.size());
  Scan(code, tabWidth, html).Run();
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
