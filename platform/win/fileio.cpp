/*
 * Implements numbered files as whole-file buffers in a table keyed by number. Open checks the
 * number, the path and clashes with other entries, loads or creates the file, and adds the entry
 * last, so a failed Open takes no number. Reads and writes find their entry through GetIn, which
 * also checks the mode, and then work in memory; writers set dirty. Close writes a dirty buffer to
 * disk, and the table's destructor does so for files still open when the program ends.
 */
#include "platform/win/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"
#include "platform/win/wholefile.h"

namespace win {

namespace {

constexpr int32_t errBadRecordNumber = 63;

struct OpenFile {
  std::string path;  // as the add-in named it
  std::string native;
  OpenMode mode;
  std::string data;
  size_t pos = 0;
  bool dirty = false;
  bool pastEnd = false;  // the last Get ran past the end
};

struct Table {
  std::map<int16_t, OpenFile> files;
  // Like the run time at the end of the program, files still open are written back.
  ~Table() {
    for (auto& [number, f] : files) {
      if (!f.dirty) continue;
      // An exception leaving a destructor would end the program and lose the remaining files, so a
      // failed write is dropped and the loop goes on.
      try {
        WriteLinuxFile(f.native, f.data, f.path, false);
      } catch (...) {
      }
    }
  }
};

Table& State() {
  static Table table;
  return table;
}

OpenFile& Entry(int16_t number) {
  auto it = State().files.find(number);
  if (it == State().files.end()) vb::Raise(vb::errBadFileNameOrNumber);
  return it->second;
}

OpenFile& GetIn(int16_t number, OpenMode a, OpenMode b) {
  OpenFile& f = Entry(number);
  if (f.mode != a && f.mode != b) vb::Raise(vb::errBadFileMode);
  return f;
}

// Creates an empty file where none is, so that it exists from the Open on, as on Windows.
void CreateEmpty(const std::string& native) {
  int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) RaiseErrno(errno, false);
  close(fd);
  NoteCreated(native);
}

size_t Position(int32_t position) {
  if (position < 1) vb::Raise(errBadRecordNumber);
  return static_cast<size_t>(position) - 1;
}

}  // namespace

int16_t FreeFile() {
  for (int16_t n = 1; n <= 255; ++n)
    if (!State().files.count(n)) return n;
  vb::Raise(vb::errTooManyFiles);
}

void Open(std::string_view path, OpenMode mode, int16_t fileNumber) {
  vb::FaultPoint("win.Open", path);
  if (fileNumber < 1 || fileNumber > 511) vb::Raise(vb::errBadFileNameOrNumber);
  auto& files = State().files;
  if (files.count(fileNumber)) vb::Raise(vb::errFileAlreadyOpen);
  OpenFile f{std::string(path), LinuxPath(path), mode, {}};
  // Each number has its own copy of the bytes, so two numbers on one file could overwrite each
  // other's work at Close; only Input beside Input is allowed.
  for (const auto& [n, other] : files)
    if (other.native == f.native && (mode != OpenMode::Input || other.mode != OpenMode::Input))
      vb::Raise(vb::errFileAlreadyOpen);

  struct stat st {};
  bool exists = stat(f.native.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) vb::Raise(vb::errPathFileAccess);
  if (mode == OpenMode::Input) {
    f.data = ReadLinuxFile(f.native);
  } else {
    if (exists && !(st.st_mode & S_IWUSR)) vb::Raise(vb::errPathFileAccess);
    if (!exists) CreateEmpty(f.native);
    if (mode == OpenMode::Output) {
      f.dirty = exists;  // an existing file is emptied even when nothing is printed
    } else {
      if (exists) f.data = ReadLinuxFile(f.native);
      if (mode == OpenMode::Append) f.pos = f.data.size();
    }
  }
  files.emplace(fileNumber, std::move(f));
}

void Close(int16_t fileNumber) {
  auto& files = State().files;
  auto it = files.find(fileNumber);
  if (it == files.end()) vb::Raise(vb::errBadFileNameOrNumber);
  // Moved out and erased before the write, so a write that raises still frees the number; the loop
  // in CloseAll relies on this to end.
  OpenFile f = std::move(it->second);
  files.erase(it);
  if (f.dirty) WriteLinuxFile(f.native, f.data, f.path);
}

void CloseAll() {
  std::exception_ptr first;
  while (!State().files.empty()) {
    try {
      Close(State().files.begin()->first);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

std::string LineInput(int16_t fileNumber) {
  OpenFile& f = GetIn(fileNumber, OpenMode::Input, OpenMode::Input);
  if (f.pos >= f.data.size()) vb::Raise(vb::errInputPastEnd);
  // From "ab\r\ncd" the first call returns "ab" and leaves pos at 4, the second returns "cd" and
  // leaves it at the end.
  size_t end = f.data.find('\r', f.pos);
  if (end == std::string::npos) end = f.data.size();
  std::string line = f.data.substr(f.pos, end - f.pos);
  f.pos = end;
  if (end < f.data.size()) {
    ++f.pos;  // the CR, and the LF after it
    if (f.pos < f.data.size() && f.data[f.pos] == '\n') ++f.pos;
  }
  return line;
}

void Print(int16_t fileNumber, std::string_view text, bool newline) {
  OpenFile& f = GetIn(fileNumber, OpenMode::Output, OpenMode::Append);
  f.data.append(text);
  if (newline) f.data.append("\r\n");
  f.pos = f.data.size();
  f.dirty = true;
}

void Get(int16_t fileNumber, std::string& data) {
  OpenFile& f = GetIn(fileNumber, OpenMode::Binary, OpenMode::Binary);
  // With 10 bytes held, pos at 8 and 4 asked for, have is 2: two bytes are copied, two become NUL,
  // pastEnd turns true and pos goes to 12.
  size_t have = f.pos < f.data.size() ? std::min(data.size(), f.data.size() - f.pos) : 0;
  std::fill(std::copy_n(f.data.begin() + static_cast<std::ptrdiff_t>(f.pos), have, data.begin()), data.end(),
            '\0');
  f.pastEnd = have < data.size();
  f.pos += data.size();
}

void Get(int16_t fileNumber, int32_t position, std::string& data) {
  // The right side of an assignment is evaluated first, so a position below 1 raises 63 before the
  // number or its mode is looked at.
  GetIn(fileNumber, OpenMode::Binary, OpenMode::Binary).pos = Position(position);
  Get(fileNumber, data);
}

void Put(int16_t fileNumber, std::string_view data) {
  OpenFile& f = GetIn(fileNumber, OpenMode::Binary, OpenMode::Binary);
  // A position beyond the end leaves a gap of NULs: with 3 bytes held, 2 put at pos 5 give 7
  // bytes, of which those at 3 and 4 are NUL.
  if (f.data.size() < f.pos + data.size()) f.data.resize(f.pos + data.size(), '\0');
  f.data.replace(f.pos, data.size(), data);
  f.pos += data.size();
  f.dirty = true;
}

void Put(int16_t fileNumber, int32_t position, std::string_view data) {
  GetIn(fileNumber, OpenMode::Binary, OpenMode::Binary).pos = Position(position);
  Put(fileNumber, data);
}

bool Eof(int16_t fileNumber) {
  OpenFile& f = Entry(fileNumber);
  // In Binary mode, reading exactly up to the last byte is not yet the end; it takes a Get that
  // falls short. The other modes compare the position.
  return f.mode == OpenMode::Binary ? f.pastEnd : f.pos >= f.data.size();
}

int32_t LOF(int16_t fileNumber) {
  // Counts the buffer, so bytes printed or put but not yet on disk are included.
  return static_cast<int32_t>(Entry(fileNumber).data.size());
}

int32_t Seek(int16_t fileNumber) {
  return static_cast<int32_t>(Entry(fileNumber).pos + 1);
}

bool IsFileOpen(const std::string& linuxPath) {
  for (const auto& [n, f] : State().files)
    if (f.native == linuxPath) return true;
  return false;
}

void ResetFiles() {
  State().files.clear();
}

}  // namespace win
