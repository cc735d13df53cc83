#include "platform/ide/designer_block.h"

#include <algorithm>

#include "platform/ide/file_error.h"
#include "platform/ide/line_words.h"
#include "platform/ide/project_file.h"
#include "platform/vb/text.h"

namespace ide {

namespace {

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::string word;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The IDE accepts about 25 levels of nested controls and a few of nested property blocks; a file
// nested far deeper is damaged, and following it would exhaust the stack.
constexpr int32_t kMaxNesting = 100;

std::string Indent(int32_t depth) {
  return std::string(static_cast<size_t>(depth) * 3, ' ');
}

struct Parser {
  const std::vector<FileLine>& lines;
  std::string_view path;

  [[noreturn]] void Fail(int32_t i, const std::string& what) { FileError(path, i + 1, what); }

  // lines[i] is a Begin line; returns the node and leaves i on its End line.
  std::shared_ptr<DesignerNode> Node(int32_t& i, int32_t end, int32_t depth) {
    if (depth > kMaxNesting) Fail(i, "controls nested deeper than " + std::to_string(kMaxNesting) + " levels");
    auto node = std::make_shared<DesignerNode>();
    node->depth = depth;
    node->beginLine = std::string(lines[static_cast<size_t>(i)].text);
    auto words = Words(node->beginLine);
    if (words.size() < 3) Fail(i, "expected \"Begin <class> <name>\", found \"" + node->beginLine + "\"");
    node->progId = words[1];
    node->name = words[2];
    for (++i; i <= end; ++i) {
      std::string_view line = lines[static_cast<size_t>(i)].text;
      if (StartsWithWord(line, "End")) {
        node->endLine = std::string(line);
        return node;
      }
      DesignerEntry entry;
      if (StartsWithWord(line, "Begin")) {
        entry.kind = DesignerEntry::kControl;
        entry.child = Node(i, end, depth + 1);
        entry.name = entry.child->name;
      } else if (StartsWithWord(line, "BeginProperty")) {
        entry.kind = DesignerEntry::kPropertyBlock;
        auto w = Words(line);
        if (w.size() < 2) Fail(i, "BeginProperty without a name");
        entry.name = w[1];
        int32_t nesting = 0;
        for (; i <= end; ++i) {
          std::string_view l = lines[static_cast<size_t>(i)].text;
          entry.lines.emplace_back(l);
          if (StartsWithWord(l, "BeginProperty")) {
            if (++nesting > kMaxNesting)
              Fail(i, "property blocks nested deeper than " + std::to_string(kMaxNesting) + " levels");
          } else if (StartsWithWord(l, "EndProperty") && --nesting == 0)
            break;
        }
        if (nesting != 0) Fail(i - 1, "BeginProperty " + entry.name + " has no EndProperty");
      } else if (IsBlankLine(line)) {
        entry.kind = DesignerEntry::kPropertyBlock;  // kept as it stands
        entry.lines.emplace_back(line);
      } else {
        size_t eq = line.find('=');
        if (eq == std::string::npos)
          Fail(i, "expected a property (Name = value), found \"" + std::string(line) + "\"");
        entry.name = vb::Trim(line.substr(0, eq));
        if (entry.name.empty()) Fail(i, "a property without a name");
        entry.value = vb::Trim(line.substr(eq + 1));
        entry.lines.emplace_back(line);
      }
      node->entries.push_back(std::move(entry));
    }
    Fail(end, "\"" + node->beginLine + "\" has no End");
  }
};

}  // namespace

const std::string* DesignerNode::Find(std::string_view property) const {
  for (const auto& e : entries)
    if (e.kind == DesignerEntry::kProperty && vb::TextEquals(e.name, property)) return &e.value;
  return nullptr;
}

void DesignerNode::Set(std::string_view property, std::string value) {
  for (auto& e : entries)
    if (e.kind == DesignerEntry::kProperty && vb::TextEquals(e.name, property)) {
      if (e.value == value) return;
      e.value = std::move(value);
      e.lines = {PropertyLine(depth + 1, e.name, e.value)};
      return;
    }
  // New properties go in name order among the properties, before the controls.
  DesignerEntry entry;
  entry.name = std::string(property);
  entry.value = std::move(value);
  entry.lines = {PropertyLine(depth + 1, entry.name, entry.value)};
  auto at = std::find_if(entries.begin(), entries.end(), [&](const DesignerEntry& e) {
    return e.kind == DesignerEntry::kControl ||
           (!e.name.empty() && vb::StrComp(e.name, property, vb::vbTextCompare) > 0);
  });
  entries.insert(at, std::move(entry));
}

void DesignerNode::Erase(std::string_view property) {
  std::erase_if(entries, [&](const DesignerEntry& e) {
    return e.kind == DesignerEntry::kProperty && vb::TextEquals(e.name, property);
  });
}

std::string PropertyLine(int32_t depth, std::string_view name, std::string_view value) {
  std::string line = Indent(depth) + std::string(name);
  // The name fills a field of 16, then "=" and three blanks; a control's own "Object." properties
  // are padded as if the prefix were not there.
  size_t width = name.size() - (name.starts_with("Object.") ? 7 : 0);
  if (width < 16) line += std::string(16 - width, ' ');
  return line + "=   " + std::string(value);
}

std::shared_ptr<DesignerNode> ParseDesignerBlock(const std::vector<FileLine>& lines, int32_t begin,
                                                 int32_t end, std::string_view path) {
  Parser parser{lines, path};
  int32_t i = begin;
  auto node = parser.Node(i, end, 0);
  if (i != end) parser.Fail(i + 1, "text after the designer's End");
  return node;
}

void WriteDesignerBlock(const DesignerNode& node, std::vector<std::string>& out) {
  out.push_back(node.beginLine);
  for (const auto& e : node.entries) {
    if (e.kind == DesignerEntry::kControl)
      WriteDesignerBlock(*e.child, out);
    else
      out.insert(out.end(), e.lines.begin(), e.lines.end());
  }
  out.push_back(node.endLine);
}

void SetDepth(DesignerNode& node, int32_t depth) {
  int32_t shift = (depth - node.depth) * 3;
  auto indent = [&](std::string& line) {
    size_t blanks = line.find_first_not_of(' ');
    if (blanks == std::string::npos) return;
    int32_t keep = std::max(0, static_cast<int32_t>(blanks) + shift);
    line = std::string(static_cast<size_t>(keep), ' ') + line.substr(blanks);
  };
  indent(node.beginLine);
  indent(node.endLine);
  for (auto& e : node.entries) {
    if (e.kind == DesignerEntry::kControl)
      SetDepth(*e.child, depth + 1);
    else
      for (auto& line : e.lines) indent(line);
  }
  node.depth = depth;
}

std::shared_ptr<DesignerNode> NewDesignerNode(std::string progId, std::string name, int32_t depth) {
  auto node = std::make_shared<DesignerNode>();
  node->depth = depth;
  // The IDE writes a blank after the name.
  node->beginLine = Indent(depth) + "Begin " + progId + " " + name + " ";
  node->endLine = Indent(depth) + "End";
  node->progId = std::move(progId);
  node->name = std::move(name);
  return node;
}

// Replaces the name word of a Begin line ("Begin VB.Form frmMain ") keeping its layout.
std::string RenameBeginLine(const std::string& line, std::string_view oldName, std::string_view newName) {
  size_t begin = line.find_first_not_of(" \t");
  size_t cls = line.find_first_not_of(" \t", line.find_first_of(" \t", begin));
  size_t name = line.find_first_not_of(" \t", line.find_first_of(" \t", cls));
  if (name == std::string::npos || line.compare(name, oldName.size(), oldName) != 0) return line;
  return line.substr(0, name) + std::string(newName) + line.substr(name + oldName.size());
}

std::string FormatString(std::string_view text) {
  return Quote(text);
}
std::string FormatBoolean(bool value) {
  return value ? "-1  'True" : "0   'False";
}

bool IsQuoted(std::string_view written) {
  return !written.empty() && written[0] == '"';
}

std::string ValueText(std::string_view written) {
  if (IsQuoted(written)) {
    // The closing quote is the first one not doubled.
    size_t i = 1;
    for (; i < written.size(); ++i) {
      if (written[i] != '"') continue;
      if (i + 1 < written.size() && written[i + 1] == '"') {
        ++i;
        continue;
      }
      break;
    }
    return Unquote(written.substr(0, std::min(i + 1, written.size())));
  }
  size_t quote = written.find('\'');
  return vb::Trim(written.substr(0, quote));
}

}  // namespace ide
