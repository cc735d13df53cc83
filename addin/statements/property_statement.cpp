#include "addin/statements/property_statement.h"

#include "platform/vb/error.h"

namespace basQuillo {

// Until the property generator is in, the command says so instead of writing nothing.
bool PropertyStatementInsert(const std::string&, const std::string&) {
  vb::Handler h("basQuillo.VarConstCodeInsert");
  h.Trap([] { vb::Raise(vb::errNoSuchMember, "clsProperty", "The property generator is not available"); });
  return false;
}

}  // namespace basQuillo
