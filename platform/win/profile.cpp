/*
 * Answers INI file calls from a list of text lines kept in memory for each file. A call runs
 * inside Api, which turns a raised error into a result of 0 and a last error; NativeFile settles
 * the path and Load hands out the parsed Profile, from the cache when the file on disk has not
 * changed. Readers look up lines and copy the answer into the caller's buffer through PutList or
 * PutText. Writers edit their own copy of the Profile, and Save then drops the cache entry and
 * writes the whole text back, so the next call parses the new file.
 */
#include "platform/win/profile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"
#include "platform/win/userfolders.h"
#include "platform/win/wholefile.h"

namespace win {

namespace {

constexpr size_t npos = std::string::npos;

struct Line {
  std::string text;  // without its line end
  std::string eol;   // "\r\n", "\n", or "" for a last line without one
};

enum class Kind { Blank, Header, Comment, Entry };

// What one line says. The views point into the text of the classified line, so they end when that
// line is changed, moved or freed.
struct Info {
  Kind kind = Kind::Blank;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // trimmed; only for an entry with "="
  bool hasValue = false;
};

// Besides space and the control characters from tab to carriage return, Ctrl+Z counts as blank,
// the end mark old DOS editors left at the end of a text file.
bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

Info Classify(std::string_view text) {
  Info info;
  std::string_view t = Trim(text);
  if (t.empty()) return info;
  // The last "]" closes the name: "[a]b] x" is the section "a]b" and the rest is ignored. A line
  // with "[" but no "]" falls through and counts as an entry.
  size_t close = t.rfind(']');
  if (t[0] == '[' && close != npos) {
    info.kind = Kind::Header;
    info.name = Trim(t.substr(1, close - 1));
    return info;
  }
  info.kind = t[0] == ';' ? Kind::Comment : Kind::Entry;
  // The first "=" divides the line, so "a=b=c" is the key "a" with the value "b=c". Without one
  // the whole line is the name and hasValue stays false.
  size_t eq = t.find('=');
  info.name = Trim(t.substr(0, eq));
  if (eq != npos) {
    info.value = Trim(t.substr(eq + 1));
    info.hasValue = true;
  }
  return info;
}

struct Profile {
  std::vector<Line> lines;
  std::string eol = "\r\n";  // what the file uses, for the lines written into it
  // The first header of each section name (folded), so that reading every section of a file one
  // call at a time stays linear; dropped by any edit.
  std::unordered_map<std::string, size_t> headers;
  // True only while `headers` matches the line numbers. A copy of a cached Profile starts indexed
  // and loses this at its first Insert or Erase; FindSection then scans the lines instead.
  bool indexed = false;

  Info At(size_t i) const { return Classify(lines[i].text); }

  void Index() {
    headers.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
      Info info = At(i);
      // emplace leaves an existing entry alone, so the first of several sections with the same
      // name wins, just as in the scan of FindSection.
      if (info.kind == Kind::Header) headers.emplace(vb::LCase(info.name), i);
    }
    indexed = true;
  }

  // The first section of that name, as a header line index; npos when there is none.
  size_t FindSection(std::string_view name) const {
    name = Trim(name);
    if (indexed) {
      auto it = headers.find(vb::LCase(name));
      return it == headers.end() ? npos : it->second;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      Info info = At(i);
      if (info.kind == Kind::Header && vb::TextEquals(info.name, name)) return i;
    }
    return npos;
  }
  // One past the section's last line. Comments and blank lines before the next header count as
  // part of the section, so deleting it removes them too.
  size_t SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines.size() && At(i).kind != Kind::Header) ++i;
    return i;
  }
  // `header` must be a real line index: with npos, header + 1 would wrap to 0 and search from the
  // top of the file. Callers test for npos first.
  size_t FindKey(size_t header, std::string_view key) const {
    key = Trim(key);
    for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i) {
      Info info = At(i);
      if (info.kind == Kind::Entry && vb::TextEquals(info.name, key)) return i;
    }
    return npos;
  }
  // Just after the section's last line that is not blank, so blank lines before the next section stay.
  size_t BodyEnd(size_t header) const {
    size_t pos = header + 1;
    for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
      if (At(i).kind != Kind::Blank) pos = i + 1;
    return pos;
  }

  // `at` may equal the number of lines, which appends. Each new line gets the file's own line end;
  // if the line before it had none, Text supplies it.
  void Insert(size_t at, std::vector<std::string> texts) {
    indexed = false;
    std::vector<Line> added;
    for (auto& t : texts) added.push_back({std::move(t), eol});
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
  }
  // Removes the lines from `from` up to but not including `to`; equal values remove nothing.
  void Erase(size_t from, size_t to) {
    indexed = false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from),
                lines.begin() + static_cast<std::ptrdiff_t>(to));
  }

  std::string Text() const {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
      out += lines[i].text;
      // A line that was last and is no longer needs the line end it lacked.
      out += lines[i].eol.empty() && i + 1 < lines.size() ? eol : lines[i].eol;
    }
    return out;
  }
};

// Keeps each line's own end, so that Text gives back the same bytes for an unedited file: "a\r\nb"
// becomes "a" with "\r\n" and "b" with none. The first line end found becomes the one for inserted
// lines.
Profile Parse(std::string_view bytes) {
  Profile p;
  bool eolSeen = false;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t nl = bytes.find('\n', i);
    Line line;
    if (nl == npos) {
      line.text = std::string(bytes.substr(i));
      i = bytes.size();
    } else {
      // The test nl > i keeps the look at the previous byte inside this line; for an empty line it
      // would otherwise read the byte before the line's start.
      size_t end = nl > i && bytes[nl - 1] == '\r' ? nl - 1 : nl;
      line.text = std::string(bytes.substr(i, end - i));
      line.eol = std::string(bytes.substr(end, nl + 1 - end));
      i = nl + 1;
      if (!eolSeen) p.eol = line.eol;
      eolSeen = true;
    }
    p.lines.push_back(std::move(line));
  }
  return p;
}

// A bare file name lies in the Windows folder, as the API has it.
std::string NativeFile(std::string_view fileName) {
  if (fileName.empty()) vb::Raise(vb::errBadFileNameOrNumber);
  if (fileName.find_first_of("\\/") != std::string_view::npos || (fileName.size() > 1 && fileName[1] == ':'))
    return LinuxPath(fileName);
  std::string folder = ConfigFolder() + "/Windows";
  std::error_code ec;
  // The error code form keeps a failure from being thrown as a filesystem exception, which Api
  // does not catch. If the folder is still missing, Load raises an error when writing.
  std::filesystem::create_directories(folder, ec);
  return LinuxPath(WindowsPath(folder) + "\\" + std::string(fileName));
}

// Files read, kept while they are unchanged on disk (same inode, size and time of last write), as
// Windows keeps its profile cache.
struct Cached {
  struct stat st {};
  Profile profile;
};

// Keyed by native path. Map entries do not move when others are added, so a Profile reference from
// Load holds until its own entry is erased or replaced.
std::map<std::string, Cached>& Cache() {
  static std::map<std::string, Cached> cache;
  return cache;
}

bool Same(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The file's lines; a missing file (or folder, when only reading) has none.
const Profile& Load(const std::string& native, bool forWriting) {
  static const Profile kEmpty;
  struct stat st {};
  if (stat(native.c_str(), &st) != 0) {
    Cache().erase(native);
    if (!forWriting) return kEmpty;
    if (errno != ENOENT) RaiseErrno(errno, false);
    // The folder part of the path; for "/a.ini" the slash is at 0, and the minimum of 1 keeps "/"
    // instead of an empty name. A new file is allowed, but its folder must exist.
    std::string folder = native.substr(0, std::max<size_t>(native.find_last_of('/'), 1));
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) vb::Raise(vb::errPathNotFound);
    return kEmpty;
  }
  auto it = Cache().find(native);
  if (it != Cache().end() && Same(it->second.st, st)) return it->second.profile;
  // The status was taken before the reading, so a change made in between leaves a mismatch and the
  // file is read again at the next call.
  Cached entry{st, Parse(ReadLinuxFile(native))};
  entry.profile.Index();
  return Cache().insert_or_assign(native, std::move(entry)).first->second.profile;
}

// A NUL-separated list ended by one more NUL, cut as the API cuts it: size - 2, two NULs at the end.
int32_t PutList(const std::vector<std::string>& items, std::string& buffer, int32_t size) {
  // Never more than the string really holds, whatever `size` claims; a negative size counts as 0.
  size_t room = std::min(buffer.size(), static_cast<size_t>(std::max(size, 0)));
  std::string full;
  for (const auto& item : items) full += item + '\0';
  if (full.empty()) full += '\0';
  full += '\0';
  if (room == 0) return 0;
  // Items "a" and "b" make the 5 bytes "a\0b\0\0". With room for 5 or more the result is 4,
  // leaving out the final NUL; an empty list writes two NULs and returns 0.
  if (full.size() <= room) {
    buffer.replace(0, full.size(), full);
    return static_cast<int32_t>(items.empty() ? 0 : full.size() - 1);
  }
  SetLastError(ERROR_MORE_DATA);
  if (room < 2) {
    buffer[0] = '\0';
    return 0;
  }
  // The same 5 bytes with room for 4: two bytes "a\0" are copied, two NULs follow and the result
  // is 2. The cut may fall inside an item.
  buffer.replace(0, room - 2, full, 0, room - 2);
  buffer[room - 2] = buffer[room - 1] = '\0';
  return static_cast<int32_t>(room - 2);
}

int32_t PutText(std::string_view text, std::string& buffer, int32_t size) {
  size_t room = std::min(buffer.size(), static_cast<size_t>(std::max(size, 0)));
  if (room == 0) return 0;
  // One place is kept for the final NUL: "hello" with room for 4 writes "hel" and a NUL, and
  // returns 3 with ERROR_MORE_DATA set.
  size_t n = std::min(text.size(), room - 1);
  if (n < text.size()) SetLastError(ERROR_MORE_DATA);
  buffer.replace(0, n, text.substr(0, n));
  buffer[n] = '\0';
  return static_cast<int32_t>(n);
}

// Lists headers in file order, a repeated section once for each header; "[]" is left out because
// an empty item would look like the end of the list.
std::vector<std::string> SectionNames(const Profile& p) {
  std::vector<std::string> names;
  for (size_t i = 0; i < p.lines.size(); ++i) {
    Info info = p.At(i);
    if (info.kind == Kind::Header && !info.name.empty()) names.emplace_back(info.name);
  }
  return names;
}

// The entries of the first section of that name: "key=value" or the key alone, or only the keys.
std::vector<std::string> Entries(const Profile& p, std::string_view section, bool withValues) {
  std::vector<std::string> out;
  size_t h = p.FindSection(section);
  if (h == npos) return out;
  for (size_t i = h + 1, end = p.SectionEnd(h); i < end; ++i) {
    Info info = p.At(i);
    if (info.kind != Kind::Entry) continue;
    std::string entry(info.name);
    // "key=" keeps its "=" and a bare "key" gets none. Quotes around a value stay here; only
    // GetPrivateProfileStringA removes them.
    if (withValues && info.hasValue) entry.append("=").append(info.value);
    out.push_back(std::move(entry));
  }
  return out;
}

std::string Header(std::string_view section) {
  std::string line(1, '[');
  line.append(Trim(section)).append("]");
  return line;
}

std::string Entry(std::string_view key, std::string_view value) {
  std::string line(key);
  line.append("=").append(value);
  return line;
}

std::string Unquoted(std::string_view v) {
  // A lone quote is both first and last character, so the size test leaves it as it is.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// Runs one API call: a raised error (an injected fault among them) becomes a result of 0 and the
// last error, after `failed` has left the buffer as an empty answer.
template <class Body, class Failed>
int32_t Api(std::string_view call, std::string_view fileName, Body body, Failed failed) {
  try {
    vb::FaultPoint(call, fileName);
    return body();
  } catch (const vb::Error& e) {
    // The buffer comes first: PutText may itself set ERROR_MORE_DATA, and the error code of the
    // failure has to be the one that remains.
    failed();
    SetLastError(Win32ErrorOf(e));
    return 0;
  } catch (const std::bad_alloc&) {
    failed();
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
}

// `p` must not be the cached Profile itself, which the erase destroys before Text runs. Erasing
// before writing also means that a failed write leaves no old entry behind.
void Save(const Profile& p, const std::string& native, std::string_view fileName) {
  Cache().erase(native);
  WriteLinuxFile(native, p.Text(), fileName);
}

}  // namespace

int32_t GetPrivateProfileSectionNamesA(std::string& buffer, int32_t size, std::string_view fileName) {
  return Api(
      "win.GetPrivateProfileSectionNamesA", fileName,
      [&] { return PutList(SectionNames(Load(NativeFile(fileName), false)), buffer, size); },
      [&] { PutList({}, buffer, size); });
}

int32_t GetPrivateProfileSectionA(std::string_view section, std::string& buffer, int32_t size,
                                  std::string_view fileName) {
  return Api(
      "win.GetPrivateProfileSectionA", fileName,
      [&] { return PutList(Entries(Load(NativeFile(fileName), false), section, true), buffer, size); },
      [&] { PutList({}, buffer, size); });
}

int32_t GetPrivateProfileStringA(OptText section, OptText key, std::string_view defaultValue,
                                 std::string& buffer, int32_t size, std::string_view fileName) {
  // Done outside Api so that the failure path can hand out the same trimmed default.
  std::string_view def = defaultValue;
  while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
  return Api(
      "win.GetPrivateProfileStringA", fileName,
      [&] {
        const Profile& p = Load(NativeFile(fileName), false);
        // A missing section decides first, even when a key is given.
        if (!section) return PutList(SectionNames(p), buffer, size);
        if (!key) return PutList(Entries(p, *section, false), buffer, size);
        size_t h = p.FindSection(*section);
        size_t k = h == npos ? npos : p.FindKey(h, *key);
        // A missing section and a missing key both give the default. A key that exists with
        // nothing after "=" gives an empty text instead.
        if (k == npos) {
          SetLastError(ERROR_FILE_NOT_FOUND);
          return PutText(def, buffer, size);
        }
        return PutText(Unquoted(p.At(k).value), buffer, size);
      },
      [&] { PutText(def, buffer, size); });
}

int32_t WritePrivateProfileSectionA(std::string_view section, OptText data, std::string_view fileName) {
  return Api(
      "win.WritePrivateProfileSectionA", fileName,
      [&] {
        std::string native = NativeFile(fileName);
        // A copy, so that edits do not reach the cached Profile if the write fails.
        Profile p = Load(native, true);
        size_t h = p.FindSection(section);
        if (!data) {
          // Deleting what is not there succeeds and leaves the file unwritten.
          if (h == npos) return 1;
          p.Erase(h, p.SectionEnd(h));
        } else {
          std::vector<std::string> texts;
          for (size_t i = 0; i < data->size();) {
            // The last string may lack its NUL; find then gives npos and the end of the data is
            // used.
            size_t end = std::min(data->find('\0', i), data->size());
            if (end == i) break;  // the empty string that ends the list
            texts.emplace_back(data->substr(i, end - i));
            i = end + 1;
          }
          if (h == npos) {
            texts.insert(texts.begin(), Header(section));
            p.Insert(p.lines.size(), std::move(texts));
          } else {
            // Found before the erase, while the old lines still mark it. Comments inside the
            // section are replaced as well; the blank lines after it stay.
            size_t end = p.BodyEnd(h);
            p.Erase(h + 1, end);
            p.Insert(h + 1, std::move(texts));
          }
        }
        Save(p, native, fileName);
        return 1;
      },
      [] {});
}

int32_t WritePrivateProfileStringA(OptText section, OptText key, OptText value, std::string_view fileName) {
  return Api(
      "win.WritePrivateProfileStringA", fileName,
      [&] {
        if (!section) {
          // Raised inside Api, so the caller sees 0 and this code as the last error.
          if (key || value) vb::Raise(ERROR_INVALID_PARAMETER);
          ResetProfiles();  // the flush form: read the files again next time
          return 1;
        }
        std::string native = NativeFile(fileName);
        Profile p = Load(native, true);
        size_t h = p.FindSection(*section);
        if (!key) {
          if (h == npos) return 1;
          p.Erase(h, p.SectionEnd(h));
        } else if (!value) {
          size_t k = h == npos ? npos : p.FindKey(h, *key);
          if (k == npos) return 1;
          p.Erase(k, k + 1);
        } else {
          std::string_view v = *value;
          while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
          size_t k = h == npos ? npos : p.FindKey(h, *key);
          if (k != npos) {
            // Keeps the key's spelling from the file and the line's own end. Entry builds its
            // string before the old text, which the name points into, is replaced. No header
            // moves, so the index still holds.
            p.lines[k].text = Entry(p.At(k).name, v);
          } else if (h != npos) {
            p.Insert(p.BodyEnd(h), {Entry(Trim(*key), v)});
          } else {
            p.Insert(p.lines.size(), {Header(*section), Entry(Trim(*key), v)});
          }
        }
        Save(p, native, fileName);
        return 1;
      },
      [] {});
}

// Loses no edits, because writers put theirs on disk before they return.
void ResetProfiles() {
  Cache().clear();
}

}  // namespace win
