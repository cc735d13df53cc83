#pragma once
// The declaration section of a module: its statements, and the Enum, Type and Declare records made
// from them.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "addin/model/Ky_ProcDef.h"
#include "addin/model/clsConstant.h"
#include "addin/model/clsEnum.h"
#include "addin/model/clsType.h"
#include "platform/ide/fwd.h"
#include "platform/vb/collection.h"

namespace basGlobal {

// The statements of a declaration section, from 1. Each is a view of the module line it stands on,
// or of the joined text of a statement continued over several lines, which the list keeps: a long
// section is read without a copy of its text.
class Statements {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  std::string_view Item(int32_t index) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  void Add(std::string_view statement) { items_.push_back(statement); }
  // Keeps text for the statements that will be views of it.
  std::string_view Keep(std::string&& text) { return joined_.emplace_back(std::move(text)); }

 private:
  // Deques, which grow without moving what they hold: a line of a million statements is not copied
  // as its list grows, and a view of a kept text stays valid.
  std::deque<std::string_view> items_;
  std::deque<std::string> joined_;
};

// Adds each statement of the module's declaration section to statements, in order: comments cut at
// the first "'" (even one inside a literal), continued lines joined with a blank, statements split
// at ": ". A statement continued past the section's last line is read to its end. The statements are
// views of the module's lines: they hold until the module changes.
void DeclarationsParse(const std::shared_ptr<ide::CodeModule>& module, Statements& statements);

// From the text after the word Enum: the enum and its members up to "End Enum" in the statements
// after position index. Members are added to the enum and, under their bare name, to constants.
void EnumAdd(std::string_view text, const Statements& statements, int32_t index,
             vb::Collection<std::shared_ptr<clsEnum>>& enums,
             vb::Collection<std::shared_ptr<clsConstant>>& constants, const std::string& module_name,
             bool is_private);

// From the text after the word Type: the type's name and place; its members are not read.
void TypeAdd(std::string_view text, const Statements& statements, int32_t index,
             vb::Collection<std::shared_ptr<clsType>>& types, const std::string& module_name,
             bool is_private);

// From the text after the word Declare: a procedure record keyed Project & "." & Name.
void DeclaredProcAdd(std::string_view text, const Statements& statements, int32_t index,
                     vb::Collection<std::shared_ptr<Ky_ProcDef>>& procedures, const std::string& module_name,
                     bool is_public);

}  // namespace basGlobal
