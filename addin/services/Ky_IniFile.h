#pragma once
// One INI file held in memory: its sections with their key/value items, read whole when the name is
// set and written back a section at a time. Lookups of sections and keys ignore case; a missing
// section or key reads as "" or False without a report. A Ky_IniFile lives in a std::shared_ptr: its
// sections reach the file's path through a back-reference to it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/collection.h"

class Ky_IniFile;
class Ky_IniFileSection;

class Ky_IniFileItem {
 public:
  const std::string& Name() const noexcept { return name_; }
  void SetName(std::string value) { name_ = std::move(value); }
  const std::string& Value() const noexcept { return value_; }
  void SetValue(std::string value) { value_ = std::move(value); }
  std::shared_ptr<Ky_IniFileSection> Parent() const { return parent_.lock(); }
  void SetParent(const std::shared_ptr<Ky_IniFileSection>& value) { parent_ = value; }

  // Writes this one key to the file at once.
  void Save();

 private:
  std::string name_, value_;
  std::weak_ptr<Ky_IniFileSection> parent_;
};

using Ky_IniFileItems = vb::Collection<std::shared_ptr<Ky_IniFileItem>>;

class Ky_IniFileSection : public std::enable_shared_from_this<Ky_IniFileSection> {
 public:
  std::shared_ptr<Ky_IniFile> Parent() const { return parent_.lock(); }
  void SetParent(const std::shared_ptr<Ky_IniFile>& value) { parent_ = value; }
  const std::string& Name() const noexcept { return name_; }
  void SetName(std::string value) { name_ = std::move(value); }

  // The section's lines as read, separated by NUL characters.
  const std::string& SectionContent() const noexcept { return content_; }
  // Raises 91 on a section emptied by Delete.
  int32_t Count() const;
  // Drops the items and their collection: the next Save deletes the section from the file.
  void Delete();
  // nullptr when missing.
  std::shared_ptr<Ky_IniFileItem> Item(std::string_view key) const;
  std::shared_ptr<Ky_IniFileItem> Item(int32_t position) const;
  void Remove(std::string_view key);
  void Remove(int32_t position);
  // A key already held (case ignored) is replaced, and the new item goes to the end.
  std::shared_ptr<Ky_IniFileItem> Add(const std::string& name, const std::string& value);
  // Replaces the section's lines in the file by strText, or by the items when strText is empty.
  // A failure is reported; false then.
  bool Save(std::string_view strText = {});
  // Reads the section's lines from the file.
  void Initialize();
  // Save without the report: raises what stopped the write.
  void Write(std::string_view strText = {});
  // nullptr after Delete.
  const std::shared_ptr<Ky_IniFileItems>& Items() const noexcept { return items_; }

 private:
  std::shared_ptr<Ky_IniFile> File() const;

  std::weak_ptr<Ky_IniFile> parent_;
  std::string name_;
  std::string content_;
  std::shared_ptr<Ky_IniFileItems> items_ = std::make_shared<Ky_IniFileItems>();
};

using Ky_IniFileSections = vb::Collection<std::shared_ptr<Ky_IniFileSection>>;

class Ky_IniFile : public std::enable_shared_from_this<Ky_IniFile> {
 public:
  const std::string& Name() const noexcept { return name_; }
  // Resolves the path (a folder that does not exist is taken below the add-in's folder) and reads
  // the file; when the folder does not exist there either, Name stays empty. "" changes nothing.
  void SetName(std::string_view value);

  // The section of that name, created unread when missing; with an item, adds it too.
  std::shared_ptr<Ky_IniFileSection> Add(const std::string& section);
  std::shared_ptr<Ky_IniFileSection> Add(const std::string& section, const std::string& item,
                                         const std::string& value = {});
  // Reported and nullptr when missing.
  std::shared_ptr<Ky_IniFileSection> Item(std::string_view key);
  std::shared_ptr<Ky_IniFileSection> Item(int32_t position);
  int32_t Count() const noexcept { return sections_.Count(); }
  void DeleteSection(std::string_view key);
  void DeleteSection(int32_t position);
  // Writes every section held, in order, each rebuilt from its items; a section that fails is
  // skipped and the next one is still written. The sections that failed are reported once, naming
  // the file, unless `quiet` (a caller that says so itself). False when any failed.
  bool Save(bool quiet = false);
  const Ky_IniFileSections& Sections() const noexcept { return sections_; }
  bool SectionExists(std::string_view vstrSection) const;
  bool ValueExists(std::string_view vstrSection, std::string_view vstrItemName) const;
  // In memory only: a missing section or key is added at the end.
  void SetValue(const std::string& vstrSection, const std::string& vstrItemName, const std::string& vstrVal);
  std::string Value(std::string_view vstrSection, std::string_view vstrItemName) const;
  std::string SectionContent(std::string_view vstrSection) const;
  // SetValue, then Save.
  void SetValueEx(const std::string& vstrSection, const std::string& vstrItemName,
                  const std::string& vstrVal);
  void RemoveValue(std::string_view vstrSection, std::string_view vstrItemName);
  // The non-empty pieces between delimiters, or one empty text when there are none.
  static std::vector<std::string> Split(std::string_view strIn, std::string_view strDelimiter);
  // Appends the line to the end of the file; the model is not changed.
  void AddLine(std::string_view vstrLine);

 private:
  void ReadData();
  std::shared_ptr<Ky_IniFileSection> AddSection(const std::string& name, bool isNew);

  std::string name_;
  Ky_IniFileSections sections_;
};
