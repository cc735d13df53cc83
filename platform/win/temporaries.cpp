#include "platform/win/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <unordered_map>
#include <vector>

#include "platform/vb/text.h"
#include "platform/win/save_journal.h"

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

std::string WriterMark() {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return std::string(host) + " " + std::to_string(OwnPid()) + "\n";
}

namespace {

// The process of this machine a mark names; 0 when it names none.
pid_t ProcessHere(std::string_view mark) {
  const size_t space = mark.find_last_of(' ');
  if (mark.empty() || mark.back() != '\n' || space == std::string_view::npos) return 0;
  const std::string_view pid = mark.substr(space + 1, mark.size() - space - 2);
  if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string_view::npos)
    return 0;
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  if (mark.substr(0, space) != host) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

}  // namespace

bool WriterGone(std::string_view mark) {
  const pid_t writer = ProcessHere(mark);
  return writer > 0 && writer != OwnPid() && kill(writer, 0) != 0 && errno == ESRCH;
}

bool WriterHere(std::string_view mark) {
  return ProcessHere(mark) > 0;
}

pid_t OwnPid() {
  // Asked anew in a child made by fork alone, which may save as a process of its own.
  static pid_t pid = [] {
    pthread_atfork(nullptr, nullptr, [] { pid = getpid(); });
    return getpid();
  }();
  return pid;
}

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

namespace {

// What is left in a folder to sweep: by the name each was for without case, the leftover's name and
// whether it is a folder.
using Leftovers = std::unordered_multimap<std::string, std::pair<std::string, bool>>;

struct Sweeps {
  int scopes = 0;
  std::unordered_map<std::string, Leftovers> byFolder;  // while a SweepScope lives
};

Sweeps& Swept() {
  static Sweeps sweeps;
  return sweeps;
}

// Whether a hidden folder is a copy's whose writer is gone: it holds the writer's mark, which says so.
bool LeftByACopy(int parent, const char* name) {
  const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return false;
  const int mark = openat(folder, kWriterFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  close(folder);
  if (mark < 0) return false;
  char text[300];
  const ssize_t n = read(mark, text, sizeof text);
  close(mark);
  return n > 0 && WriterGone(std::string_view(text, static_cast<size_t>(n)));
}

// Whether the process is gone from this machine.
bool ProcessGone(pid_t pid) {
  return pid != OwnPid() && kill(pid, 0) != 0 && errno == ESRCH;
}

Leftovers ListLeftovers(const std::string& folder) {
  Leftovers left;
  DIR* d = opendir(folder.c_str());
  if (!d) return left;
  // A save that was stopped part-way left the newer texts in its temporary files: they are no rubbish.
  if (struct stat st{}; fstatat(dirfd(d), kJournalFile, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    closedir(d);
    return left;
  }
  struct File {
    std::string name, forName;
    pid_t writer;
  };
  std::vector<File> files;
  std::vector<std::string> records;
  while (dirent* e = readdir(d)) {
    if (IsTemporariesRecordName(e->d_name)) records.emplace_back(e->d_name);
    std::string_view name;
    pid_t writer = WriterOf(e->d_name, name);
    if (writer <= 0 || writer == OwnPid()) continue;
    bool isFolder = e->d_type == DT_DIR;
    if (struct stat st{};
        e->d_type == DT_UNKNOWN && fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
      isFolder = S_ISDIR(st.st_mode);
    if (!isFolder) {
      files.push_back({e->d_name, std::string(name), writer});
      continue;
    }
    // A folder of that name is swept only when it says it is a copy's whose writer is gone.
    if (ProcessGone(writer) && LeftByACopy(dirfd(d), e->d_name))
      left.emplace(vb::LCase(name), std::make_pair(std::string(e->d_name), true));
  }
  // A file a save's list names is its writer's while that writer may run: the list says which machine.
  std::unordered_map<std::string, bool> listed;  // by name: whether its writer is gone
  for (const auto& record : records)
    if (auto recorded = ReadTemporariesRecord(dirfd(d), record)) {
      const bool gone = WriterGone(recorded->writer);
      for (auto& temporary : recorded->temporaries) listed.emplace(std::move(temporary), gone);
    }
  const auto now = std::chrono::system_clock::now();
  for (const auto& file : files) {
    bool stale;
    if (auto named = listed.find(file.name); named != listed.end()) {
      stale = named->second;
    } else {
      // One no list names has only its number: a process of it on another machine may still write it.
      struct stat st {};
      stale = ProcessGone(file.writer) &&
              fstatat(dirfd(d), file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
              now - std::chrono::system_clock::from_time_t(st.st_mtime) >= kUnlistedTemporaryAge;
    }
    if (stale) left.emplace(vb::LCase(file.forName), std::make_pair(file.name, false));
  }
  closedir(d);
  return left;
}

}  // namespace

SweepScope::SweepScope() {
  ++Swept().scopes;
}

SweepScope::~SweepScope() {
  if (--Swept().scopes == 0) Swept().byFolder.clear();
}

void RemoveStaleTemporaries(const std::string& folder, std::string_view forName) {
  Sweeps& sweeps = Swept();
  Leftovers once;
  Leftovers* in = &once;
  if (sweeps.scopes == 0) {
    once = ListLeftovers(folder);
  } else {
    auto [at, added] = sweeps.byFolder.try_emplace(folder);
    if (added) at->second = ListLeftovers(folder);
    in = &at->second;
  }
  auto [from, to] = in->equal_range(vb::LCase(forName));
  if (from != to) {
    const int at = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (auto it = from; at >= 0 && it != to; ++it) {
      const auto& [name, isFolder] = it->second;
      if (unlinkat(at, name.c_str(), 0) != 0 && errno == EISDIR && isFolder) RemoveTree(at, name);
    }
    if (at >= 0) close(at);
  }
  in->erase(from, to);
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
