#pragma once
// The model's record of one procedure of a code module, a type library or the code-library folder,
// and the keyed list of such records for one module or library.
#include <cstdint>
#include <memory>
#include <string>

#include "addin/model/Ky_ProcArgument.h"
#include "platform/ide/fwd.h"
#include "platform/vb/collection.h"
#include "platform/vb/error.h"

class Ky_ProcDef {
 public:
  bool IsLibraryProcedure() const { return is_library_procedure_; }
  const std::string& GroupName() const { return group_name_; }
  void SetGroupName(std::string value) { group_name_ = std::move(value); }
  const std::string& HelpStr() const { return help_str_; }
  void SetHelpStr(std::string value) { help_str_ = std::move(value); }
  const std::string& HelpFile() const { return help_file_; }
  void SetHelpFile(std::string value) { help_file_ = std::move(value); }
  int32_t HelpContext() const { return help_context_; }
  void SetHelpContext(int32_t value) { help_context_ = value; }
  const std::string& ProcReturnType() const { return proc_return_type_; }
  void SetProcReturnType(std::string value) { proc_return_type_ = std::move(value); }

  // Builds the record from the procedure (name, kind) of a code module of the named project.
  void init(const std::string& project_name, const std::shared_ptr<ide::CodeModule>& module,
            const std::string& name, int32_t kind);
  // Builds the record from procedure text of a library module, beginning with its header line.
  void Init2(const std::string& text, const std::string& module_name);

  const std::string& Project() const { return project_; }
  void SetProject(std::string value) { project_ = std::move(value); }
  const std::string& ModuleName() const { return module_name_; }
  void SetModuleName(std::string value) { module_name_ = std::move(value); }
  const std::string& Name() const { return name_; }
  void SetName(std::string value) { name_ = std::move(value); }
  bool ProcIsFunction() const { return proc_is_function_; }
  void SetProcIsFunction(bool value) { proc_is_function_ = value; }
  bool ProcIsPublic() const { return proc_is_public_; }
  void SetProcIsPublic(bool value) { proc_is_public_ = value; }
  bool ProcIsStatic() const { return proc_is_static_; }
  // 0 Sub or Function, 1 Property Let, 2 Property Set, 3 Property Get.
  int32_t ProcKind() const { return proc_kind_; }
  void SetProcKind(int32_t value) { proc_kind_ = value; }
  const std::string& ProcKindStr() const { return proc_kind_str_; }
  int32_t ProcBodyLine() const { return proc_body_line_; }
  void SetProcBodyLine(int32_t value) { proc_body_line_ = value; }
  int32_t ProcCountLines() const { return proc_count_lines_; }
  void SetProcCountLines(int32_t value) { proc_count_lines_ = value; }
  int32_t ProcStartLine() const { return proc_start_line_; }
  void SetProcStartLine(int32_t value) { proc_start_line_ = value; }
  int32_t ProcDefStartLine() const { return proc_def_start_line_; }
  void SetProcDefStartLine(int32_t value) { proc_def_start_line_ = value; }
  int32_t ProcDefCountOfLines() const { return proc_def_count_of_lines_; }
  void SetProcDefCountOfLines(int32_t value) { proc_def_count_of_lines_ = value; }
  // The header's lines as the module holds them (joined with CR LF, comments included), from
  // ProcDefStartLine: for a header written once per #If branch, the whole #If block of headers.
  const std::string& ProcDef() const { return proc_def_; }
  // The (first) header statement as one line, without its comment.
  const std::string& OneLineProcDef() const { return one_line_proc_def_; }
  const std::shared_ptr<Ky_ProcArguments>& ProcArguments() const { return proc_arguments_; }
  void SetProcArguments(std::shared_ptr<Ky_ProcArguments> value) { proc_arguments_ = std::move(value); }
  // The procedure from its header line to its last line.
  const std::string& ProcCode() const { return proc_code_; }

 private:
  friend class Ky_ProcDefs;
  // A header as read, and a procedure's place with its header as a list reads them before it builds
  // a record.
  struct Header;
  struct Sighting;

  // init without the code and the arguments: a list reads the arguments of the procedures it keeps,
  // and never shows the code (the Code Explorer reads a procedure it shows with init).
  void ReadHeader(const std::string& project_name, const ide::CodeModule& module, const std::string& name,
                  int32_t kind);
  // The same from what a list has read already of the procedure, without asking the module again.
  void ReadHeader(const std::string& project_name, const ide::CodeModule& module, const std::string& name,
                  int32_t kind, const Sighting& seen);
  void NamesSet(const std::string& project_name, const ide::CodeModule& module, const std::string& name,
                int32_t kind);
  void ProcedureParameters(const ide::CodeModule& module);
  // Widens the header to the #If block whose branches each hold a header of the procedure.
  void HeaderBlockGet(const ide::CodeModule& module);
  void ProcCodeGet(const ide::CodeModule& module);
  // From the procedure's lines, as next(line) gives them from the header on (false after the last).
  template <class NextLine>
  void ProcDefGet(NextLine next);
  // ProcDefGet from the header as read.
  void ProcDefGet(const Header& header);

  bool is_library_procedure_ = false, proc_is_function_ = false, proc_is_public_ = false,
       proc_is_static_ = false;
  std::string group_name_, help_str_, help_file_, proc_return_type_, project_, module_name_, name_,
      proc_kind_str_, proc_def_, one_line_proc_def_, proc_code_;
  int32_t help_context_ = 0, proc_kind_ = 0, proc_body_line_ = 0, proc_count_lines_ = 0, proc_start_line_ = 0,
          proc_def_start_line_ = 0, proc_def_count_of_lines_ = 0;
  std::shared_ptr<Ky_ProcArguments> proc_arguments_ = std::make_shared<Ky_ProcArguments>();
};

// Runs read, which parses a header's arguments: a header that names an argument twice, as one being
// typed may, makes it false rather than an error, so that the header is left out and the others stay.
// Any other error goes on to the caller.
template <class F>
bool UnlessAnArgumentRepeats(F&& read) {
  const auto [done, error] = vb::TryCall(std::forward<F>(read));
  if (!done && error.Number() != vb::errDuplicateKey) throw error;
  return done;
}

class Ky_ProcDefs {
 public:
  using Items_ = vb::Collection<std::shared_ptr<Ky_ProcDef>>;

  // Names the list after a code module of the named project and reads the module's kind.
  void init(const std::string& project_name, const std::shared_ptr<ide::CodeModule>& module);

  const std::string& ProjectName() const { return project_name_; }
  void SetProjectName(std::string value) { project_name_ = std::move(value); }
  const std::string& ModuleName() const { return module_name_; }
  void SetModuleName(std::string value) { module_name_ = std::move(value); }
  // 0 "Standard module"; 1 "Class module" for every other component, forms included.
  int32_t ModuleType() const { return module_type_; }
  const std::string& ModuleTypeStr() const { return module_type_str_; }
  // Which procedures a list takes, chosen before their record is built: by the kind (as ProcKind) and
  // whether the header makes the procedure public (as ProcIsPublic).
  struct Head {
    int32_t kind = 0;
    bool is_public = false;
  };
  using Wanted = bool (*)(const Head&);
  // Adds the procedure holding line, once, keyed Name & "*" & ProcKind; with wanted set only one it
  // holds for.
  void Add(const std::shared_ptr<ide::CodeModule>& module, int32_t line, Wanted wanted = nullptr);
  // Add for the procedure (name, kind) that ProcOfLine named. Returns the line after its last, as
  // ProcStartLine + ProcCountLines give it, when it was asked here already; 0 otherwise.
  int32_t Add(const std::shared_ptr<ide::CodeModule>& module, const std::string& name, int32_t kind,
              Wanted wanted);
  // Adds the record under key (without a key when it is empty); a key already held keeps the first.
  void AddProc(const std::shared_ptr<Ky_ProcDef>& record, const std::string& key);
  int32_t Count() const { return items_.Count(); }
  Items_& Items() { return items_; }
  const Items_& Items() const { return items_; }

 private:
  bool ProcExists(const std::string& key, const std::string& name) const;
  static std::string ProcKey(const std::string& name, int32_t kind);

  std::string project_name_, module_name_, module_type_str_;
  int32_t module_type_ = 0;
  Items_ items_;
};
