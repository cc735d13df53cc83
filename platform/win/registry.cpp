/*
 * Keeps a tree of the keys under HKEY_CURRENT_USER in memory, backed by one REGEDIT4 text file in
 * the configuration folder. Loaded parses that file at first use, and a change to the tree is
 * followed by Save, which writes the whole file again. The Reg calls turn a handle into a key
 * path, look that path up anew each time and return error codes through Api. The functions in the
 * registry namespace take paths directly and let errors be raised to their caller. Both share the
 * one Store held by State.
 */
#include "platform/win/registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/oserror.h"
#include "platform/win/userfolders.h"
#include "platform/win/wholefile.h"

namespace win {

namespace {

constexpr int32_t ERROR_KEY_DELETED = 1018;
constexpr std::string_view kRootName = "HKEY_CURRENT_USER";
// Where a damaged file's error comes from.
constexpr std::string_view kSource = "win.Registry";
// Windows' own limit on the depth of a key; the store's writer and its keys' release go as deep.
constexpr size_t kMaxDepth = 512;

using registry::Value;

// A key owns its subkeys. The map sorts them by folded name, while `name` keeps the spelling the
// key was first made with, which is what the file shows.
struct Key {
  std::string name;
  std::map<std::string, std::unique_ptr<Key>> children;  // by name without case
  std::vector<std::pair<std::string, Value>> values;     // in the order they were made

  // The pointer leads into the vector, so it ends when a value is added or removed. The empty name
  // stands for the key's default value, "@" in the file.
  Value* FindValue(std::string_view n) {
    for (auto& [vn, v] : values)
      if (vb::TextEquals(vn, n)) return &v;
    return nullptr;
  }
};

struct Store {
  bool loaded = false;
  bool damaged = false;  // the file could not be read: it is kept aside before the first save
  Key root;
  // Paths, not Key pointers: a handle outlives the deletion of its key or a reload of the tree,
  // and a later query can answer ERROR_KEY_DELETED.
  std::map<HKEY, std::string> handles;
  // Starts at 1 because RegOpenKeyA leaves 0 as the result of a failed open.
  HKEY next = 1;
};

Store& State() {
  static Store store;
  return store;
}

std::string FilePath() {
  return ConfigFolder() + "/registry.reg";
}

// Drops empty parts, so "\\A\\\\B" and "A\\B" name the same key. RegOpenKeyA and Parser rely on
// this, as their paths can begin with a backslash.
std::vector<std::string> PathParts(std::string_view path) {
  std::vector<std::string> parts;
  for (auto& p : vb::Split(path, "\\"))
    if (!p.empty()) parts.push_back(p);
  return parts;
}

// Walks down from `root` one part at a time; an empty path gives `root` itself. With `create`,
// missing levels are made on the way, otherwise the first one missing ends the search with null.
Key* Find(Key& root, std::string_view path, bool create) {
  Key* k = &root;
  const auto parts = PathParts(path);
  if (parts.size() > kMaxDepth) {
    // Nothing that deep can be in the tree, so for a lookup it is simply not found; only making
    // such a key is an error.
    if (!create) return nullptr;
    vb::Raise(vb::errInvalidCall, {}, "A key nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  for (const auto& part : parts) {
    auto it = k->children.find(vb::LCase(part));
    if (it == k->children.end()) {
      if (!create) return nullptr;
      it = k->children.emplace(vb::LCase(part), std::make_unique<Key>()).first;
      it->second->name = part;
    }
    k = it->second.get();
  }
  return k;
}

// ----- the file: REGEDIT4 text -----

std::string Hex(int value, int digits) {
  static const char* kDigits = "0123456789abcdef";
  std::string s(static_cast<size_t>(digits), '0');
  // Fills from the right, four bits at a time: Hex(10, 2) sets 'a', then '0', and gives "0a".
  for (int i = digits - 1; i >= 0; --i, value >>= 4) s[static_cast<size_t>(i)] = kDigits[value & 15];
  return s;
}

// Puts a backslash before quotes and backslashes; Parser::String takes them out again.
std::string Quoted(std::string_view text) {
  std::string out(1, '"');
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Whether the value can stand as quoted text: a REG_SZ with its final NUL and no other character
// below 32. A line break inside quotes would split the line in the file, so such a value is
// written as hex bytes instead.
bool PlainString(const Value& v) {
  if (v.type != REG_SZ || v.data.empty() || v.data.back() != '\0') return false;
  for (size_t i = 0; i + 1 < v.data.size(); ++i)
    if (static_cast<unsigned char>(v.data[i]) < 32) return false;
  return true;
}

std::string ValueText(const Value& v) {
  if (PlainString(v)) return Quoted(std::string_view(v.data).substr(0, v.data.size() - 1));
  if (v.type == REG_DWORD && v.data.size() == 4) {
    uint32_t n = 0;
    // The bytes are stored lowest first, so the loop starts at the highest: 2a 00 00 00 becomes
    // "dword:0000002a".
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(v.data[static_cast<size_t>(i)]);
    return "dword:" + Hex(static_cast<int>(n >> 16), 4) + Hex(static_cast<int>(n & 0xFFFF), 4);
  }
  // Takes whatever the two forms above cannot hold, such as a REG_DWORD that is not 4 bytes long;
  // the type in brackets lets the parser restore it.
  std::string out = v.type == REG_BINARY ? "hex:" : "hex(" + Hex(v.type, 1) + "):";
  for (size_t i = 0; i < v.data.size(); ++i) {
    if (i) out += ',';
    out += Hex(static_cast<unsigned char>(v.data[i]), 2);
  }
  return out;
}

// Writes a key before its subkeys. The header is written even when there are no values, so an
// empty key is still there after the next load.
void Write(const Key& key, const std::string& path, std::string& out) {
  if (!path.empty()) {
    out += "[" + std::string(kRootName) + "\\" + path + "]\r\n";
    for (const auto& [name, v] : key.values)
      out += (name.empty() ? "@" : Quoted(name)) + "=" + ValueText(v) + "\r\n";
    out += "\r\n";
  }
  for (const auto& [folded, child] : key.children)
    Write(*child, path.empty() ? child->name : path + "\\" + child->name, out);
}

class Parser {
 public:
  Parser(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

  // Adds to `root` as it reads, so an error leaves it half filled; Loaded therefore passes a local
  // tree and keeps it only on success.
  void Run(Key& root) {
    Key* current = nullptr;
    while (NextLine()) {
      std::string_view t = line_;
      while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
      while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
      if (t.empty() || t[0] == ';' || (lineNo_ == 1 && t == "REGEDIT4")) continue;
      if (t[0] == '[') {
        if (t.back() != ']') Fail("a key line must end with \"]\"");
        std::string_view path = t.substr(1, t.size() - 2);
        // Comparing the prefix is not enough: "HKEY_CURRENT_USERS" begins the same way, so the
        // next character must be a backslash or the end.
        if (!vb::TextEquals(path.substr(0, kRootName.size()), kRootName) ||
            (path.size() > kRootName.size() && path[kRootName.size()] != '\\'))
          Fail("only keys of HKEY_CURRENT_USER are kept here");
        // One more than the limit, since this path still includes the root's name.
        if (PathParts(path).size() > kMaxDepth + 1)
          Fail("a key nested deeper than " + std::to_string(kMaxDepth) + " levels");
        current = Find(root, path.substr(kRootName.size()), true);
        continue;
      }
      if (!current) Fail("a value before any key");
      size_t i = 0;
      // For "@" the name is empty and `i` is set past the sign; otherwise String moves `i` past
      // the closing quote. Either way "=" must come next.
      std::string name = t[0] == '@' ? (i = 1, std::string()) : String(t, i);
      if (i >= t.size() || t[i] != '=') Fail("\"=\" expected after the value's name");
      std::string_view rest = t.substr(i + 1);
      Value v = Parse(rest);
      // A name given twice keeps its first place and takes the later value.
      if (Value* old = current->FindValue(name))
        *old = v;
      else
        current->values.emplace_back(name, v);
    }
  }

 private:
  bool NextLine() {
    if (pos_ >= text_.size()) return false;
    size_t nl = text_.find('\n', pos_);
    if (nl == std::string_view::npos) nl = text_.size();
    line_ = std::string(text_.substr(pos_, nl - pos_));
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    // May end up one past the text's size when the last line has no line end; the test at the top
    // allows for that.
    pos_ = nl + 1;
    ++lineNo_;
    return true;
  }

  // The source name set here is what makes Api answer ERROR_BADDB.
  [[noreturn]] void Fail(const std::string& what) const {
    vb::Raise(
        vb::errPathFileAccess, std::string(kSource),
        "The registry file " + file_ + " is malformed at line " + std::to_string(lineNo_) + ": " + what);
  }

  std::string String(std::string_view t, size_t& i) const {
    if (i >= t.size() || t[i] != '"') Fail("a quoted name or text expected");
    std::string out;
    // A backslash is skipped and the character after it taken as it is, so an escaped quote does
    // not end the text. On return `i` is just after the closing quote.
    for (++i; i < t.size() && t[i] != '"'; ++i) {
      if (t[i] == '\\' && i + 1 < t.size()) ++i;
      out += t[i];
    }
    if (i >= t.size()) Fail("a quoted text is not closed");
    ++i;
    return out;
  }

  Value Parse(std::string_view rest) {
    Value v;
    if (!rest.empty() && rest[0] == '"') {
      size_t i = 0;
      v.type = REG_SZ;
      // The final NUL is part of the stored data, as PlainString and callers of RegQueryValueExA
      // expect.
      v.data = String(rest, i) + '\0';
      if (i != rest.size()) Fail("text after the closing quote");
      return v;
    }
    if (rest.substr(0, 6) == "dword:") {
      std::string digits(rest.substr(6));
      // Checked before stoul, whose own exceptions are not vb::Error and would pass the handler in
      // Loaded.
      if (digits.size() != 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        Fail("a dword needs eight hex digits");
      uint32_t n = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
      v.type = REG_DWORD;
      for (int b = 0; b < 4; ++b) v.data += static_cast<char>((n >> (8 * b)) & 0xFF);
      return v;
    }
    // An own copy is needed: `rest` points into line_, which NextLine overwrites when a value
    // continues on the next line.
    std::string bytes;
    if (rest.substr(0, 4) == "hex:") {
      v.type = REG_BINARY;
      bytes = rest.substr(4);
    } else if (rest.substr(0, 4) == "hex(" && rest.find("):") != std::string_view::npos) {
      std::string type(rest.substr(4, rest.find("):") - 4));
      if (type.empty() || type.size() > 8 ||
          type.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        Fail("a bad value type");
      v.type = static_cast<int32_t>(std::stoul(type, nullptr, 16));
      bytes = rest.substr(rest.find("):") + 2);
    } else {
      Fail("a value must be a quoted text, dword: or hex:");
    }
    while (!bytes.empty() && bytes.back() == '\\') {  // continued on the next line
      // "hex:01,\\" followed by a line "  02" is joined to "01,02".
      bytes.pop_back();
      if (!NextLine()) Fail("the file ends inside a value");
      bytes += vb::Trim(line_);
    }
    for (auto& b : vb::Split(bytes, ",")) {
      std::string h = vb::Trim(b);
      if (h.size() != 2 || h.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        Fail("a byte must be two hex digits");
      v.data += static_cast<char>(std::stoul(h, nullptr, 16));
    }
    return v;
  }

  std::string_view text_;
  std::string file_;
  size_t pos_ = 0;
  int lineNo_ = 0;
  std::string line_;
};

Store& Loaded() {
  Store& st = State();
  if (st.loaded) return st;
  std::string file = FilePath();
  Key root;
  struct stat info {};
  // Without a file the registry starts empty, and the first Save creates it.
  if (stat(file.c_str(), &info) == 0) {
    std::string text;
    try {
      text = ReadLinuxFile(file);
    } catch (const vb::Error& e) {
      // `loaded` is still false here, so a file that could not be read is tried again at the next
      // call, unlike a malformed one.
      vb::Raise(e.Number(), std::string(kSource), "The registry file " + file + ": " + e.Description());
    }
    try {
      Parser(text, file).Run(root);
    } catch (const vb::Error&) {
      // Said once, by this call; from now on the registry reads as empty.
      st.loaded = true;
      st.damaged = true;
      throw;
    }
  }
  st.root = std::move(root);
  st.loaded = true;
  return st;
}

// Writes the file; when that fails, what is in memory is dropped so that it matches the file again.
void Save() {
  Store& st = State();
  std::string out = "REGEDIT4\r\n\r\n";
  Write(st.root, "", out);
  try {
    if (st.damaged) {
      const std::string file = FilePath();
      // The save stops if the damaged file cannot be moved aside, so it is not overwritten. A file
      // that has gone in the meantime is no error.
      if (rename(file.c_str(), (file + ".damaged").c_str()) != 0 && errno != ENOENT) RaiseErrno(errno);
      st.damaged = false;
    }
    WriteLinuxFile(FilePath(), out, "registry.reg");
  } catch (...) {
    // Key pointers taken before a Save that fails are dangling from here on. Open handles stay, as
    // they hold only paths.
    st.loaded = false;
    st.root = Key{};
    throw;
  }
}

// The key path an open handle (or HKEY_CURRENT_USER) stands for.
std::optional<std::string> PathOf(HKEY key) {
  // The empty path is the root itself, while nullopt means an unknown handle.
  if (key == HKEY_CURRENT_USER) return std::string();
  auto it = State().handles.find(key);
  if (it == State().handles.end()) return std::nullopt;
  return it->second;
}

template <class Body>
int32_t Api(std::string_view call, std::string_view subject, Body body) {
  try {
    vb::FaultPoint(call, subject);
    return body();
  } catch (const vb::Error& e) {
    return e.Source() == kSource ? ERROR_BADDB : Win32ErrorOf(e);
  }
}

}  // namespace

int32_t RegOpenKeyA(HKEY root, std::string_view subKey, HKEY& result) {
  result = 0;
  return Api("win.RegOpenKeyA", subKey, [&]() -> int32_t {
    // These roots have no keys here. They are tested first because PathOf would call them invalid
    // handles.
    if (root == HKEY_CLASSES_ROOT || root == HKEY_LOCAL_MACHINE) return ERROR_FILE_NOT_FOUND;
    auto base = PathOf(root);
    if (!base) return ERROR_INVALID_HANDLE;
    std::string path = *base + "\\" + std::string(subKey);
    Store& st = Loaded();
    if (!Find(st.root, path, false)) return ERROR_FILE_NOT_FOUND;
    result = st.next++;
    st.handles[result] = path;
    return ERROR_SUCCESS;
  });
}

int32_t RegQueryValueExA(HKEY key, std::string_view valueName, int32_t* type, std::string* data,
                         int32_t& size) {
  return Api("win.RegQueryValueExA", valueName, [&]() -> int32_t {
    auto path = PathOf(key);
    if (!path) return ERROR_INVALID_HANDLE;
    Key* k = Find(Loaded().root, *path, false);
    if (!k) return ERROR_KEY_DELETED;
    Value* v = k->FindValue(valueName);
    if (!v) return ERROR_FILE_NOT_FOUND;
    if (type) *type = v->type;
    int32_t needed = static_cast<int32_t>(v->data.size());
    // Without a buffer the caller only asks for the size.
    if (!data) {
      size = needed;
      return ERROR_SUCCESS;
    }
    // `size` comes in as the room and goes out as the bytes needed: for 3 bytes with a size of 2,
    // the data stays untouched and `size` becomes 3.
    if (size < needed) {
      size = needed;
      return ERROR_MORE_DATA;
    }
    // Grows a string that is too short; a longer one keeps what lies after the copied bytes.
    if (data->size() < v->data.size()) data->resize(v->data.size(), '\0');
    data->replace(0, v->data.size(), v->data);
    size = needed;
    return ERROR_SUCCESS;
  });
}

int32_t RegCloseKey(HKEY key) {
  if (key == HKEY_CURRENT_USER || key == HKEY_CLASSES_ROOT || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
  // Closing a handle twice gives ERROR_INVALID_HANDLE the second time.
  return State().handles.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace registry {

// Makes missing keys on the way. A failed Save is raised and undoes the change in memory as well.
void SetValue(std::string_view keyPath, std::string_view name, const Value& value) {
  Key* k = Find(Loaded().root, keyPath, true);
  if (Value* old = k->FindValue(name)) {
    // A value set to what it holds writes nothing: the add-in saves its toolbar's place at every exit.
    if (old->type == value.type && old->data == value.data) return;
    *old = value;
  } else {
    k->values.emplace_back(std::string(name), value);
  }
  Save();
}

void SetString(std::string_view keyPath, std::string_view name, std::string_view text, int32_t type) {
  SetValue(keyPath, name, Value{type, std::string(text) + '\0'});
}

void SetDword(std::string_view keyPath, std::string_view name, uint32_t number) {
  std::string bytes;
  // Lowest byte first, as ValueText and Parser have it: 0x0102 becomes 02 01 00 00.
  for (int b = 0; b < 4; ++b) bytes += static_cast<char>((number >> (8 * b)) & 0xFF);
  SetValue(keyPath, name, Value{REG_DWORD, bytes});
}

// A missing key and a missing value both give nullopt. The result is a copy, so later changes do
// not reach it.
std::optional<Value> GetValue(std::string_view keyPath, std::string_view name) {
  Key* k = Find(Loaded().root, keyPath, false);
  Value* v = k ? k->FindValue(name) : nullptr;
  if (!v) return std::nullopt;
  return *v;
}

bool KeyExists(std::string_view keyPath) {
  return Find(Loaded().root, keyPath, false) != nullptr;
}

std::vector<std::pair<std::string, Value>> Values(std::string_view keyPath) {
  Key* k = Find(Loaded().root, keyPath, false);
  if (!k) return {};
  return k->values;
}

bool DeleteValue(std::string_view keyPath, std::string_view name) {
  Key* k = Find(Loaded().root, keyPath, false);
  if (!k) return false;
  auto it = std::find_if(k->values.begin(), k->values.end(),
                         [&](auto& p) { return vb::TextEquals(p.first, name); });
  if (it == k->values.end()) return false;
  k->values.erase(it);
  Save();
  return true;
}

bool DeleteKey(std::string_view keyPath) {
  auto parts = PathParts(keyPath);
  // An empty path would mean the root, which cannot be deleted.
  if (parts.empty()) return false;
  std::string leaf = parts.back();
  parts.pop_back();
  Key* parent = Find(Loaded().root, vb::Join(parts, "\\"), false);
  // Erasing the child frees its whole subtree. Handles to keys in it stay open, and queries on
  // them give ERROR_KEY_DELETED.
  if (!parent || !parent->children.erase(vb::LCase(leaf))) return false;
  Save();
  return true;
}

// Lets the caller choose when the file is first read, and so where an error about it is raised.
void Load() {
  Loaded();
}

// Also true after a malformed file, when the registry reads as empty; false before the first load,
// after a failed read and after a failed save.
bool Usable() {
  return State().loaded;
}

// Drops the tree, the handles and the damaged mark without touching the file. Handle numbers start
// at 1 again, so earlier handles must not be used afterwards.
void Reset() {
  State() = Store{};
}

}  // namespace registry
}  // namespace win
