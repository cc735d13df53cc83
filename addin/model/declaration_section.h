#pragma once
// The declaration section of a module: its statements, and the Enum, Type and Declare records made
// from them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "addin/model/Ky_ProcDef.h"
#include "addin/model/clsConstant.h"
#include "addin/model/clsEnum.h"
#include "addin/model/clsType.h"
#include "addin/model/source_lines.h"
#include "platform/ide/fwd.h"
#include "platform/vb/collection.h"

namespace basGlobal {

// Adds each statement of the module's declaration section to statements, in order, as the line reader
// reads them: comments cut, continued lines joined with a blank, statements split at colons. A statement
// continued past the section's last line is read to its end. The statements are views of the module's lines:
// they hold until the module changes.
void DeclarationsParse(const std::shared_ptr<ide::CodeModule>& module, Statements& statements);

// The directive lines of the #If blocks open at a statement, each up to its branch at hand, read
// statement by statement: what a statement there stands under.
class OpenDirectives {
 public:
  // Takes a statement (trimmed) in order; false when it is no directive.
  bool Read(std::string_view statement);
  bool Empty() const { return open_.empty(); }
  // The #If lines and their #ElseIf or #Else lines, outermost first.
  std::vector<std::string> Lines() const;

 private:
  std::vector<std::vector<std::string>> open_;
};

// From the text after the word Enum: the enum and its members up to "End Enum" in the statements
// after position index. Members are added to the enum and, under their bare name, to constants; each
// member stands under the directives open at the Enum (outer) and those around it in the block. An
// Enum of the module's declared again in another #If branch adds that branch's members to it.
void EnumAdd(std::string_view text, const Statements& statements, int32_t index,
             vb::Collection<std::shared_ptr<clsEnum>>& enums,
             vb::Collection<std::shared_ptr<clsConstant>>& constants, const std::string& module_name,
             bool is_private, const OpenDirectives& outer = {});

// From the text after the word Type: the type's name and place; its members are not read.
void TypeAdd(std::string_view text, const Statements& statements, int32_t index,
             vb::Collection<std::shared_ptr<clsType>>& types, const std::string& module_name,
             bool is_private);

// From the text after the word Declare: a procedure record keyed Project & "." & Name.
void DeclaredProcAdd(std::string_view text, const Statements& statements, int32_t index,
                     vb::Collection<std::shared_ptr<Ky_ProcDef>>& procedures, const std::string& module_name,
                     bool is_public);

}  // namespace basGlobal
