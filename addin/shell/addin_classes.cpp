#include "addin/shell/addin_classes.h"

#include "addin/shell/frmSettings.h"

namespace addin {

void RegisterClasses() {
  // The settings loader opens the dialog by name on a first connection.
  frmSettings::Register();
}

}  // namespace addin
