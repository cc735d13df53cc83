// Connect's command handlers: each hands its command to the form opener, the statement dispatcher
// or the service that does the work. The dialogs, the dispatcher and the designer tools are reached
// by name through the late-bound registry, so a command whose target is not there fails as a call on
// Nothing does, and the opener or the dispatcher's trap reports it.
#include <string>

#include "addin/codegen/statement_commands.h"
#include "addin/commands/Connect.h"
#include "addin/commands/basCommands.h"
#include "addin/services/app_info.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "platform/ide/command_bar_control.h"
#include "platform/ide/component.h"
#include "platform/ide/vbe.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/user.h"

namespace {

// A builder's shared instance through FormOpen; init, when called, gets no arguments from here.
void BuilderOpen(std::string_view form, bool codeWindow, bool init, bool sync) {
  // Declared outside the trap so that the form found inside it can still be handed on below.
  std::shared_ptr<ui::Form> instance;
  // Carries the opener's name, so a form that cannot be found is reported just like an error while
  // opening it.
  vb::Handler h("basCommands.FormOpen");
  // After a failed lookup the error has been dealt with here; going on would pass an empty pointer
  // to the opener.
  if (!h.Trap([&] { instance = LateBound::FormNamed(form); })) return;
  // The two empty strings count as arguments not given, so init runs without any. The -1 selects
  // ModalFlag as the show mode.
  basCommands::FormOpen(instance, codeWindow, init, std::string(), sync, std::string(), -1);
}

// basQuillo.QuilloHandle, which reports its own errors under this name; one that cannot be reached
// is reported the same way.
void StatementCommand(const std::string& command, std::string parameter) {
  vb::Handler h("basQuillo.QuilloHandle");
  h.Trap([&] {
    // The module is looked up anew for each command, inside the trap, so a failed lookup is
    // handled like a failed call. The parameter was taken by value and is not needed again, so it
    // can be moved.
    ui::CallByName(LateBound::ModuleNamed("basQuillo").get(), "QuilloHandle",
                   {command, std::move(parameter)});
  });
}

}  // namespace

// Builders and other dialogs.
void Connect::mnuhAddProcedure_Click(const ClickedControl&, bool&, bool&) {
  // The flags are, in order: code window required, init called, model synchronised. This builder
  // needs all three, as do those for constants, variables, properties and lines of code.
  BuilderOpen("frmProcedure", true, true, true);
}
void Connect::mnuhAddConstant_Click(const ClickedControl&, bool&, bool&) {
  BuilderOpen("frmConst", true, true, true);
}
void Connect::mnuhAddVariable_Click(const ClickedControl&, bool&, bool&) {
  BuilderOpen("frmVar", true, true, true);
}
void Connect::mnuhAddProperty_Click(const ClickedControl&, bool&, bool&) {
  BuilderOpen("frmProperty", true, true, true);
}
void Connect::mnuhCodeLines_Click(const ClickedControl&, bool&, bool&) {
  BuilderOpen("frmCodeLineTLI", true, true, true);
}
void Connect::mnuhAddClass_Click(const ClickedControl&, bool&, bool&) {
  // The Class Builder can be opened with no code window active, and its init is not called; only
  // the synchronisation of the model is asked for.
  BuilderOpen("frmClass", false, false, true);
}
void Connect::mnuhFragmentAdd_Click(const ClickedControl&, bool&, bool&) {
  // The Fragment Builder is opened without synchronising the project model first, unlike the other
  // builders here; it still needs an active code window.
  BuilderOpen("frmFragments", true, true, false);
}
void Connect::mnuhQLOAddFragment_Click(const ClickedControl&, bool&, bool&) {
  // Must keep the same flags as mnuhFragmentAdd_Click, since this handler repeats the call instead
  // of forwarding to it.
  BuilderOpen("frmFragments", true, true, false);
}

// Menu twins of toolbar commands.
void Connect::mnuhQLOAddProcedure_Click(const ClickedControl& CommandBarControl, bool& handled,
                                        bool& CancelDefault) {
  // Forwarding to the other handler keeps the two controls alike: a change to how the Procedure
  // Builder opens is made in one place. The event's arguments are passed on unchanged, and neither
  // handler sets the two flags.
  mnuhAddProcedure_Click(CommandBarControl, handled, CancelDefault);
}
void Connect::mnuhQLOAddClass_Click(const ClickedControl& CommandBarControl, bool& handled,
                                    bool& CancelDefault) {
  // Inherits the Class Builder's exception, so this menu entry also works without an active code
  // window.
  mnuhAddClass_Click(CommandBarControl, handled, CancelDefault);
}
void Connect::mnuhQLOCodeLines_Click(const ClickedControl& CommandBarControl, bool& handled,
                                     bool& CancelDefault) {
  mnuhCodeLines_Click(CommandBarControl, handled, CancelDefault);
}
void Connect::mnuhDimAdd_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault) {
  // Opens the Variable Builder, where the user picks the type; the mnuhDim handlers with a type in
  // their name skip the dialog call and go to the dispatcher.
  mnuhAddVariable_Click(CommandBarControl, handled, CancelDefault);
}
void Connect::mnuhConstAdd_Click(const ClickedControl& CommandBarControl, bool& handled,
                                 bool& CancelDefault) {
  mnuhAddConstant_Click(CommandBarControl, handled, CancelDefault);
}
void Connect::mnuhPropAdd_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault) {
  mnuhAddProperty_Click(CommandBarControl, handled, CancelDefault);
}

// Statement commands by data type.
void Connect::mnuhDimString_Click(const ClickedControl&, bool&, bool&) {
  // The statement and the type travel as two separate texts, here Statement::Dim and "String". The
  // type is spelled as VB spells it, and the same pattern holds for the Const and Property
  // handlers below.
  StatementCommand(Statement::Dim, "String");
}
void Connect::mnuhDimByte_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Dim, "Byte");
}
void Connect::mnuhDimBoolean_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Dim, "Boolean");
}
void Connect::mnuhDimInteger_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Dim, "Integer");
}
void Connect::mnuhDimLong_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Dim, "Long");
}
void Connect::mnuhDimSingle_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Dim, "Single");
}
void Connect::mnuhDimDouble_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Dim, "Double");
}
void Connect::mnuhDimCurrency_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Dim, "Currency");
}
void Connect::mnuhDimDate_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Dim, "Date");
}
void Connect::mnuhDimVariant_Click(const ClickedControl&, bool&, bool&) {
  // Variant, Object and Collection are offered for Dim and Property but have no Const handler; VB
  // has no constants of an object type.
  StatementCommand(Statement::Dim, "Variant");
}
void Connect::mnuhDimObject_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Dim, "Object");
}
void Connect::mnuhDimCollection_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Dim, "Collection");
}
void Connect::mnuhConstString_Click(const ClickedControl&, bool&, bool&) {
  // Same type names as for Dim, with Statement::Const choosing the statement. Nine types are
  // covered, from String to Date.
  StatementCommand(Statement::Const, "String");
}
void Connect::mnuhConstByte_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Const, "Byte");
}
void Connect::mnuhConstBoolean_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Const, "Boolean");
}
void Connect::mnuhConstInteger_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Const, "Integer");
}
void Connect::mnuhConstLong_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Const, "Long");
}
void Connect::mnuhConstSingle_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Const, "Single");
}
void Connect::mnuhConstDouble_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Const, "Double");
}
void Connect::mnuhConstCurrency_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Const, "Currency");
}
void Connect::mnuhConstDate_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Const, "Date");
}
void Connect::mnuhPropString_Click(const ClickedControl&, bool&, bool&) {
  // Statement::Property takes the same twelve type names as Statement::Dim, so a type added to one
  // group has to be added to the other by hand.
  StatementCommand(Statement::Property, "String");
}
void Connect::mnuhPropByte_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Property, "Byte");
}
void Connect::mnuhPropBoolean_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Property, "Boolean");
}
void Connect::mnuhPropInteger_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Property, "Integer");
}
void Connect::mnuhPropLong_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Property, "Long");
}
void Connect::mnuhPropSingle_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Property, "Single");
}
void Connect::mnuhPropDouble_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Property, "Double");
}
void Connect::mnuhPropCurrency_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Property, "Currency");
}
void Connect::mnuhPropDate_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Property, "Date");
}
void Connect::mnuhPropVariant_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Property, "Variant");
}
void Connect::mnuhPropObject_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Property, "Object");
}
void Connect::mnuhPropCollection_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Property, "Collection");
}

// Other statement commands.
void Connect::mnuhInsertVariable_Click(const ClickedControl&, bool&, bool&) {
  // An empty parameter stands for a command that needs no further choice; the dispatcher always
  // receives two arguments.
  StatementCommand(Statement::InsertVariable, "");
}
void Connect::mnuhQLOInsertVariable_Click(const ClickedControl&, bool&, bool&) {
  // Sends exactly what mnuhInsertVariable_Click sends; the two differ only in the control that
  // raises them.
  StatementCommand(Statement::InsertVariable, "");
}
void Connect::mnuhQLOExplicitArgument_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::ExplicitArgument, "");
}
void Connect::mnuhWith_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::With, "");
}
void Connect::mnuhGoTo_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::GoTo, "");
}
void Connect::mnuhExit_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Exit, "");
}
void Connect::mnuhType_Click(const ClickedControl&, bool&, bool&) {
  // The empty parameter asks for the statement itself, in contrast to the "Item" of the next
  // handler.
  StatementCommand(Statement::Type, "");
}
void Connect::mnuhTypeItem_Click(const ClickedControl&, bool&, bool&) {
  // "Item" is not a data type here: it tells the dispatcher which variant of the Type command is
  // meant.
  StatementCommand(Statement::Type, "Item");
}
void Connect::mnuhFilename_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Filename, "");
}
void Connect::mnuhFolder_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Folder, "");
}
void Connect::mnuhEnum_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Enum, "");
}
void Connect::mnuhEnumItem_Click(const ClickedControl&, bool&, bool&) {
  // The parameter separates this from mnuhEnum_Click, as it does for Type; the command is the
  // same.
  StatementCommand(Statement::Enum, "Item");
}
void Connect::mnuhIfThen_Click(const ClickedControl&, bool&, bool&) {
  // The four forms of If are four commands of their own, not one command with a parameter, so each
  // needs its own case in the dispatcher.
  StatementCommand(Statement::IfThen, "");
}
void Connect::mnuhIfThenElse_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::IfThenElse, "");
}
void Connect::mnuhIfThenElseIf_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::IfThenElseIf, "");
}
void Connect::mnuhIfThenElseIfElse_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::IfThenElseIfElse, "");
}
void Connect::mnuhSelectCase_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::SelectCase, "");
}
void Connect::mnuhSelectCaseElse_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::SelectCaseElse, "");
}
void Connect::mnuhSelectCaseUcase_Click(const ClickedControl&, bool&, bool&) {
  // A command of its own beside SelectCase and SelectCaseElse, again with nothing in the
  // parameter.
  StatementCommand(Statement::SelectCaseUCase, "");
}
void Connect::mnuhSelectFromCustomEnum_Click(const ClickedControl&, bool&, bool&) {
  // Only the command is sent; which enum is meant is not decided here.
  StatementCommand(Statement::SelectFromEnum, "");
}
void Connect::mnuhForEachNext_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::ForEachNext, "");
}
void Connect::mnuhForNext_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::ForNext, "");
}
void Connect::mnuhWhile_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::While, "");
}
void Connect::mnuhDoLoopWhile_Click(const ClickedControl&, bool&, bool&) {
  // Loops with the While and the Until condition are separate commands, like the plain While
  // above.
  StatementCommand(Statement::DoLoopWhile, "");
}
void Connect::mnuhDoLoopUntil_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::DoLoopUntil, "");
}
void Connect::mnuhErrorGotoLabel_Click(const ClickedControl&, bool&, bool&) {
  // The label is not passed on; the parameter stays empty, as for the other error statements in
  // this group.
  StatementCommand(Statement::OnErrorGoTo, "");
}
void Connect::mnuhErrorResumeNext_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::OnErrorResumeNext, "");
}
void Connect::mnuhErrorGoto0_Click(const ClickedControl&, bool&, bool&) {
  // Separate from OnErrorGoTo: the 0 is part of the command, not a label handed over as parameter.
  StatementCommand(Statement::OnErrorGoTo0, "");
}
void Connect::mnuhErrorResume_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::Resume, "");
}
void Connect::mnuhCommentLinesAdd_Click(const ClickedControl&, bool&, bool&) {
  // Neither the lines nor a code pane is passed; adding and removing differ only in the command
  // name.
  StatementCommand(Statement::CommentLinesAdd, "");
}
void Connect::mnuhCommentLinesRemove_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::CommentLinesRemove, "");
}
void Connect::mnuhDebugPrint_Click(const ClickedControl&, bool&, bool&) {
  StatementCommand(Statement::DebugPrint, "");
}
// The drop-down's current entry names the error-handler template to insert.
void Connect::mnuhErrorHandling_Click(const ClickedControl& CommandBarControl, bool&, bool&) {
  // Kept outside the trap, because the text is read inside it and used after it.
  std::string templateName;
  // Reading the control can fail before the dispatcher is reached; under this name the error is
  // reported as if the dispatcher had raised it.
  vb::Handler h("basQuillo.QuilloHandle");
  // The command runs after the trap has ended and only when the text could be read, so
  // StatementCommand's own handler deals with errors of the insertion. The text goes on as it
  // stands: an entry "Standard" would arrive as the parameter "Standard".
  if (h.Trap([&] { templateName = CommandBarControl->Text(); }))
    StatementCommand(Statement::ErrorHandling, templateName);
}

// Designer tools, files and line numbers.
void Connect::mnuhControlAdd_Click(const ClickedControl&, bool&, bool&) {
  // Bypasses BuilderOpen, because the Control Builder is a new instance per request and is preset
  // from the selected designer.
  basCommands::ControlsAddFormOpen();
}
void Connect::mnuhQLOAddControl_Click(const ClickedControl&, bool&, bool&) {
  basCommands::ControlsAddFormOpen();
}
void Connect::mnuhQLOImportFile_Click(const ClickedControl&, bool&, bool&) {
  // The result is ignored: a cancelled dialog needs no message, and errors have been handled
  // inside. The same holds for the export below.
  basCommands::ImportFile();
}
void Connect::mnuhQLOExportFile_Click(const ClickedControl&, bool&, bool&) {
  basCommands::ExportFile();
}
void Connect::mnuhLineNumbersAdd_Click(const ClickedControl&, bool&, bool&) {
  // The modes must match LineNumbers: 0 adds and 1 removes, and another number would silently do
  // nothing.
  basCommands::LineNumbers(0);
}
void Connect::mnuhLineNumbersRemove_Click(const ClickedControl&, bool&, bool&) {
  basCommands::LineNumbers(1);
}

// The accelerator check of the selected form; it ends quietly on any error.
void Connect::mnuhVerifyShortcuts_Click(const ClickedControl&, bool&, bool&) {
  // Unlike the handlers above, this one uses no named vb::Handler, so an error in the lookup or in
  // either call is dropped without a report.
  vb::TryCall([] {
    auto modShort = LateBound::ModuleNamed("modShort");
    // The IDE object is handed over as an argument, and the answer comes back as a Variant that
    // may hold no component.
    vb::Variant component = ui::CallByName(modShort.get(), "ActiveFormComponent", {VBInstance});
    // The conversion is only a test for a component; the Variant itself is what VerifyShortcuts
    // receives. With none selected the user gets the message and the check does not run.
    if (!component.As<ide::VBComponent>())
      ui::MsgBox("You must select a form!", ui::vbOKOnly, basGlobal::AppTitleGet());
    else
      ui::CallByName(modShort.get(), "VerifyShortcuts", {component});
  });
}
