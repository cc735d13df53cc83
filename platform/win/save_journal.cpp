#include "platform/win/save_journal.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"
#include "platform/win/temporaries.h"

namespace win {

namespace {

// A journal's first line; what follows is fields, each ended by a NUL, which no file name holds.
constexpr std::string_view kHeader = "quillo save journal 2\n";

std::string VersionText(const std::optional<FileVersion>& version) {
  if (!version) return "absent";
  return std::to_string(version->device) + " " + std::to_string(version->inode) + " " +
         std::to_string(version->size) + " " + std::to_string(version->modified) + " " +
         std::to_string(version->changed);
}

// Reads numbers separated by blanks into the fields given; false when the text holds other than that.
template <class... Fields>
bool ReadNumbers(const std::string& text, Fields&... fields) {
  std::string_view left = text;
  auto one = [&left](auto& field) {
    const size_t end = std::min(left.find(' '), left.size());
    const std::string_view digits = left.substr(0, end);
    left.remove_prefix(std::min(end + 1, left.size()));
    if (digits.empty() || digits.size() > 19 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
    field = static_cast<std::remove_reference_t<decltype(field)>>(std::stoull(std::string(digits)));
    return true;
  };
  return (one(fields) && ...) && left.empty();
}

std::optional<std::optional<FileVersion>> ReadVersion(const std::string& text) {
  if (text == "absent") return std::optional<FileVersion>();
  FileVersion version;
  if (!ReadNumbers(text, version.device, version.inode, version.size, version.modified, version.changed))
    return std::nullopt;
  return std::optional<FileVersion>(version);
}

// The journal's text: the fields in a fixed order, then "end", which a journal cut short lacks.
std::string JournalText(const Journal& journal) {
  std::string text(kHeader);
  auto field = [&text](std::string_view value) { text.append(value).append(1, '\0'); };
  field("writer"), field(journal.writer.Mark().substr(0, journal.writer.Mark().size() - 1));
  field("save"), field(journal.save);
  for (const auto& folder : journal.folders) field("folder"), field(folder);
  for (const auto& project : journal.projects) field("project"), field(project);
  for (const auto& rename : journal.renames) {
    field("rename"), field(rename.temporary), field(rename.name);
    field(VersionText(rename.written));
    field(VersionText(rename.replaces));
  }
  field("end");
  return text;
}

// Reads a journal of this shape; false when it holds what no journal does.
bool ReadFields(std::string_view text, Journal& journal) {
  auto next = [&text]() -> std::optional<std::string> {
    const size_t end = text.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    std::string field(text.substr(0, end));
    text.remove_prefix(end + 1);
    return field;
  };
  journal.whole = false;
  while (auto key = next()) {
    if (*key == "end") {
      journal.whole = true;
      return text.empty();
    }
    if (*key == "rename") {
      JournalRename rename;
      auto temporary = next(), name = next(), written = next(), replaces = next();
      if (!replaces) return true;  // cut short
      auto was = ReadVersion(*written), version = ReadVersion(*replaces);
      if (!was || !*was || !version) return false;
      rename.temporary = std::move(*temporary), rename.name = std::move(*name);
      rename.written = *was, rename.replaces = *version;
      journal.renames.push_back(std::move(rename));
      continue;
    }
    auto value = next();
    if (!value) return true;
    if (*key == "writer")
      journal.writer = Writer::Of(*value + "\n");
    else if (*key == "save")
      journal.save = std::move(*value);
    else if (*key == "folder")
      journal.folders.push_back(std::move(*value));
    else if (*key == "project")
      journal.projects.push_back(std::move(*value));
    else
      return false;
  }
  return true;
}

// Reads a journal of the older shape: temporary file and name, one rename after the other.
void ReadOlder(std::string_view text, Journal& journal) {
  journal.older = true;
  journal.folders = {"."};
  for (size_t at = 0; at < text.size();) {
    const size_t end1 = text.find('\0', at);
    const size_t end2 = end1 == std::string_view::npos ? end1 : text.find('\0', end1 + 1);
    if (end2 == std::string_view::npos) {
      journal.whole = false;  // cut short: written before the save's first rename, never used
      return;
    }
    JournalRename rename;
    rename.temporary = text.substr(at, end1 - at), rename.name = text.substr(end1 + 1, end2 - end1 - 1);
    journal.renames.push_back(std::move(rename));
    at = end2 + 1;
  }
}

}  // namespace

std::string NewSaveName() {
  uint64_t chance = 0;
  [[maybe_unused]] const ssize_t n = getrandom(&chance, sizeof chance, GRND_NONBLOCK);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const Writer me = Writer::Me();
  return me.host + " " + std::to_string(me.pid) + " " +
         std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + " " +
         std::to_string(chance);
}

SaveJournal::SaveJournal(int folder, const Journal& journal, const std::string& shown) : folder_(folder) {
  int failed = 0;
  if (!vb::TryCall([&] { vb::FaultPoint("win.WriteJournal", shown); }).first)
    failed = EIO;
  else
    failed = WriteSaveFile(folder, kJournalFile, JournalText(journal));
  if (failed != 0)
    vb::Raise(vb::errPathFileAccess, "win.SaveJournal",
              shown + ": the list of the save's renames cannot be written (" + std::strerror(failed) +
                  "): nothing replaced");
}

SaveJournal::~SaveJournal() {
  unlinkat(folder_, kJournalFile, 0);
}

FoundJournal ReadJournal(int folder) {
  FoundJournal found;
  struct stat st {};
  const auto text = ReadSaveFile(folder, kJournalFile, &found.why, &found.passedOver);
  if (!text) return found;
  Journal& journal = found.journal.emplace();
  if (fstatat(folder, kJournalFile, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    journal.written = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    journal.owner = st.st_uid;
  }
  if (text->starts_with(kHeader)) {
    if (ReadFields(std::string_view(*text).substr(kHeader.size()), journal)) return found;
    found.why = "it holds what no journal this program writes holds";
  } else if (text->empty() || text->starts_with(".~")) {
    ReadOlder(*text, journal);
    return found;
  } else {
    found.why = "it is no save's journal";
    found.passedOver = true;
  }
  found.journal.reset();
  return found;
}

namespace {

bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// A name beside `name` that nothing has, which the person sees and which says what it holds.
std::string UnsavedName(const std::string& name, int attempt) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return name + ".unsaved-" + stamp + (attempt == 0 ? "" : "-" + std::to_string(attempt + 1));
}

// Renames the temporary file to a name of its own beside `name`: the name it took, or "" with errno set.
std::string KeepBeside(int folder, const std::string& temporary, const std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string kept = UnsavedName(name, attempt);
    if (renameat2(folder, temporary.c_str(), folder, kept.c_str(), RENAME_NOREPLACE) == 0) return kept;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without that kind of rename: a name nothing has is still none replaced.
      struct stat st {};
      if (fstatat(folder, kept.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
      if (renameat(folder, temporary.c_str(), folder, kept.c_str()) == 0) return kept;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

// The renames of a whole save's journal in one folder, made where nothing changed since.
void RollForward(const StoppedFolder& at, const Journal& journal, FinishedSave& done) {
  for (const auto& rename : journal.renames) {
    const std::string shown = at.shown + vb::FromUtf8(rename.name);
    if (!PlainName(rename.name) || !IsTemporaryOf(rename.temporary, rename.name) ||
        (at.writes && !at.writes(rename.name))) {
      done.passedOver.push_back(shown + " (no file a save of it writes)");
      continue;
    }
    struct stat temporary {};
    if (fstatat(at.folder, rename.temporary.c_str(), &temporary, AT_SYMLINK_NOFOLLOW) != 0)
      continue;  // renamed before the save was stopped
    // Another kind of file put in its place is left alone.
    if (!S_ISREG(temporary.st_mode) || temporary.st_nlink != 1) {
      done.passedOver.push_back(shown + " (" + vb::FromUtf8(rename.temporary) +
                                " is not the file the save wrote)");
      continue;
    }
    // Written over since, or another user's named by this journal, it is not the save's text: it is
    // someone's all the same, and is kept where the person sees it rather than left to the sweep.
    if (temporary.st_uid != journal.owner ||
        (rename.written && VersionAt(at.folder, rename.temporary) != rename.written)) {
      if (const std::string kept = KeepBeside(at.folder, rename.temporary, rename.name); !kept.empty())
        done.keptBeside.push_back(shown + " (" + vb::FromUtf8(rename.temporary) +
                                  " is not as the save wrote it: kept as " + vb::FromUtf8(kept) + ")");
      else
        done.waiting.push_back(shown + " (its newer text is in " + vb::FromUtf8(rename.temporary) + ": " +
                               std::strerror(errno) + ")");
      continue;
    }
    const auto now = VersionAt(at.folder, rename.name);
    struct stat present {};
    const bool there = fstatat(at.folder, rename.name.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0;
    if (there && S_ISDIR(present.st_mode)) {
      done.passedOver.push_back(shown + " (a folder)");
      continue;
    }
    // Another user's text never replaces a file they could not write themselves.
    const bool owner = temporary.st_uid == geteuid() || (there && temporary.st_uid == present.st_uid);
    const bool unchanged = journal.older ? !now || now->changed <= journal.written : now == rename.replaces;
    const std::string why = "its newer text is in " + vb::FromUtf8(rename.temporary) + ": ";
    if (owner && unchanged) {
      if (renameat(at.folder, rename.temporary.c_str(), at.folder, rename.name.c_str()) == 0)
        done.renamed.push_back(shown);
      else
        done.waiting.push_back(shown + " (" + why + std::strerror(errno) + ")");
      continue;
    }
    if (const std::string kept = KeepBeside(at.folder, rename.temporary, rename.name); !kept.empty())
      done.keptBeside.push_back(shown + " (" +
                                (owner ? "changed since the save" : "its text written by another user") +
                                ": kept as " + vb::FromUtf8(kept) + ")");
    else
      done.waiting.push_back(shown + " (" + why + std::strerror(errno) + ")");
  }
}

// The temporary files of a save never put in place go, with its journal.
void Undo(const StoppedFolder& at) {
  for (const auto& rename : at.journal->renames) {
    struct stat st {};
    if (PlainName(rename.name) && IsTemporaryOf(rename.temporary, rename.name) &&
        fstatat(at.folder, rename.temporary.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == at.journal->owner)
      unlinkat(at.folder, rename.temporary.c_str(), 0);
  }
  unlinkat(at.folder, kJournalFile, 0);
}

}  // namespace

std::vector<std::string> WaitingIn(int folder, const std::string& shown, const Journal& journal) {
  std::vector<std::string> files;
  for (const auto& rename : journal.renames)
    if (struct stat st{}; fstatat(folder, rename.temporary.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
      files.push_back(shown + vb::FromUtf8(rename.name) + " (its newer text is in " +
                      vb::FromUtf8(rename.temporary) + ")");
  return files;
}

FinishedSave FinishStoppedSave(std::vector<StoppedFolder>& folders) {
  FinishedSave done;
  // Unread, a journal may name renames made already: nothing is undone or finished around it.
  for (const auto& at : folders)
    if (!at.journal && !at.why.empty()) done.waiting.push_back(at.shown + kJournalFile + " (" + at.why + ")");
  if (!done.waiting.empty()) {
    for (const auto& at : folders)
      if (at.journal)
        for (auto& file : WaitingIn(at.folder, at.shown, *at.journal))
          done.waiting.push_back(std::move(file));
    return done;
  }
  // Each journal is forced to disk before the first rename of the save, and goes only once all are made:
  // one missing or cut short means that none was made.
  bool whole = !folders.empty();
  for (const auto& at : folders)
    whole = whole && at.journal && at.journal->whole && folders.front().journal &&
            at.journal->save == folders.front().journal->save && (!at.journal->older || folders.size() == 1);
  if (!whole) {
    // Another save's journal is left to be finished as that save.
    for (const auto& at : folders)
      if (at.journal && folders.front().journal && at.journal->save == folders.front().journal->save)
        Undo(at);
    ForgetListings();
    return done;
  }
  for (const auto& at : folders) RollForward(at, *at.journal, done);
  for (const auto& at : folders)
    if (const int failed = SyncFolder(at.folder); failed != 0)
      done.waiting.push_back(at.shown + " (the renames cannot be forced to disk: " + std::strerror(failed) +
                             ")");
  if (done.waiting.empty())
    for (const auto& at : folders) unlinkat(at.folder, kJournalFile, 0);
  ForgetListings();
  return done;
}

}  // namespace win
