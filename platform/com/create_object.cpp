/*
 * Keeps one process-wide map from ProgID to factory, which CreateObject searches and
 * RegisterProgId and ResetObjects change. Keys are lower case throughout, which makes the lookup
 * ignore case.
 */
#include "platform/com/create_object.h"

#include <map>

#include "platform/com/adox_catalog.h"
#include "platform/com/internet_explorer.h"
#include "platform/com/wsh_shell.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"

namespace com {

namespace {

// Write new keys in lower case: CreateObject folds the ProgID first and would never find
// "ADOX.Catalog".
std::map<std::string, ObjectFactory> BuiltIns() {
  return {
      {"wscript.shell", [] { return std::make_shared<WshShell>(); }},
      {"internetexplorer.application", [] { return std::make_shared<InternetExplorer>(); }},
      {"adox.catalog", [] { return std::make_shared<Catalog>(); }},
  };
}

std::map<std::string, ObjectFactory>& Classes() {
  // Built at first use, so registering from another file's static initializer works.
  static std::map<std::string, ObjectFactory> classes = BuiltIns();
  return classes;
}

}  // namespace

void RegisterProgId(std::string_view progId, ObjectFactory factory) {
  Classes()[vb::LCase(progId)] = std::move(factory);
}

void ResetObjects() {
  Classes() = BuiltIns();
  SetBrowserDefaultCharset("windows-1252");
}

std::shared_ptr<Object> CreateObject(std::string_view progId) {
  // The fault point precedes the lookup, so a fault can be armed even for an unregistered ProgID.
  vb::FaultPoint("com.CreateObject", progId);
  auto it = Classes().find(vb::LCase(progId));
  // A factory that returns null ends in the same error as a missing class.
  std::shared_ptr<Object> object = it == Classes().end() ? nullptr : it->second();
  if (!object)
    vb::Raise(vb::errCantCreateObject, std::string(progId), "ActiveX component can't create object");
  return object;
}

}  // namespace com
