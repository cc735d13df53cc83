/*
 * Makes plain lines out of HTML in one pass, without building a tree of the page. PageText gathers
 * characters in a line, and a tag that BreaksLine knows moves it to the result. The pass stops
 * once enough lines are found.
 */
#include "cli/page_text.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/vb/text.h"

namespace cli {

namespace {

constexpr std::array<std::pair<std::string_view, char>, 6> kEntities = {
    {{"&nbsp;", ' '}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&#39;", '\''}}};

// Tags after which a browser starts a new line.
bool BreaksLine(const std::string& tag) {
  // A name has to be the whole tag or be followed by a blank or a slash: "br/" and "br /" match,
  // while "/param" is not taken for "/p".
  for (std::string_view name : {"br", "/p", "/div", "/tr", "/li", "/h1", "/h2", "/h3", "/pre"})
    if (tag == name || tag.starts_with(std::string(name) + " ") || tag.starts_with(std::string(name) + "/"))
      return true;
  return false;
}

}  // namespace

std::vector<std::string> PageText(const std::string& html, size_t count) {
  std::vector<std::string> lines;
  std::string line;
  auto end = [&] {
    // Blank lines count once the text has begun.
    if ((!lines.empty() || !vb::Trim(line).empty()) && lines.size() < count) lines.push_back(vb::RTrim(line));
    line.clear();
  };
  bool inHead = false;
  for (size_t i = 0; i < html.size() && lines.size() < count; ++i) {
    char c = html[i];
    if (c == '<') {
      size_t close = html.find('>', i);
      // A tag that is never closed ends the reading; the text before it is still handed over by
      // the last end().
      if (close == std::string::npos) break;
      std::string tag = vb::LCase(std::string_view(html).substr(i + 1, close - i - 1));
      // The blank keeps <header> from counting as the head.
      if (tag == "head" || tag.starts_with("head ")) inHead = true;
      if (tag == "/head") inHead = false;
      if (BreaksLine(tag)) end();
      i = close;
    } else if (inHead) {
      continue;
    } else if (c == '&') {
      bool known = false;
      for (const auto& [entity, character] : kEntities)
        if (std::string_view(html).substr(i, entity.size()) == entity) {
          line += character;
          // Steps to the entity's last character, and the loop steps past it. What an entity gave
          // is not read again: "&amp;lt;" becomes "&lt;", not "<".
          i += entity.size() - 1;
          known = true;
          break;
        }
      if (!known) line += c;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // Blanks in the source show as one.
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  // Text after the last break has no tag to end it; with `count` lines already there this adds
  // nothing.
  end();
  return lines;
}

}  // namespace cli
