/*
 * Turns errno values into run-time errors, which RaiseErrno throws, or into Win32 codes, and keeps
 * one code for GetLastError. An errno that a mapping does not list becomes its general device
 * failure. The mappings leave the kept code alone: a caller stores it with SetLastError.
 */
#include "platform/win/oserror.h"

#include <cerrno>

namespace win {

namespace {
// Starts as ERROR_SUCCESS and keeps its value until the next SetLastError; reading it does not
// clear it.
int32_t& LastError() {
  static int32_t code = 0;
  return code;
}
}  // namespace

int32_t VbErrorOf(int err, bool missingFile) {
  switch (err) {
    case ENOENT: return missingFile ? vb::errFileNotFound : vb::errPathNotFound;
    // Path not found whatever missingFile says: a name on the way is there but is no folder.
    case ENOTDIR: return vb::errPathNotFound;
    case EACCES:
    case EROFS:
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY: return vb::errPathFileAccess;
    case EPERM: return vb::errPermissionDenied;
    case EEXIST: return vb::errFileExists;
    case ENOSPC:
    case EDQUOT: return vb::errDiskFull;
    case EMFILE:
    case ENFILE: return vb::errTooManyFiles;
    case ENAMETOOLONG:
    case EINVAL: return vb::errBadFileNameOrNumber;
    case ENOMEM: return vb::errOutOfMemory;
    default: return vb::errDeviceIO;
  }
}

void RaiseErrno(int err, bool missingFile) {
  // Where the run time's text would hide the cause a person can act on, the system's is said.
  switch (err) {
    // VbErrorOf lists neither EFBIG nor ELOOP, so both carry the errDeviceIO number and only the
    // text tells them apart.
    case EFBIG: vb::Raise(VbErrorOf(err, missingFile), {}, "File too large");
    case ELOOP: vb::Raise(VbErrorOf(err, missingFile), {}, "Too many levels of symbolic links");
    default: vb::Raise(VbErrorOf(err, missingFile));
  }
}

int32_t Win32ErrorOf(int err) {
  switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG:
    case EINVAL: return ERROR_INVALID_NAME;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_GEN_FAILURE;
  }
}

// The way through a run-time error can give another code than errno does directly: ENOTEMPTY
// raised as errPathFileAccess ends as 5, while the errno overload gives 31.
int32_t Win32ErrorOf(const vb::Error& e) {
  switch (e.Number()) {
    case vb::errFileNotFound: return ERROR_FILE_NOT_FOUND;
    case vb::errPathNotFound: return ERROR_PATH_NOT_FOUND;
    case vb::errPathFileAccess:
    case vb::errPermissionDenied: return ERROR_ACCESS_DENIED;
    case vb::errBadFileNameOrNumber: return ERROR_INVALID_NAME;
    case vb::errDiskFull: return ERROR_DISK_FULL;
    case vb::errOutOfMemory: return ERROR_NOT_ENOUGH_MEMORY;
    case vb::errDeviceIO: return ERROR_GEN_FAILURE;
    default: return e.Number();  // an injected Win32 code passes through as it was given
  }
}

int32_t GetLastError() {
  return LastError();
}
void SetLastError(int32_t code) {
  LastError() = code;
}

}  // namespace win
