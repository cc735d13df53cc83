/*
 * Writes a text to a new file in the temporary folder and deletes that file when the object goes.
 */
#include "addin/codegen/temporary_copy.h"

#include <cstdint>

#include "addin/services/file_utilities.h"
#include "addin/services/modCodeFolders.h"
#include "platform/vb/error.h"
#include "platform/win/files.h"
#include "platform/win/wholefile.h"

namespace basGlobal {

TemporaryCopy::TemporaryCopy(const std::string& fileName, const std::string& text) {
  const std::string folder = modCodeFolders::AddBackslash(TempPathGet());
  for (int32_t n = 1;; ++n) {
    const std::string candidate = folder + "qlo" + std::to_string(n) + "_" + fileName;
    auto [created, error] = vb::TryCall([&] { win::CreateNewFile(candidate, text); });
    if (created) {
      path_ = candidate;
      return;
    }
    // Only a taken name leads to the next number; another error, or the hundredth taken name, goes
    // to the caller.
    if (error.Number() != vb::errFileExists || n >= 100) throw error;
  }
}

// A destructor must not throw, so a failed delete is swallowed.
TemporaryCopy::~TemporaryCopy() {
  vb::TryCall([&] { win::Kill(path_); });
}

}  // namespace basGlobal
