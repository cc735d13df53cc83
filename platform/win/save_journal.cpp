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
#include <unordered_set>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"
#include "platform/win/temporaries.h"

namespace win {

namespace {

// A journal's first line, of this shape and of the one before it (versions without digests); what follows
// is fields, each ended by a NUL, which no file name holds.
constexpr std::string_view kHeader = "quillo save journal 3\n",
                           kHeaderWithoutDigests = "quillo save journal 2\n";

std::string SeenText(const std::optional<FileSeen>& seen) {
  if (!seen) return "absent";
  const FileVersion& version = seen->version;
  return std::to_string(version.device) + " " + std::to_string(version.inode) + " " +
         std::to_string(version.size) + " " + std::to_string(version.modified) + " " +
         std::to_string(version.changed) + " " + (seen->digest ? seen->digest->Text() : "-");
}

// Reads numbers separated by blanks into the fields given, then what follows them into `rest` when it is
// given; false when the text holds other than that.
template <class... Fields>
bool ReadNumbers(std::string_view left, std::string_view* rest, Fields&... fields) {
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
  if (!(one(fields) && ...)) return false;
  if (rest) *rest = left;
  return rest || left.empty();
}

// A file as a journal says it was seen: nullopt for a text no journal holds, a nullopt inside for "absent".
std::optional<std::optional<FileSeen>> ReadSeen(const std::string& text, bool digests) {
  if (text == "absent") return std::optional<FileSeen>();
  FileSeen seen;
  FileVersion& version = seen.version;
  std::string_view digest;
  if (!ReadNumbers(text, digests ? &digest : nullptr, version.device, version.inode, version.size,
                   version.modified, version.changed))
    return std::nullopt;
  if (digests && digest != "-") {
    seen.digest = Digest::OfText(digest);
    if (!seen.digest) return std::nullopt;
  }
  return std::optional<FileSeen>(seen);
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
    field(SeenText(rename.written));
    field(SeenText(rename.replaces));
  }
  field("end");
  return text;
}

// Reads a journal of this shape or the one before; false when it holds what no journal does.
bool ReadFields(std::string_view text, bool digests, Journal& journal) {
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
      auto was = ReadSeen(*written, digests), seen = ReadSeen(*replaces, digests);
      if (!was || !*was || !seen) return false;
      rename.temporary = std::move(*temporary), rename.name = std::move(*name);
      rename.written = *was, rename.replaces = *seen;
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

// Reads a journal of the oldest shape: temporary file and name, one rename after the other.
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
  std::string failed;
  if (!vb::TryCall([&] { vb::FaultPoint("win.WriteJournal", shown); }).first)
    failed = std::strerror(EIO);
  else
    failed = WriteSaveFile(folder, kJournalFile, JournalText(journal));
  if (!failed.empty())
    vb::Raise(vb::errPathFileAccess, "win.SaveJournal",
              shown + "\\" + kJournalFile + ": the list of the save's renames cannot be written (" + failed +
                  "): nothing replaced");
}

SaveJournal::~SaveJournal() {
  unlinkat(folder_, kJournalFile, 0);
}

FoundJournal ReadJournal(int folder) {
  FoundJournal found;
  struct stat st {};
  const auto text = ReadSaveFile(folder, kJournalFile, &found.why, &found.passedOver, &st);
  if (!text) {
    // Journals are their writer's alone to read: another user is told whose it is and who finishes it.
    if (!found.passedOver && !found.why.empty() &&
        fstatat(folder, kJournalFile, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid != geteuid() &&
        faccessat(folder, kJournalFile, R_OK, AT_EACCESS) != 0)
      found.why = "it is " + UserName(st.st_uid) +
                  "'s, which only they may read: it is finished when they open the project";
    return found;
  }
  Journal& journal = found.journal.emplace();
  // Of the file read, not of whatever has its name by now.
  journal.written = VersionOfStat(st).changed;
  journal.owner = st.st_uid;
  const bool digests = text->starts_with(kHeader);
  if (digests || text->starts_with(kHeaderWithoutDigests)) {
    if (ReadFields(std::string_view(*text).substr(kHeader.size()), digests, journal)) return found;
    found.why = "it holds what no journal this program writes holds";
    found.garbled = true;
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

// One rename of a stopped save, as its folder holds it now.
struct Looked {
  const StoppedFolder* at = nullptr;
  const JournalRename* rename = nullptr;
  std::string shown;  // the file: "Z:\p\a.bas"
  enum class Kind {
    passedOver,      // a name no save of its projects writes
    notTheSaves,     // what has the temporary file's name is no file a save writes
    renamed,         // renamed before the save stopped, and still holding what it wrote
    renamedChanged,  // renamed before the save stopped, or so it seems, and changed since
    waiting,         // its temporary file is there
  } kind = Kind::passedOver;
  std::string what;  // notTheSaves: what it is
  // Of one waiting: the temporary file holds what the save wrote and is its owner's; the name holds what
  // the save replaces (or nothing, when nothing had it); the person finishing may put it in place; a
  // folder has the name.
  bool asWritten = false, asFound = false, mayReplace = false, folderThere = false;
  bool ownersOwn = false;  // the temporary file is the journal owner's
};

Looked Look(const StoppedFolder& at, const JournalRename& rename) {
  const Journal& journal = *at.journal;
  Looked looked;
  looked.at = &at, looked.rename = &rename, looked.shown = at.shown + vb::FromUtf8(rename.name);
  using Kind = Looked::Kind;
  if (!PlainName(rename.name) || !IsTemporaryOf(rename.temporary, rename.name) ||
      (at.writes && !at.writes(rename.name)))
    return looked;
  struct stat temporary {};
  if (fstatat(at.folder, rename.temporary.c_str(), &temporary, AT_SYMLINK_NOFOLLOW) != 0) {
    const bool still = !rename.written || rename.written->At(at.folder, rename.name, true);
    looked.kind = still ? Kind::renamed : Kind::renamedChanged;
    return looked;
  }
  if (!S_ISREG(temporary.st_mode) || temporary.st_nlink != 1) {
    looked.kind = Kind::notTheSaves;
    looked.what = S_ISDIR(temporary.st_mode)   ? "it is a folder"
                  : S_ISREG(temporary.st_mode) ? "it has " + std::to_string(temporary.st_nlink) + " links"
                                               : "it is no regular file";
    return looked;
  }
  looked.kind = Kind::waiting;
  struct stat present {};
  const bool there = fstatat(at.folder, rename.name.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0;
  looked.folderThere = there && S_ISDIR(present.st_mode);
  // A saver allowed to give files away (root) gave each temporary file the owner of the file it replaces.
  looked.ownersOwn = temporary.st_uid == journal.owner ||
                     (journal.owner == 0 && there && temporary.st_uid == present.st_uid);
  looked.asWritten = looked.ownersOwn && (!rename.written || rename.written->At(at.folder, rename.temporary));
  // Another user's text never replaces a file they could not write themselves.
  looked.mayReplace = temporary.st_uid == geteuid() || (there && temporary.st_uid == present.st_uid);
  looked.asFound = journal.older     ? !there || VersionOfStat(present).changed <= journal.written
                   : rename.replaces ? rename.replaces->At(at.folder, rename.name)
                                     : !there;
  return looked;
}

// A file whose newer text stays in its temporary file, as the errno says why: "Z:\p\a.bas (its newer
// text is in .~a.bas.9.0.tmp: why)".
std::string StillWaiting(const Looked& looked, int error) {
  return looked.shown + " (its newer text is in " + vb::FromUtf8(looked.rename->temporary) + ": " +
         std::strerror(error) + ")";
}

// Keeps the temporary file's text beside its file, saying why: into done.keptBeside, or done.waiting.
void Keep(const Looked& looked, const std::string& why, FinishedSave& done) {
  if (const std::string kept = KeepBeside(looked.at->folder, looked.rename->temporary, looked.rename->name);
      !kept.empty())
    done.keptBeside.push_back(looked.shown + " (" + (why.empty() ? "" : why + ": ") + "kept as " +
                              vb::FromUtf8(kept) + ")");
  else
    done.waiting.push_back(StillWaiting(looked, errno));
}

// Why a waiting file's text is not put in place though the save is finished; "" when it is.
std::string WhyNotPlaced(const Looked& looked) {
  if (!looked.asWritten) return vb::FromUtf8(looked.rename->temporary) + " is not as the save wrote it";
  if (!looked.mayReplace) return "its text written by another user";
  if (looked.folderThere) return "a folder has its name";
  if (!looked.asFound) return "changed since the save";
  return {};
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

FinishedSave FinishStoppedSave(std::vector<StoppedFolder>& folders, SaveFolders found,
                               const std::string& why) {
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
  // Every rename of every folder is looked at before anything is renamed.
  using Kind = Looked::Kind;
  std::vector<Looked> files;
  std::vector<std::string> changed;
  bool renamedAny = false;
  for (const auto& at : folders) {
    if (!at.journal) continue;
    // A save renames to each name once: one named again (by no journal this program writes) is looked
    // at once, so that a journal cannot have a file read over and over.
    std::unordered_set<std::string_view> names;
    for (const auto& rename : at.journal->renames) {
      if (!names.insert(rename.name).second) {
        done.passedOver.push_back(at.shown + vb::FromUtf8(rename.name) + " (named again by the journal)");
        continue;
      }
      Looked looked = Look(at, rename);
      if (looked.kind == Kind::passedOver)
        done.passedOver.push_back(looked.shown + " (no file a save of it writes)");
      else if (looked.kind == Kind::notTheSaves)
        done.notTheSaves.push_back(looked.at->shown + vb::FromUtf8(rename.temporary) + " (" + looked.what +
                                   ")");
      else if (looked.kind == Kind::renamedChanged)
        changed.push_back(looked.shown);
      renamedAny = renamedAny || looked.kind == Kind::renamed || looked.kind == Kind::renamedChanged;
      if (looked.kind == Kind::waiting) files.push_back(std::move(looked));
    }
  }
  if (found == SaveFolders::journalMissing && !renamedAny) {
    // Stopped before its first rename: its temporary files go, and the person hears whose text they held.
    for (const auto& looked : files)
      if (looked.ownersOwn && unlinkat(looked.at->folder, looked.rename->temporary.c_str(), 0) == 0)
        done.undone.push_back(looked.shown);
  } else if (found != SaveFolders::agree || !changed.empty()) {
    // Not one commit any more: nothing of it is put in place, and what it had not replaced is kept.
    done.notFinished = found == SaveFolders::agree
                           ? "these files changed since it stopped: " + vb::Join(changed, ", ")
                       : found == SaveFolders::journalMissing ? why + ", though it replaced files already"
                                                              : why;
    for (const auto& looked : files) Keep(looked, {}, done);
  } else {
    // Each file is put in place before any text is kept beside: stopped in between, the next try decides
    // as this one did.
    for (const auto& looked : files) {
      if (!WhyNotPlaced(looked).empty()) continue;
      if (renameat(looked.at->folder, looked.rename->temporary.c_str(), looked.at->folder,
                   looked.rename->name.c_str()) == 0)
        done.renamed.push_back(looked.shown);
      else
        done.waiting.push_back(StillWaiting(looked, errno));
    }
    for (const auto& looked : files)
      if (const std::string whyNot = WhyNotPlaced(looked); !whyNot.empty()) Keep(looked, whyNot, done);
  }
  for (const auto& at : folders)
    if (const int failed = SyncFolder(at.folder); failed != 0)
      done.waiting.push_back(at.shown + " (the renames cannot be forced to disk: " + std::strerror(failed) +
                             ")");
  if (done.waiting.empty())
    for (const auto& at : folders)
      if (at.journal) unlinkat(at.folder, kJournalFile, 0);
  ForgetListings();
  return done;
}

}  // namespace win
