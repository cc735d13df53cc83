/*
 * Carries run-time errors from where they are raised to where they are reported. Raise throws an
 * Error; Handler::Trap and TryCall catch what escapes a step and let CurrentError turn it into an
 * Error. Trap then passes it to Handler::Failed, which reports it through the installed sink or,
 * without one, to standard error. The sink is shared by the whole program.
 */
#include "platform/vb/error.h"

#include <algorithm>
#include <iostream>

namespace vb {

std::string_view ErrorText(int32_t number) {
  switch (number) {
    // Gives the Error(0) that TryCall returns on success an empty description.
    case 0: return "";
    case 3: return "Return without GoSub";
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 18: return "User interrupt occurred";
    case 35: return "Sub or Function not defined";
    case 51: return "Internal error";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 67: return "Too many files";
    case 70: return "Permission denied";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 91: return "Object variable or With block variable not set";
    case 93: return "Invalid pattern string";
    case 94: return "Invalid use of Null";
    case 364: return "Object was unloaded";
    case 380: return "Invalid property value";
    case 381: return "Invalid property array index";
    case 400: return "Form already displayed; can't show modally";
    case 401: return "Can't show non-modal form when modal form is displayed";
    case 424: return "Object required";
    case 429: return "ActiveX component can't create object";
    case 438: return "Object doesn't support this property or method";
    case 440: return "Automation error";
    case 457: return "This key is already associated with an element of this collection";
    // Also the text for numbers an object builds on vbObjectError.
    default: return "Application-defined or object-defined error";
  }
}

Error::Error(int32_t number, std::string source, std::string description)
    : number_(number), source_(std::move(source)), description_(std::move(description)) {
  // Tests the member, because the parameter has been moved from by now.
  if (description_.empty()) description_ = std::string(ErrorText(number));
}

void Raise(int32_t number, std::string source, std::string description) {
  throw Error(number, std::move(source), std::move(description));
}

Error CurrentError(std::exception_ptr e) {
  try {
    // Rethrowing lets the handlers below sort by type; e must hold an exception. Error and
    // bad_alloc both derive from std::exception, so their handlers have to come before the general
    // one.
    std::rethrow_exception(e);
  } catch (const Error& error) {
    return error;
  } catch (const std::bad_alloc&) {
    return Error(errOutOfMemory);
  } catch (const std::exception& other) {
    // Keeps the foreign exception's own message behind the standard text, as "Internal error:
    // ...".
    return Error(errInternal, {}, std::string(ErrorText(errInternal)) + ": " + other.what());
  } catch (...) {
    return Error(errInternal);
  }
}

namespace {
ErrorSink& Sink() {
  static ErrorSink sink;
  return sink;
}
}  // namespace

ErrorSink SetErrorSink(ErrorSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

void ReportError(const Error& error, int32_t line, const std::string& source, const std::string& module,
                 const std::string& procedure) {
  // An installed sink replaces the output below entirely. Without one, the line number, module and
  // procedure are not printed.
  if (Sink()) {
    Sink()(error, line, source, module, procedure);
    return;
  }
  std::cerr << "Error " << error.Number() << ": " << error.Description();
  if (!source.empty()) std::cerr << " (" << source << ")";
  std::cerr << '\n';
}

void Handler::Failed(const Error& error) {
  // Stored before the pass-over test, so LastError also shows errors that were dropped without a
  // report.
  last_ = error;
  if (std::find(pass_over_.begin(), pass_over_.end(), error.Number()) != pass_over_.end()) return;
  // line_ is whatever Line last set; a step that doesn't set it is reported with the number of an
  // earlier one, or 0.
  ReportError(error, line_, source_, module_, procedure_);
}

}  // namespace vb
