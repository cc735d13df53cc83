#include "platform/win/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace win {

namespace {

// The process a temporary ".~NAME.PID.N.tmp" was written by, and the NAME it was for; 0 for any other
// name.
pid_t WriterOf(std::string_view name, std::string_view& forName) {
  if (name.size() < 2 + 4 || name.substr(0, 2) != ".~" || name.substr(name.size() - 4) != ".tmp") return 0;
  name = name.substr(2, name.size() - 6);
  auto field = [&name]() -> std::string_view {
    size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return {};
    std::string_view digits = name.substr(dot + 1);
    name = name.substr(0, dot);
    return digits;
  };
  std::string_view attempt = field(), pid = field();
  auto number = [](std::string_view s) {
    return !s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (name.empty() || !number(attempt) || !number(pid)) return 0;
  forName = name;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

}  // namespace

pid_t WriterOfTemporary(std::string_view temporary) {
  std::string_view name;
  return WriterOf(temporary, name);
}

bool IsTemporaryOf(std::string_view temporary, std::string_view forName) {
  std::string_view name;
  return WriterOf(temporary, name) > 0 && name == forName;
}

std::string TemporaryName(std::string_view forName, int attempt) {
  return ".~" + std::string(forName) + "." + std::to_string(OwnPid()) + "." + std::to_string(attempt) +
         ".tmp";
}

TemporariesList::TemporariesList(int folder, const std::vector<std::string>& temporaries,
                                 const std::string& shown)
    : folder_(folder) {
  const std::string name = TemporariesListName();
  // Left by a save of this machine that still runs, though it should hold the folder's lock: its list
  // stays, and this save's temporary files are left to the sweep by their age should it be killed.
  if (auto other = ReadTemporariesList(folder, name, nullptr);
      other && other->writer.pid != 0 && other->writer != Writer::Me() && !other->writer.Gone())
    return;
  // The writer's mark is a line; each name ends with a NUL, which no file name holds.
  std::string list = Writer::Me().Mark();
  for (const auto& temporary : temporaries) list.append(temporary).append(1, '\0');
  if (const std::string failed = WriteSaveFile(folder, name.c_str(), list); !failed.empty())
    vb::Raise(vb::errPathFileAccess, "win.TemporariesList",
              shown + "\\" + name + ": the list of the save's temporary files cannot be written (" + failed +
                  "): nothing saved");
  written_ = true;
}

TemporariesList::~TemporariesList() {
  if (written_) unlinkat(folder_, TemporariesListName().c_str(), 0);
}

std::optional<ListedTemporaries> ReadTemporariesList(int folder, const std::string& name, std::string* why) {
  // Another machine's lists are counted: a folder may hold any number of them.
  const auto list = ReadSaveFile(folder, name.c_str(), why, nullptr, nullptr, name != TemporariesListName());
  if (!list) return std::nullopt;
  ListedTemporaries listed;
  const size_t line = list->find('\n');
  if (line == std::string::npos) return listed;  // cut short before its writer was said
  listed.writer = Writer::Of(*list);
  // Only a temporary file of the writer's own is ever named: the list is no way to remove another file.
  for (size_t at = line + 1, end; (end = list->find('\0', at)) != std::string::npos; at = end + 1) {
    const std::string_view temporary = std::string_view(*list).substr(at, end - at);
    if (listed.writer.pid > 0 && temporary.find('/') == std::string_view::npos &&
        WriterOfTemporary(temporary) == listed.writer.pid)
      listed.temporaries.emplace_back(temporary);
  }
  return listed;
}

namespace {

// Whether the process is gone from this machine.
bool ProcessGone(pid_t pid) {
  return pid != OwnPid() && kill(pid, 0) != 0 && errno == ESRCH;
}

// Whether a hidden folder is a copy's whose writer is gone: it holds the writer's mark, which says so.
bool LeftByACopy(int parent, const char* name) {
  const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return false;
  const auto mark = ReadSaveFile(folder, kWriterFile, nullptr);
  close(folder);
  return mark && Writer::Of(*mark).Gone();
}

}  // namespace

Leftovers FindLeftovers(int folder) {
  Leftovers left;
  // What is at the journal's name and no journal (a FIFO) is the next save's to replace.
  left.journal = SaveFileThere(folder, kJournalFile);
  // One cut short before its writer was said was written before any of the files it would name.
  if (auto listed = ReadTemporariesList(folder, TemporariesListName(), &left.ownListWhy);
      listed && (listed->writer.pid == 0 || listed->writer.Gone()))
    left.ownList = std::move(listed);
  if (const auto mark = ReadSaveFile(folder, kWriterFile, nullptr); mark && Writer::Of(*mark).Gone())
    left.writerMark = true;
  // A lock file that names no one was left by a save killed as it made it.
  if (const auto mark = ReadSaveFile(folder, kLockFile, nullptr);
      mark && (Writer::Of(*mark).pid == 0 || Writer::Of(*mark).Gone()))
    left.lockFile = true;
  return left;
}

std::vector<std::pair<std::string, std::string>> Sweep(int folder, const std::vector<std::string>& names,
                                                       bool locked) {
  std::vector<std::pair<std::string, std::string>> passedOver;
  // A save stopped part-way left the newer texts in its temporary files: they are no rubbish, though its
  // journal cannot be read here.
  if (SaveFileThere(folder, kJournalFile)) return passedOver;
  bool swept = false;
  if (locked) {
    const Leftovers left = FindLeftovers(folder);
    // What a save killed before its renames listed goes, though the folder cannot be read.
    if (!left.ownListWhy.empty()) passedOver.emplace_back(TemporariesListName(), left.ownListWhy);
    if (left.ownList) {
      for (const auto& temporary : left.ownList->temporaries)
        if (struct stat st{};
            fstatat(folder, temporary.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
          unlinkat(folder, temporary.c_str(), 0);
      unlinkat(folder, TemporariesListName().c_str(), 0);
      swept = true;
    }
    // A copy's folder put in place as its writer was killed still holds the mark it was made with.
    if (left.writerMark) {
      unlinkat(folder, kWriterFile, 0);
      swept = true;
    }
  }
  std::unordered_set<std::string> wanted;
  for (const auto& name : names) wanted.insert(vb::LCase(name));
  const int reader = wanted.empty() ? -1 : openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* d = reader < 0 ? nullptr : fdopendir(reader);
  if (!d) {
    if (reader >= 0) close(reader);
    if (swept) ForgetListings();
    return passedOver;
  }
  struct File {
    std::string name;
    pid_t writer;
  };
  std::vector<File> files;
  std::vector<std::string> lists, folders;
  while (dirent* e = readdir(d)) {
    if (IsTemporariesListName(e->d_name)) lists.emplace_back(e->d_name);
    std::string_view forName;
    const pid_t writer = WriterOf(e->d_name, forName);
    if (writer <= 0 || writer == OwnPid() || !wanted.count(vb::LCase(forName))) continue;
    bool isFolder = e->d_type == DT_DIR;
    if (struct stat st{};
        e->d_type == DT_UNKNOWN && fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
      isFolder = S_ISDIR(st.st_mode);
    // A folder of that name is swept only when it says it is a copy's whose writer is gone.
    if (isFolder && ProcessGone(writer) && LeftByACopy(folder, e->d_name)) folders.emplace_back(e->d_name);
    if (!isFolder) files.push_back({e->d_name, writer});
  }
  closedir(d);
  // A file a save's list names is its writer's while that writer may run: the list says which machine.
  // The lists are read only for temporary files found.
  std::unordered_map<std::string, bool> listed;  // by name: whether its writer is gone
  if (!files.empty())
    for (const auto& list : lists) {
      std::string why;
      if (auto named = ReadTemporariesList(folder, list, &why)) {
        const bool gone = named->writer.Gone();
        for (auto& temporary : named->temporaries) listed.emplace(std::move(temporary), gone);
      } else if (!why.empty() && !(locked && list == TemporariesListName())) {
        passedOver.emplace_back(list, why);
      }
    }
  const auto now = std::chrono::system_clock::now();
  for (const auto& file : files) {
    bool stale;
    if (auto named = listed.find(file.name); named != listed.end()) {
      stale = named->second;
    } else {
      // One no list names has only its number: a process of it on another machine may still write it.
      struct stat st {};
      stale = ProcessGone(file.writer) && fstatat(folder, file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
              now - std::chrono::system_clock::from_time_t(st.st_mtime) >= kUnlistedTemporaryAge;
    }
    if (stale && unlinkat(folder, file.name.c_str(), 0) == 0) swept = true;
  }
  for (const auto& name : folders) {
    RemoveTree(folder, name);
    swept = true;
  }
  if (swept) ForgetListings();
  return passedOver;
}

void RemoveTree(int parent, const std::string& name) {
  const int fd = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  // Read whole before anything in it goes.
  std::vector<std::string> entries;
  if (DIR* d = fdopendir(fcntl(fd, F_DUPFD_CLOEXEC, 0))) {
    while (dirent* e = readdir(d))
      if (std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..")
        entries.emplace_back(e->d_name);
    closedir(d);
  }
  // A link is removed itself, never what it points to.
  for (const auto& entry : entries)
    if (unlinkat(fd, entry.c_str(), 0) != 0 && errno == EISDIR) RemoveTree(fd, entry);
  close(fd);
  unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

}  // namespace win
