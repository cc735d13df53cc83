#pragma once
// A project's references: VBA, VBRUN and VB, built in, then those its .vbp lists.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ide/enums.h"
#include "platform/ide/fwd.h"
#include "platform/vb/collection.h"

namespace ide {

class Reference {
 public:
  struct Data {
    std::string name, guid, fullPath, description;
    int32_t major = 0, minor = 0;
    std::string lcid = "0";
    vbext_RefKind type = vbext_rk_TypeLib;
    bool builtIn = false;
    bool broken = false;
  };
  Reference(Data data, std::weak_ptr<ide::References> collection)
      : data_(std::move(data)), collection_(std::move(collection)) {}

  const std::string& Name() const noexcept { return data_.name; }
  const std::string& Guid() const noexcept { return data_.guid; }
  int32_t Major() const noexcept { return data_.major; }
  int32_t Minor() const noexcept { return data_.minor; }
  const std::string& FullPath() const noexcept { return data_.fullPath; }
  const std::string& Description() const noexcept { return data_.description; }
  bool BuiltIn() const noexcept { return data_.builtIn; }
  bool IsBroken() const noexcept { return data_.broken; }
  vbext_RefKind Type() const noexcept { return data_.type; }
  std::shared_ptr<ide::References> Collection() const { return collection_.lock(); }

  const Data& Info() const noexcept { return data_; }
  // The .vbp line that lists it: read from the file, or made when the reference was added.
  std::string raw;
  int32_t lineId = 0;

 private:
  Data data_;
  std::weak_ptr<ide::References> collection_;
};

class References : public std::enable_shared_from_this<References> {
 public:
  explicit References(std::weak_ptr<VBProject> parent) : parent_(std::move(parent)) {}

  int32_t Count() const noexcept { return refs_.Count(); }
  std::shared_ptr<Reference> Item(int32_t index) const;
  std::shared_ptr<Reference> Item(std::string_view name) const;
  auto begin() const { return refs_.begin(); }
  auto end() const { return refs_.end(); }
  std::shared_ptr<VBProject> Parent() const { return parent_.lock(); }

  // A type library by its file; its name and GUID come from the library when the type-library
  // reader knows it, else from the file's name.
  std::shared_ptr<Reference> AddFromFile(std::string_view fileName);
  std::shared_ptr<Reference> AddFromGuid(std::string_view guid, int32_t major, int32_t minor);
  // A built-in reference cannot be removed (error 5).
  void Remove(const std::shared_ptr<Reference>& reference);

  // The IDE's side: the three built-in references, and one read from a .vbp line.
  void AddBuiltIns();
  void Attach(Reference::Data data, std::string raw);

 private:
  std::shared_ptr<Reference> Add(Reference::Data data);

  std::weak_ptr<VBProject> parent_;
  vb::Collection<std::shared_ptr<Reference>> refs_;
};

// Whether a referenced type library is registered on this machine: the library's name when it is.
// With a resolver its answer stands; without one, the libraries every VB6 machine has are found, and
// any other whose file exists.
using ReferenceResolver = std::function<std::optional<std::string>(const Reference::Data&)>;
void SetReferenceResolver(ReferenceResolver resolver);
// The resolver the hosts (quillo, MakeVBE) set: a library is registered exactly when the type-library
// reader can load it, matched as that reader matches (by the file's last part; by GUID when no file
// is named), and named as that library.
std::optional<std::string> DescribedLibrary(const Reference::Data& data);

// Reads a .vbp "Reference=" value; false when it is not one.
bool ParseReferenceLine(std::string_view value, Reference::Data& data);
std::string FormatReferenceLine(const Reference::Data& data);

}  // namespace ide
