#include "platform/ui/keys.h"

#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/ui/eventloop.h"
#include "platform/ui/window.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {

namespace {

struct Named {
  const char* name;
  int16_t code;
  int16_t ch;
};
constexpr Named kNamed[] = {
    {"BACKSPACE", vbKeyBack, 8}, {"BS", vbKeyBack, 8},       {"BKSP", vbKeyBack, 8},
    {"TAB", vbKeyTab, 9},        {"ENTER", vbKeyReturn, 13}, {"ESC", vbKeyEscape, 27},
    {"ESCAPE", vbKeyEscape, 27}, {"UP", vbKeyUp, 0},         {"DOWN", vbKeyDown, 0},
    {"LEFT", vbKeyLeft, 0},      {"RIGHT", vbKeyRight, 0},   {"HOME", vbKeyHome, 0},
    {"END", vbKeyEnd, 0},        {"PGUP", vbKeyPageUp, 0},   {"PGDN", vbKeyPageDown, 0},
    {"DEL", vbKeyDelete, 0},     {"DELETE", vbKeyDelete, 0}, {"INS", vbKeyInsert, 0},
    {"INSERT", vbKeyInsert, 0},
};

// The key that types character c on a US keyboard, and whether Shift is needed.
KeyStroke CharKey(unsigned char c) {
  KeyStroke k;
  k.Char = c;
  if (c >= 'a' && c <= 'z') {
    k.KeyCode = static_cast<int16_t>(c - 'a' + 'A');
  } else if (c >= 'A' && c <= 'Z') {
    k.KeyCode = c;
    k.Shift = vbShiftMask;
  } else if (c >= '0' && c <= '9') {
    k.KeyCode = c;
  } else if (c == ' ') {
    k.KeyCode = vbKeySpace;
  } else {
    k.KeyCode = 0xDE;  // a punctuation key; the character is what counts
  }
  return k;
}

// What holding Ctrl or Alt does to the character a key types.
void ApplyShift(KeyStroke& k, int16_t shift) {
  k.Shift = static_cast<int16_t>(k.Shift | shift);
  if (shift & vbAltMask) {
    k.Char = 0;
  } else if (shift & vbCtrlMask) {
    k.Char = k.KeyCode >= 'A' && k.KeyCode <= 'Z' ? static_cast<int16_t>(k.KeyCode - 'A' + 1) : 0;
  } else if ((shift & vbShiftMask) && k.Char >= 'a' && k.Char <= 'z') {
    k.Char = static_cast<int16_t>(k.Char - 'a' + 'A');
  }
}

constexpr int kMaxRepeat = 10000;

[[noreturn]] void Bad(std::string_view keys, std::string_view why = {}) {
  vb::Raise(
      vb::errInvalidCall, "ui.SendKeys",
      "Invalid SendKeys text \"" + std::string(keys) + "\"" + (why.empty() ? "" : ": " + std::string(why)));
}

}  // namespace

std::vector<KeyStroke> ParseKeys(std::string_view keys) {
  std::vector<KeyStroke> out;
  int16_t shift = 0;
  size_t groupStart = std::string::npos;
  int16_t groupShift = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    char c = keys[i];
    if (c == '+' || c == '^' || c == '%') {
      shift = static_cast<int16_t>(shift | (c == '+' ? vbShiftMask : c == '^' ? vbCtrlMask : vbAltMask));
      continue;
    }
    if (c == '(') {
      if (groupStart != std::string::npos) Bad(keys);
      groupStart = out.size();
      groupShift = shift;
      shift = 0;
      continue;
    }
    if (c == ')') {
      if (groupStart == std::string::npos) Bad(keys);
      groupStart = std::string::npos;
      groupShift = 0;
      continue;
    }
    std::vector<KeyStroke> keysNow;
    if (c == '{') {
      // {NAME} or {NAME count}; "{}}" and "{{}" name the braces themselves.
      size_t close = keys.find('}', i + 2);
      if (close == std::string_view::npos) Bad(keys);
      std::string body(keys.substr(i + 1, close - i - 1));
      i = close;
      int32_t count = 1;
      if (auto blank = body.find(' '); blank != std::string::npos && blank > 0) {
        const std::string_view n = std::string_view(body).substr(blank + 1);
        if (n.empty() || n.find_first_not_of("0123456789") != std::string_view::npos) Bad(keys);
        // A count no person would type would only keep the desktop busy for minutes.
        const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), count);
        if (error != std::errc() || count > kMaxRepeat) Bad(keys, "a key repeats at most 10000 times");
        body.resize(blank);
      }
      KeyStroke k;
      std::string upper = vb::UCase(body);
      bool found = false;
      for (const Named& named : kNamed)
        if (upper == named.name) {
          k = KeyStroke{named.code, 0, named.ch};
          found = true;
        }
      if (!found && upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F' &&
          upper.find_first_not_of("0123456789", 1) == std::string::npos) {
        int f = 0;
        if (std::from_chars(upper.data() + 1, upper.data() + upper.size(), f).ec != std::errc() || f < 1 ||
            f > 16)
          Bad(keys);
        k = KeyStroke{static_cast<int16_t>(vbKeyF1 + f - 1), 0, 0};
        found = true;
      }
      if (!found && body.size() == 1) {
        k = CharKey(static_cast<unsigned char>(body[0]));
        found = true;
      }
      if (!found) Bad(keys);
      keysNow.assign(static_cast<size_t>(count), k);
    } else if (c == '~') {
      keysNow.push_back(KeyStroke{vbKeyReturn, 0, 13});
    } else if (c == '}' || c == ']' || c == '[') {
      Bad(keys);
    } else {
      keysNow.push_back(CharKey(static_cast<unsigned char>(c)));
    }
    for (KeyStroke& k : keysNow) {
      ApplyShift(k, static_cast<int16_t>(shift | groupShift));
      out.push_back(k);
    }
    shift = 0;
  }
  if (groupStart != std::string::npos || shift != 0) Bad(keys);
  return out;
}

void SendKeys(std::string_view keys, bool wait) {
  TypeKeys(ParseKeys(keys));
}

void TypeKeys(const std::vector<KeyStroke>& keys, bool byThePerson) {
  for (const KeyStroke& k : keys) {
    if (byThePerson) EventLoop::StopIfInterrupted();
    if (Window* w = Desktop::Focused()) w->KeyInput(k);
  }
}

}  // namespace ui
