/*
 * Decides how many line breaks a generated block needs from the lines it will stand between, then
 * inserts it.
 */
#include "addin/codegen/block_spacing.h"

#include "addin/services/text_utilities.h"
#include "platform/ide/code_module.h"
#include "platform/vb/text.h"

namespace basGlobal {

std::string TrimmedOfLineBreaks(std::string_view text) {
  std::string trimmed = StrTrimChars(std::string(text), vb::vbCrLf, 1);
  // The trimmer hands a text of line breaks only back whole.
  return vb::Replace(trimmed, vb::vbCrLf, "").empty() ? std::string() : trimmed;
}

std::string BlockSpaced(const ide::CodeModule& code, int32_t above, int32_t below, std::string_view block) {
  std::string text = TrimmedOfLineBreaks(block);
  // This return gives back the original block, so a single line keeps its own line breaks.
  if (text.find('\n') == std::string::npos) return std::string(block);
  auto holdsCode = [&](int32_t line) {
    return line >= 1 && line <= code.CountOfLines() && !vb::Trim(code.Lines(line, 1)).empty();
  };
  if (holdsCode(above)) text.insert(0, vb::vbCrLf);
  if (holdsCode(below)) text += vb::vbCrLf;
  return text;
}

void BlockInsert(ide::CodeModule& code, int32_t line, std::string_view block) {
  code.InsertLines(line, BlockSpaced(code, line - 1, line, block));
}

}  // namespace basGlobal
