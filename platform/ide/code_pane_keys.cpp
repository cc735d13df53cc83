// A code pane's keyboard: what the IDE's editor does with the keys typed into its window.
#include <algorithm>
#include <cctype>

#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/vb/text.h"
#include "platform/win/registry.h"

namespace ide {

namespace {

// The editor's tab width: the IDE's registry value, 4 without it.
int32_t TabWidth() {
  // Read at each call, so a changed setting counts from the next Tab. A DWORD is put together from
  // its highest byte down, as it is stored lowest first: 8, 0, 0, 0 gives 8. A missing value
  // leaves 0, which is out of range and so gives the default.
  auto value = win::registry::GetValue("Software\\Microsoft\\VBA\\Microsoft Visual Basic", "TabWidth");
  int32_t width = 0;
  if (value && value->type == win::REG_DWORD && value->data.size() >= 4)
    for (int i = 3; i >= 0; --i)
      width = width * 256 + static_cast<unsigned char>(value->data[static_cast<size_t>(i)]);
  else if (value && value->type == win::REG_SZ)
    width = static_cast<int32_t>(vb::Val(value->data));
  return width >= kMinTabWidth && width <= kMaxTabWidth ? width : kDefaultTabWidth;
}

bool WordChar(char c) {
  // The cast is needed because isalnum is undefined for negative values, which a plain char above
  // 127 can have.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

int32_t Length(const std::string& s) {
  return static_cast<int32_t>(s.size());
}

}  // namespace

// A line outside the module reads as empty instead of raising, so the key handlers also work in a
// module without lines.
std::string CodePane::Line(int32_t line) const {
  auto module = module_.lock();
  return module && line >= 1 && line <= module->CountOfLines() ? module->Lines(line, 1) : std::string();
}

// Writes a line's new text (several when it holds line breaks); an empty module gets its first line.
void CodePane::Put(int32_t line, const std::string& text) {
  auto module = module_.lock();
  if (!module) return;
  if (line > module->CountOfLines())
    module->InsertLines(module->CountOfLines() + 1, text);
  else
    module->ReplaceLine(line, text);
}

// SetSelection makes the new column the wanted one. Up and down keep the old value: from column 20
// through a line of 5 characters the caret shows at 6, yet returns to 20 on a longer line.
void CodePane::Caret(Position at, bool keepWanted) {
  int32_t wanted = wanted_;
  SetSelection(at.line, at.column, at.line, at.column);
  if (keepWanted) wanted_ = wanted;
}

void CodePane::EraseSelection() {
  auto module = module_.lock();
  int32_t sl, sc, el, ec;
  GetSelection(sl, sc, el, ec);
  if (sl == el && sc == ec) return;
  if (el > module->CountOfLines()) {  // a whole-line selection to the end: up to the last line's end
    el = module->CountOfLines();
    ec = Length(Line(el)) + 1;
  }
  std::string first = Line(sl), last = Line(el);
  std::string joined = first.substr(0, static_cast<size_t>(std::min(sc - 1, Length(first)))) +
                       last.substr(static_cast<size_t>(std::min(ec - 1, Length(last))));
  if (el > sl) module->DeleteLines(sl + 1, el - sl);
  Put(sl, joined);
  Caret({sl, sc});
}

void CodePane::Type(const std::string& text) {
  EraseSelection();
  // The caret is read only after the erase, which may have moved it.
  std::string line = Line(start_.line);
  auto at = static_cast<size_t>(std::min(start_.column - 1, Length(line)));
  line.insert(at, text);
  Put(start_.line, line);
  Caret({start_.line, static_cast<int32_t>(at) + Length(text) + 1});
}

void CodePane::Move(int16_t keyCode, bool extend) {
  auto module = module_.lock();
  int32_t count = std::max(module->CountOfLines(), 1);
  bool selected = !(start_.line == end_.line && start_.column == end_.column);
  Position caret = end_;
  bool keepWanted = false;
  switch (keyCode) {
    case ui::vbKeyLeft:
      if (selected && !extend) {
        // Without Shift, a selection collapses to its near edge and the caret goes no further. For
        // the right key the caret is already at the end, so its branch has nothing to do.
        caret = start_;
      } else if (caret.column > 1) {
        --caret.column;
      } else if (caret.line > 1) {
        --caret.line;
        caret.column = Length(Line(caret.line)) + 1;
      }
      break;
    case ui::vbKeyRight:
      if (selected && !extend) {
      } else if (caret.column <= Length(Line(caret.line))) {
        ++caret.column;
      } else if (caret.line < count) {
        ++caret.line;
        caret.column = 1;
      }
      break;
    case ui::vbKeyUp:
    case ui::vbKeyDown:
      caret.line = std::clamp(caret.line + (keyCode == ui::vbKeyUp ? -1 : 1), 1, count);
      caret.column = std::min(wanted_, Length(Line(caret.line)) + 1);
      keepWanted = true;
      break;
    case ui::vbKeyHome: caret.column = 1; break;
    case ui::vbKeyEnd: caret.column = Length(Line(caret.line)) + 1; break;
    default: return;
  }
  if (!extend) {
    Caret(caret, keepWanted);
    return;
  }
  Position anchor = start_;
  // The two ends are put in order first, as SetSelection would collapse a reversed selection to a
  // caret.
  bool before = caret.line < anchor.line || (caret.line == anchor.line && caret.column < anchor.column);
  int32_t wanted = wanted_;
  SetSelection(before ? caret.line : anchor.line, before ? caret.column : anchor.column,
               before ? anchor.line : caret.line, before ? anchor.column : caret.column);
  // SetSelection took its end column as the wanted one, which is the anchor's when the caret lies
  // before it.
  wanted_ = keepWanted ? wanted : caret.column;
}

void CodePane::Indent(bool outdent) {
  auto module = module_.lock();
  int32_t width = TabWidth();
  int32_t sl, sc, el, ec;
  GetSelection(sl, sc, el, ec);
  bool lines = el > sl;
  if (!lines && !outdent) {
    // Blanks up to the next tab stop, in place of the selection.
    EraseSelection();
    // With width 4, column 6 gets 4 - 5 % 4 = 3 blanks and the caret lands on 9; column 5, already
    // on a stop, gets a full 4.
    Type(std::string(static_cast<size_t>(width - (start_.column - 1) % width), ' '));
    return;
  }
  if (lines && ec == 1) --el;  // a selection ending at a line's start leaves that line alone
  // In an empty module this makes el 0, so the loop doesn't run and ReplaceLine isn't called for a
  // line that doesn't exist.
  el = std::min(el, module->CountOfLines());
  int32_t firstShift = 0, lastShift = 0;
  for (int32_t line = sl; line <= el; ++line) {
    std::string text = Line(line);
    int32_t shift = width;
    if (outdent) {
      // Only spaces count, not tab characters, and a line of nothing but spaces counts its whole
      // length. With width 4, "  x" shifts by -2.
      shift = -static_cast<int32_t>(std::min<size_t>(
          text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '),
          static_cast<size_t>(width)));
      text.erase(0, static_cast<size_t>(-shift));
    } else {
      text.insert(0, static_cast<size_t>(width), ' ');
    }
    // An unchanged line isn't written, so outdenting lines without leading blanks doesn't mark the
    // module as changed.
    if (shift != 0) module->ReplaceLine(line, text);
    if (line == sl) firstShift = shift;
    if (line == el) lastShift = shift;
  }
  // Column 1 stays, so a selection from a line's start takes in the new blanks. Other columns move
  // with the text but not below 1: column 2 shifted by -4 gives 1.
  auto moved = [](int32_t column, int32_t shift) {
    return column > 1 ? std::max(column + shift, 1) : column;
  };
  if (!lines) {
    Caret({sl, std::max(sc + firstShift, 1)});
    return;
  }
  // An end at column 1 goes back to the start of the line that was left out above.
  SetSelection(sl, moved(sc, firstShift), el + (ec == 1 ? 1 : 0), ec == 1 ? 1 : moved(ec, lastShift));
}

// The one place that checks for a module: the erasing, moving and indenting steps use it
// unchecked. Ctrl or Alt makes every key handled here do nothing, except F1.
void CodePane::KeyInput(const ui::KeyStroke& key) {
  auto module = module_.lock();
  if (!module) return;
  bool shift = (key.Shift & ui::vbShiftMask) != 0;
  bool command = (key.Shift & (ui::vbCtrlMask | ui::vbAltMask)) != 0;
  switch (key.KeyCode) {
    case ui::vbKeyBack: {
      if (command) return;
      int32_t sl, sc, el, ec;
      GetSelection(sl, sc, el, ec);
      if (sl != el || sc != ec) {
        EraseSelection();
      } else if (sc > 1) {
        // Selecting the character before the caret lets the common erase do the work; at a line's
        // start the selection is the line break instead.
        SetSelection(sl, sc - 1, sl, sc);
        EraseSelection();
      } else if (sl > 1) {
        // At the start of a line the line joins the one above.
        SetSelection(sl - 1, Length(Line(sl - 1)) + 1, sl, 1);
        EraseSelection();
      }
      return;
    }
    case ui::vbKeyDelete: {
      if (command) return;
      int32_t sl, sc, el, ec;
      GetSelection(sl, sc, el, ec);
      if (sl == el && sc == ec) {
        // At a line's end the selection runs to column 1 of the next line, so erasing it joins the
        // two. At the end of the last line nothing gets selected and the erase returns at once.
        if (sc <= Length(Line(sl)))
          SetSelection(sl, sc, sl, sc + 1);
        else if (sl < module->CountOfLines())
          SetSelection(sl, sc, sl + 1, 1);
      }
      EraseSelection();
      return;
    }
    case ui::vbKeyTab:
      if (!command) Indent(shift);
      return;
    case ui::vbKeyReturn: {
      if (command) return;
      // A new line, indented as the line it was split from.
      EraseSelection();
      std::string line = Line(start_.line);
      auto at = static_cast<size_t>(std::min(start_.column - 1, Length(line)));
      // Limited to the blanks before the caret: in "    x" with the caret at column 3, at is 2, so
      // the new line gets 2 blanks plus the 2 that followed the caret. The limit also covers a
      // line of blanks only, where the search gives npos.
      std::string indent = line.substr(0, std::min(line.find_first_not_of(' '), at));
      Put(start_.line, line.substr(0, at) + "\r\n" + indent + line.substr(at));
      Caret({start_.line + 1, Length(indent) + 1});
      return;
    }
    case ui::vbKeyF1: {
      std::string line = Line(end_.line);
      auto caret = static_cast<size_t>(std::min(end_.column - 1, Length(line)));
      // Grows both ways from the caret, so a caret inside or at either edge of a word finds all of
      // it; away from any word the text asked for is empty.
      size_t from = caret, to = caret;
      while (from > 0 && WordChar(line[from - 1])) --from;
      while (to < line.size() && WordChar(line[to])) ++to;
      if (auto vbe = VBE()) vbe->AskHelp(line.substr(from, to - from));
      return;
    }
    case ui::vbKeyLeft:
    case ui::vbKeyRight:
    case ui::vbKeyUp:
    case ui::vbKeyDown:
    case ui::vbKeyHome:
    case ui::vbKeyEnd:
      if (!command) Move(key.KeyCode, shift);
      return;
    default:
      // Codes below 32 are control characters and are not put into the text.
      if (!command && key.Char >= 32) Type(std::string(1, static_cast<char>(key.Char)));
  }
}

}  // namespace ide
