#include "addin/fragments/Colorize.h"

#include <string>

#include "addin/codegen/placeholders.h"

#include "platform/ui/richtextbox.h"
#include "platform/vb/code_text.h"
#include "platform/vb/text.h"

namespace Colorize {

namespace {

using vb::IsNameChar;

// Positions from 1, as the scan counts them; `n` is the text's length.
class Scan {
 public:
  explicit Scan(ui::RichTextBox& box)
      : box_(box), text_(box.Text()), n_(static_cast<int32_t>(text_.size())) {}

  void Run() {
    Select(0, n_);
    box_.SetSelColor(kPlainColor);
    box_.SetSelLength(0);
    for (int32_t i = 1; i <= n_; ++i) {
      const char c = At(i);
      if (IsNameChar(c)) {
        if (word_.empty()) word_start_ = i;
        word_ += c;
      } else if (c == '"') {
        i = NextQuote(i);  // a string gets no colour; a pending word stays pending
      } else if (c == '\'') {
        const int32_t end = LineEnd(i);
        Select(i - 1, end - i);
        box_.SetSelColor(kCommentColor);
        i = end - 1;  // the scan goes on with the line break
      } else if (c == '{') {
        const int32_t close = PlaceholderEnd(i);
        if (close > 0) {
          Select(i - 1, close - i + 1);
          box_.SetSelColor(kPlaceholderColor);
          i = close;
        }
      } else if (!word_.empty()) {
        i = CloseWord(i);
      }
    }
    if (!word_.empty()) CloseWord(n_ + 1);
    box_.SetSelStart(0);
  }

 private:
  char At(int32_t i) const { return text_[static_cast<size_t>(i - 1)]; }
  void Select(int32_t start, int32_t length) {
    box_.SetSelStart(start);
    box_.SetSelLength(length);
  }
  // The next double quote after i, or the line's end: a literal left open ends with its line.
  int32_t NextQuote(int32_t i) const {
    auto at = text_.find('"', static_cast<size_t>(i));
    const int32_t end = LineEnd(i) - 1;
    return at == std::string::npos || static_cast<int32_t>(at) + 1 > end ? end : static_cast<int32_t>(at) + 1;
  }
  // The position of the CR of the next CR LF from i on, or n + 1.
  int32_t LineEnd(int32_t i) const {
    auto at = text_.find("\r\n", static_cast<size_t>(i - 1));
    return at == std::string::npos ? n_ + 1 : static_cast<int32_t>(at) + 1;
  }
  // The "}" closing the "{" at i, strings inside passed over; 0 when a CR LF or the end comes first.
  int32_t PlaceholderEnd(int32_t i) const {
    for (int32_t j = i + 1; j <= n_; ++j) {
      const char c = At(j);
      if (c == '}') return j;
      if (c == '"') {
        auto at = text_.find('"', static_cast<size_t>(j));
        if (at == std::string::npos) return 0;
        j = static_cast<int32_t>(at) + 1;
      } else if (c == '\r' && j < n_ && At(j + 1) == '\n') {
        return 0;
      }
    }
    return 0;
  }

  // Closes the pending word; i is the position after it. Returns where the scan goes on.
  int32_t CloseWord(int32_t i) {
    std::string word;
    word.swap(word_);
    const int32_t length = static_cast<int32_t>(word.size());
    std::string listed;
    const WordKind kind = WordLookup(word, listed);
    if (kind != WordKind::None) {
      Select(word_start_ - 1, length);
      box_.SetSelColor(kind == WordKind::Keyword ? kKeywordColor : kPlainColor);
      if (listed != word) box_.SetSelText(listed);
    }
    if (vb::UCase(word) == "REM" && IsRemComment(word_start_)) {
      // A REM comment: from the R to the line break, lower-cased.
      const int32_t end = LineEnd(i);
      Select(i - 4, 3 + (end - i));
      box_.SetSelColor(kCommentColor);
      box_.SetSelText(vb::LCase(box_.SelText()));
      return end - 1;
    }
    if (IsMarker(word)) {
      const std::string& now = box_.Text();
      if (word_start_ > 1 && now[static_cast<size_t>(word_start_ - 2)] == '<' && i <= n_ &&
          now[static_cast<size_t>(i - 1)] == '>') {
        Select(word_start_ - 2, length + 2);
        box_.SetSelBold(true);
      }
    }
    return i;
  }

  // The Rem at position `at` begins a comment, as the line reader reads its line: where a statement
  // begins, not inside one ("x.Rem = 1").
  bool IsRemComment(int32_t at) const {
    const size_t start = at > 1 ? text_.rfind('\n', static_cast<size_t>(at - 2)) : std::string::npos;
    const size_t from = start == std::string::npos ? 0 : start + 1;
    const std::string_view line =
        std::string_view(text_).substr(from, static_cast<size_t>(LineEnd(at) - 1) - from);
    return vb::CommentStart(line) == static_cast<size_t>(at - 1) - from;
  }

  static bool IsMarker(const std::string& word) {
    const std::string marker = "<" + word + ">";
    return vb::TextEquals(marker, Placeholder::Cursor) || vb::TextEquals(marker, Placeholder::EndOfTop) ||
           vb::TextEquals(marker, Placeholder::BeginOfBottom);
  }

  ui::RichTextBox& box_;
  const std::string text_;
  const int32_t n_;
  std::string word_;
  int32_t word_start_ = 0;
};

}  // namespace

void ColorizeRichText(ui::RichTextBox& box) {
  KeywordListsInit();
  Scan(box).Run();
}

}  // namespace Colorize
