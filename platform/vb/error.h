#pragma once
// Run-time errors as VB raises them, and the one way the add-in traps them.
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vb {

// The run-time's error numbers that the add-in raises or tests for.
enum ErrNumber : int32_t {
  errReturnWithoutGoSub = 3,
  errInvalidCall = 5,
  errOverflow = 6,
  errOutOfMemory = 7,
  errSubscript = 9,
  errDivisionByZero = 11,
  errTypeMismatch = 13,
  errUserInterrupt = 18,
  errSubNotDefined = 35,
  errInternal = 51,
  errBadFileNameOrNumber = 52,
  errFileNotFound = 53,
  errBadFileMode = 54,
  errFileAlreadyOpen = 55,
  errDeviceIO = 57,
  errFileExists = 58,
  errDiskFull = 61,
  errInputPastEnd = 62,
  errTooManyFiles = 67,
  errPermissionDenied = 70,
  errPathFileAccess = 75,
  errPathNotFound = 76,
  errObjectNotSet = 91,
  errInvalidPatternString = 93,
  errInvalidUseOfNull = 94,
  errObjectUnloaded = 364,
  errInvalidPropertyValue = 380,
  errInvalidPropertyIndex = 381,
  errFormAlreadyModal = 400,
  errCantShowNonModal = 401,
  errObjectRequired = 424,
  errCantCreateObject = 429,
  errAutomation = 440,
  errNoSuchMember = 438,
  errDuplicateKey = 457,
};

// Errors an object raises on its own: vbObjectError plus the object's number.
inline constexpr int32_t vbObjectError = static_cast<int32_t>(0x80040000u);

// The run-time's text for an error number; "Application-defined or object-defined error" otherwise.
std::string_view ErrorText(int32_t number);

class Error : public std::exception {
 public:
  explicit Error(int32_t number, std::string source = {}, std::string description = {});

  int32_t Number() const noexcept { return number_; }
  const std::string& Description() const noexcept { return description_; }
  const std::string& Source() const noexcept { return source_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
};

// Err.Raise: description defaults to the run-time's text for the number.
[[noreturn]] void Raise(int32_t number, std::string source = {}, std::string description = {});

// Turns whatever escaped into the Error it stands for (bad_alloc is 7, other exceptions 51).
Error CurrentError(std::exception_ptr e);

// Where trapped errors go: the add-in's error reporter registers itself here. The arguments are those
// of the reporter: the error, the line number (0 without one), the source text, module and procedure.
using ErrorSink = std::function<void(const Error&, int32_t line, const std::string& source,
                                     const std::string& module, const std::string& procedure)>;

// Installs a sink and returns the previous one. Without a sink, reports go to standard error.
ErrorSink SetErrorSink(ErrorSink sink);
void ReportError(const Error& error, int32_t line, const std::string& source, const std::string& module = {},
                 const std::string& procedure = {});

// A procedure's error handler. Trap runs a step; an error it raises is reported (unless passed over)
// and Trap returns false. "Report, then go on" traps each step in turn; "report, then leave" traps
// the whole body, or returns when a step failed.
//
//   vb::Handler h("basGlobal.ProjectInitialize");
//   h.Trap([&] { ScanReferences(); });   // goes on after a report
//   h.Trap([&] { ScanModules(); });
class Handler {
 public:
  explicit Handler(std::string source, std::string module = {}, std::string procedure = {})
      : source_(std::move(source)), module_(std::move(module)), procedure_(std::move(procedure)) {}

  // The line number of the step about to run, as Erl reports it.
  void Line(int32_t line) noexcept { line_ = line; }
  int32_t Line() const noexcept { return line_; }

  // Errors with this number are dropped without a report (the caller still sees Trap fail).
  Handler& PassOver(int32_t number) {
    pass_over_.push_back(number);
    return *this;
  }

  // The last error trapped, for callers that branch on it.
  const Error* LastError() const noexcept { return last_ ? &*last_ : nullptr; }

  template <class F>
  bool Trap(F&& step) {
    try {
      std::forward<F>(step)();
      return true;
    } catch (...) {
      Failed(CurrentError(std::current_exception()));
      return false;
    }
  }

 private:
  void Failed(const Error& error);

  std::string source_, module_, procedure_;
  int32_t line_ = 0;
  std::vector<int32_t> pass_over_;
  std::optional<Error> last_;  // made only when a step fails: most handlers never see one
};

// On Error Resume Next for one statement: runs it and returns the error it raised, unreported.
template <class F>
std::pair<bool, Error> TryCall(F&& f) {
  try {
    std::forward<F>(f)();
    return {true, Error(0)};
  } catch (...) {
    return {false, CurrentError(std::current_exception())};
  }
}

}  // namespace vb
