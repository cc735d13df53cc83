#include "addin/commands/addin_classes.h"

#include "addin/builders/frmClass.h"
#include "addin/builders/frmConst.h"
#include "addin/builders/frmProcedure.h"
#include "addin/builders/frmProperty.h"
#include "addin/builders/frmVar.h"
#include "addin/commands/Connect.h"
#include "addin/commands/basCommands.h"
#include "addin/commands/frmSettings.h"
#include "addin/commands/frmTimer.h"
#include "addin/designer/docTabOrder.h"
#include "addin/designer/frmControlBuilder.h"
#include "addin/designer/modShort.h"
#include "addin/fragments/frmFragmentEditor.h"
#include "addin/fragments/frmFragments.h"
#include "addin/fragments/modNumbering.h"
#include "addin/services/basErrHandler.h"
#include "addin/statements/basQuillo.h"
#include "addin/statements/frmCodeLineTLI.h"
#include "addin/statements/frmList.h"
#include "addin/statements/frmTextInput.h"
#include "addin/toolwindows/docCodeExplorer.h"
#include "addin/toolwindows/docDirectAccess.h"
#include "platform/ide/addins.h"
#include "platform/ide/vbe.h"

namespace addin {

void RegisterClasses() {
  // The settings loader opens the dialog by name on a first connection.
  frmSettings::Register();
  frmControlBuilder::Register();
  // The error log retries a delivery through the timer form's Timer3.
  frmTimer::Register();
  // The tool windows open builders, import and export through the form opener's module.
  basCommands::Register();
  // The IDE makes the Code Explorer's document by its ProgID.
  docCodeExplorer::Register();
  docDirectAccess::Register();
  // The tab-order window's document, made at connection, and the accelerator check.
  docTabOrder::Register();
  modShort::Register();
  // The command handlers and the builders reach the statement dispatcher by name.
  basQuillo::Register();
  // The pop-ups at the caret of a text box are reached by name from the code writers.
  frmList::Register();
  frmTextInput::Register();
  // The menu, the Shortcuts window, Timer2 and the selection list open the shared builders by name.
  frmVar::Register();
  frmConst::Register();
  // The menu and the Code Explorer open the Procedure Builder by name; the Class Builder in Method mode.
  frmProcedure::Register();
  // The fragment commands and the Shortcuts window open the Fragment Builder by name.
  frmFragments::Register();
  // The Fragment Builder's New and Edit open the one fragment editor.
  frmFragmentEditor::Register();
  // The line-number commands reach the numbering module by name.
  modNumbering::Register();
  // The menu and the Code Explorer open the Property and Class Builders by name, and the Class
  // Builder its Property Builder.
  frmProperty::Register();
  frmClass::Register();
  // The menu, Timer2 and the Shortcuts window open the Line of Code Builder by name; the selection
  // list and the builder itself make nested ones.
  frmCodeLineTLI::Register();
}

std::shared_ptr<ide::AddIn> RegisterWith(ide::VBE& vbe) {
  // What the add-in traps goes to its own error log, as in the IDE.
  basErrHandler::InstallErrorSink();
  RegisterClasses();
  return vbe.Addins()->Register("Quillo.Connect", "Quillo IDE Add-In",
                                [] { return std::make_shared<Connect>(); });
}

}  // namespace addin
