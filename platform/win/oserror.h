#pragma once
// How failures of the Linux calls below the layer show to the add-in: as the run time's error numbers
// (for VB statements) or as Win32 error codes (for API functions, read back with GetLastError).
#include <cstdint>

#include "platform/vb/error.h"

namespace win {

// Win32 error codes the layer reports.
enum Win32Error : int32_t {
  ERROR_SUCCESS = 0,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_PATH_NOT_FOUND = 3,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_NOT_ENOUGH_MEMORY = 8,
  ERROR_GEN_FAILURE = 31,
  ERROR_DISK_FULL = 112,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_INVALID_NAME = 123,
  ERROR_MORE_DATA = 234,
};

// The run time's error for errno `err`: `missingFile` picks 53 over 76 when the entry itself is absent.
int32_t VbErrorOf(int err, bool missingFile = true);
[[noreturn]] void RaiseErrno(int err, bool missingFile = true);

// The Win32 code for errno `err`, and for a run-time error raised inside an API function.
int32_t Win32ErrorOf(int err);
int32_t Win32ErrorOf(const vb::Error& e);

// GetLastError: the code the last failing API function left (Err.LastDllError).
int32_t GetLastError();
void SetLastError(int32_t code);

}  // namespace win
