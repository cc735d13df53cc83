#pragma once
// What a person sees of the emulated IDE, taken before a command and looked at again after it: the
// components the command added to a project, and whether it changed anything at all.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ide/fwd.h"

namespace cli {

class IdeSnapshot {
 public:
  // `asked`: how many questions the person had been asked so far (a dialog, a box, a menu).
  IdeSnapshot(const ide::VBE& vbe, size_t asked);

  // One line per component added since `before` to a project open then, saying where it is (or will
  // be) written.
  std::vector<std::string> Added(const IdeSnapshot& before) const;
  // Nothing the person can see differs: no question asked, no code, component or window changed,
  // nothing handed to the shell or to help.
  bool SameAs(const IdeSnapshot& before) const;

 private:
  using Known = std::set<std::weak_ptr<const void>, std::owner_less<std::weak_ptr<const void>>>;
  const ide::VBE& vbe_;
  Known projects_, components_;
  std::vector<uint64_t> revisions_;  // of every code module: an edit changes its module's
  std::string windows_;
  size_t asked_ = 0, shellRequests_ = 0, helpCalls_ = 0;
};

}  // namespace cli
