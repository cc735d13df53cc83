/*
 * Turns forms and the questions put to the User into plain text. Each Describe overload builds one
 * string from top to bottom, passing pieces through Quoted for captions, titles and values,
 * OnOneLine for list entries and paths, or ShownText for prompts that may span lines. The last two
 * share ControlsEscaped and differ only in whether line breaks and tabs survive.
 */
#include "platform/ui/describe.h"

#include "platform/ui/form.h"

namespace ui {

namespace {
// Longer lists are cut: 15 choices print the first 12, then ", ... 3 more".
constexpr size_t kChoicesShown = 12;

// On one line: a line break inside is shown as \n, so that the view keeps one control a line.
std::string Quoted(const std::string& s) {
  std::string quoted = "\"";
  for (size_t i = 0; i < s.size(); ++i) {
    // The CR of a CR LF pair is skipped and its LF then writes the mark, so the pair gives one \n,
    // not two. A CR or LF alone gives one as well.
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    if (s[i] == '\n' || s[i] == '\r')
      quoted += "\\n";
    else
      quoted += s[i];
  }
  return quoted + '"';
}

std::string ButtonName(int32_t answer) {
  switch (answer) {
    case vbOK: return "OK";
    case vbCancel: return "Cancel";
    case vbAbort: return "Abort";
    case vbRetry: return "Retry";
    case vbIgnore: return "Ignore";
    case vbYes: return "Yes";
    case vbNo: return "No";
    // An answer without a name here is shown as its number.
    default: return std::to_string(answer);
  }
}
}  // namespace

std::string Describe(const Form& form) {
  std::string out = Quoted(form.WindowText()) + " (" + form.Name() + ")";
  // Returns before any control is looked at, so an unloaded form gives a single line.
  if (!form.Loaded()) return out + " not loaded\n";
  if (!form.WindowVisible()) out += " hidden";
  out += "\n";
  Window* focus = Desktop::Focused();
  for (const auto& c : form.Controls()) {
    out += c.get() == focus ? "  * " : "    ";
    out += c->TypeName() + " " + c->Name();
    // Index is -1 outside a control array, so only array elements get a number in parentheses.
    if (c->Index() >= 0) out.append("(").append(std::to_string(c->Index())).append(")");
    std::string caption = c->WindowText(), value = c->ValueText();
    // A caption equal to the value is left out, to avoid printing the same text twice.
    if (!caption.empty() && caption != value) out.append(" ").append(Quoted(caption));
    // An empty value is still printed when there are choices, so a list with nothing chosen shows
    // = "" before its entries.
    if (!value.empty() || !c->Choices().empty()) out.append(" = ").append(Quoted(value));
    auto choices = c->Choices();
    if (!choices.empty()) {
      out += " of [";
      for (size_t i = 0; i < choices.size() && i < kChoicesShown; ++i)
        out.append(i ? ", " : "").append(OnOneLine(choices[i]));
      if (choices.size() > kChoicesShown)
        out += ", ... " + std::to_string(choices.size() - kChoicesShown) + " more";
      out += "]";
    }
    if (!c->Reachable()) out += " (hidden or disabled)";
    out += "\n";
    for (const auto& row : c->ShownRows()) out.append("        ").append(OnOneLine(row)).append("\n");
  }
  return out;
}

std::string Describe(const MessageBoxQuestion& question) {
  std::string out = "Message box " + Quoted(question.title);
  if (!question.IconName().empty()) out += " (" + question.IconName() + ")";
  out += ":\n" + ShownText(question.prompt) + "\nButtons:";
  int32_t preset = question.DefaultAnswer();
  // The star marks the default button and the number after = is the answer's value: a Yes/No box
  // with Yes as default ends in [Yes*]=6 [No]=7.
  for (int32_t a : question.Answers())
    out += " [" + ButtonName(a) + (a == preset ? "*" : "") + "]=" + std::to_string(a);
  return out + "\n";
}

std::string Describe(const InputBoxQuestion& question) {
  return "Input box " + Quoted(question.title) + ":\n" + ShownText(question.prompt) +
         "\nDefault: " + Quoted(question.defaultText) + "\n";
}

std::string Describe(const FileDialogQuestion& question) {
  std::string out = std::string(question.save ? "Save" : "Open") + " dialog " + Quoted(question.title) + "\n";
  out += "Folder: " + OnOneLine(question.initialDir) + "\nFile: " + OnOneLine(question.fileName) + "\n";
  // Filters are numbered from 1 to match filterIndex: with filterIndex 2, the star goes to
  // filters[1].
  for (size_t i = 0; i < question.filters.size(); ++i)
    out += "Filter " + std::to_string(i + 1) +
           (static_cast<int32_t>(i + 1) == question.filterIndex ? "*" : "") + ": " +
           question.filters[i].first + " (" + question.filters[i].second + ")\n";
  return out;
}

std::string Describe(const MenuQuestion& question) {
  std::string out = "Pop-up menu " + question.menu + " of " + Quoted(question.form) + ":\n";
  for (const auto& e : question.entries) {
    // A separator prints only its dashes; its name, caption and state are passed over.
    if (e.separator) {
      out += "    ----\n";
      continue;
    }
    out += "    " + e.name + " " + Quoted(e.caption);
    if (e.checked) out += " checked";
    if (!e.enabled) out += " disabled";
    out += "\n";
  }
  return out;
}

namespace {

// Every control character shown as \xHH; with `inView`, a CR LF pair stays a break and a tab stays,
// as the view's own layout.
std::string ControlsEscaped(std::string_view text, bool inView) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Only a whole CR LF pair counts as a break. The extra ++i steps over its LF, which would
    // otherwise be escaped on the next turn. Without inView, a tab followed by CR LF becomes
    // \x09\x0D\x0A.
    if (inView && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      shown += "\r\n";
      ++i;
    } else if (IsControl(c) && !(inView && c == '\t')) {
      shown += ShownControl(c);
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

bool IsControl(char c) {
  // Where char is signed, a byte such as 0xE9 would be negative and pass as below 0x20; the cast
  // keeps accented letters out.
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F;
}

std::string ShownControl(char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto b = static_cast<unsigned char>(c);
  // High four bits first, then the low four: 0x1B gives \x1B. The unsigned b keeps both indexes
  // within 0 to 15.
  return {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
}

std::string ShownText(std::string_view text) {
  return ControlsEscaped(text, true);
}

std::string OnOneLine(std::string_view text) {
  return ControlsEscaped(text, false);
}

}  // namespace ui
