/*
 * Loads an INI file into sections and items through the Windows profile functions, lets callers
 * change them in memory and writes them back. Setting the file's name reads the section names, and
 * each section then reads its own items. Changes reach the disk only through a save, except for a
 * line appended directly. Sections and items find the file's path through their parents, so the
 * file and its sections must be owned by shared pointers and a section needs its parent before it
 * reads or writes.
 */
#include "addin/services/Ky_IniFile.h"

#include "addin/services/object_ref.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/app.h"
#include "platform/win/fileio.h"
#include "platform/win/files.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"
#include "platform/win/profile.h"

namespace {

// The profile functions answer in a caller's buffer; a result of the size less 2 says it was too small.
template <class Read>
std::string ProfileList(Read read) {
  // Doubles the answer's length until it fits: an answer of 1022 in a buffer of 1024 is taken as
  // cut off, and the next try has 2044.
  int32_t size = 1024;
  std::string buffer(static_cast<size_t>(size), '\0');
  int32_t got = read(buffer, size);
  while (got > 0 && got == size - 2) {
    size = got * 2;
    buffer.assign(static_cast<size_t>(size), '\0');
    got = read(buffer, size);
  }
  if (got <= 0) return {};
  // Up to the NUL that ends the last entry.
  return buffer.substr(0, static_cast<size_t>(got > 1 ? got - 1 : got));
}

bool IsCommentLine(std::string_view name) {
  std::string trimmed = vb::Trim(name);
  return !trimmed.empty() && trimmed[0] == '#';
}

}  // namespace

// ---- Ky_IniFileItem ----

void Ky_IniFileItem::Save() {
  vb::Handler h("Ky_IniFileItem.Save");
  h.Trap([&] {
    auto section = ObjRef(Parent());
    // Writes this one key at once; other changes held in memory are not written with it.
    win::WritePrivateProfileStringA(section->Name(), name_, value_, ObjRef(section->Parent())->Name());
  });
}

// ---- Ky_IniFileSection ----

std::shared_ptr<Ky_IniFile> Ky_IniFileSection::File() const {
  // The parent is held weakly, so that file and sections do not keep each other alive; the lock is
  // null once the file is gone.
  return ObjRef(parent_.lock());
}

int32_t Ky_IniFileSection::Count() const {
  return ObjRef(items_)->Count();
}

void Ky_IniFileSection::Delete() {
  // Only the items go. The section stays in the file object, and its next Write, finding no text,
  // removes it from the disk.
  items_.reset();
}

std::shared_ptr<Ky_IniFileItem> Ky_IniFileSection::Item(std::string_view key) const {
  if (!items_) return nullptr;
  auto* found = items_->Find(key);
  return found ? *found : nullptr;
}

std::shared_ptr<Ky_IniFileItem> Ky_IniFileSection::Item(int32_t position) const {
  // Positions count from 1; one out of range gives nullptr, as does a deleted section.
  if (!items_ || position < 1 || position > items_->Count()) return nullptr;
  return items_->Item(position);
}

void Ky_IniFileSection::Remove(std::string_view key) {
  vb::Handler h("Ky_IniFileSection.Remove");
  h.Trap([&] { ObjRef(items_)->Remove(key); });
}

void Ky_IniFileSection::Remove(int32_t position) {
  vb::Handler h("Ky_IniFileSection.Remove");
  h.Trap([&] { ObjRef(items_)->Remove(position); });
}

std::shared_ptr<Ky_IniFileItem> Ky_IniFileSection::Add(const std::string& name, const std::string& value) {
  std::shared_ptr<Ky_IniFileItem> item;
  vb::Handler h("Ky_IniFileSection.Add");
  h.Trap([&] {
    auto& items = *ObjRef(items_);
    auto added = std::make_shared<Ky_IniFileItem>();
    added->SetName(name);
    added->SetValue(value);
    added->SetParent(shared_from_this());
    // The later of two equal keys wins and takes the later place.
    if (items.Contains(name)) items.Remove(name);
    items.Add(added, name);
    // Set last, so that a failure on the way returns nullptr and not a half-added item.
    item = std::move(added);
  });
  return item;
}

bool Ky_IniFileSection::Save(std::string_view strText) {
  vb::Handler h("Ky_IniFileSection.Save");
  // Reports a failure and returns false, whereas Write lets the error out for the file's Save to
  // collect.
  return h.Trap([&] { Write(strText); });
}

void Ky_IniFileSection::Write(std::string_view strText) {
  auto file = File();
  std::string text(strText);
  // A text passed in is written as it is, in place of the items.
  if (text.empty() && items_) {
    for (const auto& item : *items_) {
      text += item->Name();
      // A comment line's name is the whole line, so it goes back without "=". An item a with value
      // 1 and a comment "# x" give "a=1", NUL, "# x", NUL and the closing NUL.
      if (!IsCommentLine(item->Name())) text.append("=").append(item->Value());
      text += '\0';
    }
    // With an empty item list this NUL is the whole text, so the section is emptied and not
    // deleted.
    text += '\0';
  }
  // Without items (Delete) there is no text, which deletes the section.
  win::OptText data = text.empty() ? std::nullopt : win::OptText(text);
  if (win::WritePrivateProfileSectionA(name_, data, file->Name()) == 0)
    vb::Raise(win::GetLastError(), "Ky_IniFileSection", "Unable to save INI file section '" + name_ + "'");
}

void Ky_IniFileSection::Initialize() {
  auto file = File();
  const std::string path = file->Name();
  // Keeps the section's text as read, apart from the items made from it.
  content_ = ProfileList([&](std::string& buffer, int32_t size) {
    return win::GetPrivateProfileSectionA(name_, buffer, size, path);
  });
  if (content_.empty()) return;
  for (const std::string& line : Ky_IniFile::Split(content_, vb::vbNullChar)) {
    std::string trimmed = vb::Trim(line);
    if (trimmed.empty()) continue;
    // The line itself becomes the key, so of two equal comments the later one stands.
    if (trimmed[0] == '#') {
      Add(trimmed, "");
      continue;
    }
    // The first "=" parts name and value: "a = b=c" gives a name "a" and a value "b=c". A line
    // without one becomes an item with an empty value and is saved with "=" added.
    size_t eq = line.find('=');
    if (eq == std::string::npos)
      Add(trimmed, "");
    else
      Add(vb::Trim(std::string_view(line).substr(0, eq)), vb::Trim(std::string_view(line).substr(eq + 1)));
  }
}

// ---- Ky_IniFile ----

void Ky_IniFile::SetName(std::string_view value) {
  // An empty name changes nothing: the earlier name and its sections stay.
  if (value.empty()) return;
  std::string path(value);
  std::string folder = win::SplitLast(path).first;
  const std::string app = win::App::Path();
  // A path without an existing folder is placed below the application's folder, unless it already
  // contains that folder. With the application in "C:\App", "\data\x.ini" becomes
  // "C:\App\data\x.ini".
  if ((folder.empty() || !win::PathFileExistsA(folder)) && vb::InStr(path, app, vb::vbTextCompare) == 0) {
    std::string rest = path;
    if (!rest.empty() && rest[0] == '\\') rest.erase(0, 1);
    path = app + (app.empty() || app.back() != '\\' ? "\\" : "") + rest;
    folder = win::SplitLast(path).first;
  }
  // Set before the check because ReadData reads from name_. Only the folder has to exist, as the
  // file may be created by the first save; without the folder the name is cleared.
  name_ = path;
  if (!folder.empty() && win::PathFileExistsA(folder))
    ReadData();
  else
    name_.clear();
}

void Ky_IniFile::ReadData() {
  vb::Handler h("Ky_IniFile.ReadData");
  h.Trap([&] {
    std::string names = ProfileList([&](std::string& buffer, int32_t size) {
      return win::GetPrivateProfileSectionNamesA(buffer, size, name_);
    });
    if (names.empty()) return;
    // Passing false makes each new section read its items; one already held is not read again.
    for (const std::string& name : Split(names, vb::vbNullChar)) AddSection(name, false);
  });
}

std::shared_ptr<Ky_IniFileSection> Ky_IniFile::AddSection(const std::string& name, bool isNew) {
  std::shared_ptr<Ky_IniFileSection> section;
  vb::Handler h("Ky_IniFile.AddSection");
  h.Trap([&] {
    // A name already held keeps the section held, with its items.
    if (auto* held = sections_.Find(name)) {
      section = *held;
      return;
    }
    auto added = std::make_shared<Ky_IniFileSection>();
    added->SetName(name);
    // Comes before Initialize, which asks the parent for the file's path.
    added->SetParent(shared_from_this());
    if (!isNew) added->Initialize();
    sections_.Add(added, name);
    section = std::move(added);
  });
  return section;
}

std::shared_ptr<Ky_IniFileSection> Ky_IniFile::Add(const std::string& section) {
  return AddSection(section, true);
}

std::shared_ptr<Ky_IniFileSection> Ky_IniFile::Add(const std::string& section, const std::string& item,
                                                   const std::string& value) {
  auto added = AddSection(section, true);
  // Replaces an item of the same name in a section already held.
  if (added) added->Add(item, value);
  return added;
}

std::shared_ptr<Ky_IniFileSection> Ky_IniFile::Item(std::string_view key) {
  std::shared_ptr<Ky_IniFileSection> section;
  vb::Handler h("Ky_IniFile.Item");
  // A lookup that raises ends in the handler, and the caller gets nullptr.
  h.Trap([&] { section = sections_.Item(key); });
  return section;
}

std::shared_ptr<Ky_IniFileSection> Ky_IniFile::Item(int32_t position) {
  std::shared_ptr<Ky_IniFileSection> section;
  vb::Handler h("Ky_IniFile.Item");
  h.Trap([&] { section = sections_.Item(position); });
  return section;
}

void Ky_IniFile::DeleteSection(std::string_view key) {
  vb::Handler h("Ky_IniFile.DeleteSection");
  // The section stays in the collection without items: taken out, it would be passed over by Save
  // and remain on the disk.
  h.Trap([&] { sections_.Item(key)->Delete(); });
}

void Ky_IniFile::DeleteSection(int32_t position) {
  vb::Handler h("Ky_IniFile.DeleteSection");
  h.Trap([&] { sections_.Item(position)->Delete(); });
}

bool Ky_IniFile::Save(bool quiet) {
  vb::Handler h("Ky_IniFile.Save");
  std::vector<std::string> failed;
  int32_t number = 0;  // the first failure's
  bool trapped = h.Trap([&] {
    for (const auto& section : sections_) {
      // Each section is tried on its own, so one that fails does not keep the later ones from
      // being written.
      auto [written, error] = vb::TryCall([&] { section->Write(); });
      if (written) continue;
      if (failed.empty()) number = error.Number();
      failed.push_back("'" + section->Name() + "'");
    }
    // A file the disk refuses refuses every section alike: it is said once.
    if (failed.empty() || quiet) return;
    // Names three at most: three failures read "'a', 'b' and 'c'", five read "'a', 'b', 'c' and 2
    // more".
    constexpr size_t kNamed = 3;
    std::string names = failed[0];
    for (size_t i = 1; i < failed.size() && i < kNamed; ++i)
      names += (i + 1 == failed.size() ? " and " : ", ") + failed[i];
    if (failed.size() > kNamed) names += " and " + std::to_string(failed.size() - kNamed) + " more";
    vb::Raise(number, "Ky_IniFile",
              "Unable to save INI file section" + std::string(failed.size() > 1 ? "s " : " ") + names +
                  (name_.empty() ? "" : " of " + name_));
  });
  // In quiet mode nothing is raised, so the list of failures has to make the result false.
  return trapped && failed.empty();
}

bool Ky_IniFile::SectionExists(std::string_view vstrSection) const {
  // Still true after DeleteSection, which leaves the section in the collection.
  return sections_.Contains(vstrSection);
}

bool Ky_IniFile::ValueExists(std::string_view vstrSection, std::string_view vstrItemName) const {
  auto* section = sections_.Find(vstrSection);
  // Tells a missing item from an empty one, for both of which Value returns "".
  return section && (*section)->Item(vstrItemName) != nullptr;
}

void Ky_IniFile::SetValue(const std::string& vstrSection, const std::string& vstrItemName,
                          const std::string& vstrVal) {
  vb::Handler h("Ky_IniFile.Value(Let)");
  h.Trap([&] {
    auto section = AddSection(vstrSection, true);
    if (!section) return;  // reported by AddSection
    auto item = section->Item(vstrItemName);
    // An item already there keeps its place and only changes its value; going through Add would
    // move it to the end.
    if (!item) item = section->Add(vstrItemName, "");
    if (!item) return;  // reported by the section's Add
    item->SetValue(vstrVal);
  });
}

std::string Ky_IniFile::Value(std::string_view vstrSection, std::string_view vstrItemName) const {
  auto* section = sections_.Find(vstrSection);
  auto item = section ? (*section)->Item(vstrItemName) : nullptr;
  return item ? item->Value() : std::string();
}

std::string Ky_IniFile::SectionContent(std::string_view vstrSection) const {
  auto* section = sections_.Find(vstrSection);
  return section ? (*section)->SectionContent() : std::string();
}

void Ky_IniFile::SetValueEx(const std::string& vstrSection, const std::string& vstrItemName,
                            const std::string& vstrVal) {
  vb::Handler h("Ky_IniFile.ValueEx(Let)");
  h.Trap([&] {
    SetValue(vstrSection, vstrItemName, vstrVal);
    // Saves all sections, so changes made earlier in memory are written along with this one.
    Save();
  });
}

void Ky_IniFile::RemoveValue(std::string_view vstrSection, std::string_view vstrItemName) {
  vb::Handler h("Ky_IniFile.RemoveValue");
  // Taken out in memory only; the key leaves the file when its section is next written.
  h.Trap([&] { sections_.Item(vstrSection)->Remove(vstrItemName); });
}

std::vector<std::string> Ky_IniFile::Split(std::string_view strIn, std::string_view strDelimiter) {
  // An empty delimiter would be found at the same place again and again, and the loop would not
  // end.
  if (strDelimiter.empty()) vb::Raise(vb::errInvalidCall);
  std::vector<std::string> pieces;
  size_t from = 0;
  while (from <= strIn.size()) {
    size_t at = strIn.find(strDelimiter, from);
    size_t end = at == std::string_view::npos ? strIn.size() : at;
    // Empty pieces are dropped: "a,,b" split at "," gives "a" and "b".
    if (end > from) pieces.emplace_back(strIn.substr(from, end - from));
    if (at == std::string_view::npos) break;
    from = at + strDelimiter.size();
  }
  // The result has at least one piece, an empty one when the text held nothing else.
  if (pieces.empty()) pieces.emplace_back();
  return pieces;
}

void Ky_IniFile::AddLine(std::string_view vstrLine) {
  vb::Handler h("Ky_IniFile.AddLine");
  h.Trap([&] {
    int16_t number = win::FreeFile();
    // Appends straight to the file; the sections in memory do not take the line in.
    win::Open(name_, win::OpenMode::Append, number);
    // An error in printing is held back until the file is closed, then thrown on to the handler.
    auto printed = vb::TryCall([&] { win::Print(number, vstrLine); });
    win::Close(number);
    if (!printed.first) throw printed.second;
  });
}
