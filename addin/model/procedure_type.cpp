#include "addin/model/procedure_type.h"

#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

std::string ProcedureTypeGet(const std::string& proc_name, const std::string& line) {
  std::string result;
  vb::Handler h("basGlobal.ProcedureTypeGet");
  h.Trap([&] {
    const int32_t at = vb::InStr(line, proc_name + "(", vb::vbTextCompare);
    const std::string front = at > 0 ? vb::Left(line, at + vb::Len(proc_name)) : std::string();
    if (vb::InStr(front, "Function", vb::vbTextCompare) > 0) {
      result = "Function";
    } else if (vb::InStr(front, "Property", vb::vbTextCompare) > 0) {
      result = "Property";
    } else {
      result = "Sub";
    }
  });
  return result;
}

}  // namespace basGlobal
