/*
 * Construction swaps in a sink that appends to entries and destruction puts the former sink back,
 * so nested logs must end in reverse order; copying is deleted because the sink holds this
 * object's address.
 */
#pragma once
// Collects what procedures report while a test runs: "number source" per report.
#include <string>
#include <vector>

#include "platform/vb/error.h"

class ErrorLog {
 public:
  ErrorLog() {
    previous_ = vb::SetErrorSink([this](const vb::Error& e, int32_t, const std::string& source,
                                        const std::string& module, const std::string& procedure) {
      entries.push_back(std::to_string(e.Number()) + " " + source +
                        (module.empty() ? "" : " " + module + "." + procedure));
    });
  }
  ~ErrorLog() { vb::SetErrorSink(previous_); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  std::vector<std::string> entries;

 private:
  vb::ErrorSink previous_;
};
