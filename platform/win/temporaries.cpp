#include "platform/win/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <unordered_map>
#include <vector>

#include "platform/vb/text.h"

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

bool WriterGone(std::string_view mark) {
  const size_t space = mark.find_last_of(' ');
  if (mark.empty() || mark.back() != '\n' || space == std::string_view::npos) return false;
  const std::string_view pid = mark.substr(space + 1, mark.size() - space - 2);
  if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  if (mark.substr(0, space) != host) return false;
  const auto writer = static_cast<pid_t>(std::stol(std::string(pid)));
  return writer != OwnPid() && kill(writer, 0) != 0 && errno == ESRCH;
}

pid_t OwnPid() {
  static const pid_t pid = getpid();
  return pid;
}

std::string TemporaryName(std::string_view forName, int attempt) {
  return ".~" + std::string(forName) + "." + std::to_string(OwnPid()) + "." + std::to_string(attempt) +
         ".tmp";
}

void RemoveStaleTemporaries(const std::string& folder, std::string_view forName) {
  // By folder, the temporaries of writers that are gone, by the name each was for without case.
  static std::unordered_map<std::string, std::unordered_multimap<std::string, std::string>> left;
  auto [in, added] = left.try_emplace(folder);
  if (added) {
    if (DIR* d = opendir(folder.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string_view name;
        pid_t writer = WriterOf(e->d_name, name);
        // Only a writer that is gone: a live one (another quillo saving) keeps its file.
        if (writer <= 0 || writer == OwnPid() || kill(writer, 0) == 0 || errno != ESRCH) continue;
        in->second.emplace(vb::LCase(name), e->d_name);
      }
      closedir(d);
    }
  }
  auto [from, to] = in->second.equal_range(vb::LCase(forName));
  if (from != to) {
    const int at = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (auto it = from; at >= 0 && it != to; ++it)
      if (unlinkat(at, it->second.c_str(), 0) != 0 && errno == EISDIR) RemoveTree(at, it->second);
    if (at >= 0) close(at);
  }
  in->second.erase(from, to);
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
