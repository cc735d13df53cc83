/*
 * Turns the IDE's add-in callbacks into work on one object: each On... override passes its event
 * to the AddinInstance_ method that carries it out. Start-up adds the controls described by
 * command_tree to the bar and ties the commands' controls to event members here, after which a
 * click reaches the matching _Click method. Project, component and control events come in through
 * three further members and go on to the tool windows. The controls must exist before their
 * commands are bound. Three orders are kept apart: display order for the controls, BindingOrder
 * for the bindings and declaration order for the members.
 */
#pragma once
// The add-in class: the IDE connects it (start-up), disconnects it (shut-down) and tells it when it
// has finished starting or the add-ins changed. It holds the controls of its command bar, one
// CommandBarEvents member per command with the command's handler, and the IDE event sinks that keep
// the tool windows up to date.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "addin/shell/event_members.h"
#include "platform/ide/addins.h"
#include "platform/ide/command_bar_control.h"
#include "platform/vb/error.h"

// shared_from_this works only while a shared_ptr owns the object, so it must be created under one
// and not on the stack; called without an owner it throws std::bad_weak_ptr. The event members
// live inside the object, so a pointer to one of them, such as a result of CommandMember, must not
// outlive it.
class Connect : public ide::IDTExtensibility, public std::enable_shared_from_this<Connect> {
 public:
  using ClickedControl = std::shared_ptr<ide::CommandBarControl>;

  // Timer1 of frmTimer can tick between the steps of start-up. It does nothing while VBInstance is
  // null and afterwards skips quietly whatever is not ready, so the bar may be half built for a
  // moment, but the steps must not count on the timer standing still.
  void AddinInstance_OnConnection(const std::shared_ptr<ide::VBE>& Application, int32_t ConnectMode,
                                  const std::shared_ptr<ide::AddIn>& AddInInst, ide::Custom& custom);
  // ConnectInstance is let go at disconnection. If it was the last owner, the object is destroyed
  // at that moment, so code that runs after the release must not touch a member unless it holds
  // its own shared_ptr, for example from shared_from_this.
  void AddinInstance_OnDisconnection(int32_t RemoveMode, ide::Custom& custom);
  // The IDE raises this event for an add-in connected while the IDE itself is starting. One loaded
  // later by hand gets none, so nothing that such a session needs may depend on this step alone.
  void AddinInstance_OnStartupComplete(ide::Custom& custom);
  // Can come several times in one session, since the IDE raises it when its list of add-ins
  // changes, so the work done here has to bear repeating.
  void AddinInstance_OnAddInsUpdate(ide::Custom& custom);

  // Start-up's steps on the object.
  void TabOrder_OnConnection(int32_t ConnectMode, const std::shared_ptr<ide::AddIn>& AddInInst);
  // The IDE ties a tool window to the add-in that makes it, hence the AddIn object handed down
  // from connection. A window not yet made is allowed for elsewhere: DockableWindowsFollowSettings
  // tests DirectAccessWindow for null before it applies setting 47.
  void DirectAccessToolWindowCreate(const std::shared_ptr<ide::AddIn>& AddInInst);
  // Other code reaches the window through CodeExplorerWindow and its document through
  // CodeExplorerDoc. frmTimer calls the document by name, Initialize to rebuild the tree and
  // OnceOpened to ask whether the window has been shown, so those two names must stay callable on
  // it.
  void CodeExplorerToolWindowCreate(const std::shared_ptr<ide::AddIn>& AddInInst);
  // Fills the drop-down "&Add Error Handling" with the error-handler templates, setting 29's selected.
  void ErrorHandlerList(const std::shared_ptr<ide::CommandBarControl>& cbo);

  // The IDE's events, forwarded to the Code Explorer (once it has built its tree) and to the
  // tab-order window (while it is visible).
  void PrjHandler_ItemAdded(const ide::ProjectRef& VBProject);
  // The project handed over already bears its new name, so OldName is the key under which a
  // listener can still find its own entry for it. The same goes for components and controls below.
  void PrjHandler_ItemRenamed(const ide::ProjectRef& VBProject, const std::string& OldName);
  void PrjHandler_ItemRemoved(const ide::ProjectRef& VBProject);
  void CmpHandler_ItemAdded(const ide::ComponentRef& VBComponent);
  void CmpHandler_ItemRemoved(const ide::ComponentRef& VBComponent);
  void CmpHandler_ItemRenamed(const ide::ComponentRef& VBComponent, const std::string& OldName);
  void CmpHandler_ItemActivated(const ide::ComponentRef& VBComponent);
  void CmpHandler_ItemSelected(const ide::ComponentRef& VBComponent);
  void CtlHandler_ItemAdded(const ide::ControlRef& VBControl);
  // Controls of a VB control array share one name and differ by index, so the old name alone would
  // not tell which of them changed; OldIndex completes the key.
  void CtlHandler_ItemRenamed(const ide::ControlRef& VBControl, const std::string& OldName, int32_t OldIndex);
  void CtlHandler_ItemRemoved(const ide::ControlRef& VBControl);

  // The command handlers.
  void mnuhQLOCodeLines_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  // The command handlers share one signature, which lets a single member type serve them all. The
  // two bool references carry the answer back to the IDE: handled tells other listeners that the
  // click has been dealt with, CancelDefault keeps a built-in control from doing its own work.
  void mnuhQLOAddProcedure_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhQLOAddClass_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhQLOInsertVariable_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhQLOExplicitArgument_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhQLOAddControl_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhQLOAddFragment_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhQLOImportFile_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhQLOExportFile_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhErrorGotoLabel_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhErrorResumeNext_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhErrorGoto0_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhErrorResume_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhErrorHandling_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhLineNumbersAdd_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhLineNumbersRemove_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhCommentLinesAdd_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhCommentLinesRemove_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDebugPrint_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhExit_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhGoTo_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  // A statement command that needs a builder form does not show it from inside the click. frmTimer
  // holds the form's name and a parameter, and Timer2's tick opens frmVar or frmCodeLineTLI once
  // the click has returned. For frmVar an empty parameter gives init the flags false, false, true,
  // and a filled one gives true, false, true.
  void mnuhIfThen_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhIfThenElse_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhIfThenElseIf_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhIfThenElseIfElse_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhAddProcedure_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhAddConstant_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhAddVariable_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  // mnuhAddClass and mnuhQLOAddClass are two members with two handlers, as are the pairs for
  // AddProcedure, CodeLines, InsertVariable and CodeExplorer. A control fires the member it was
  // bound to, so a change meant for both commands of a pair has to reach both handlers.
  void mnuhAddClass_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhAddProperty_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhCodeLines_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhSetting_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhHelpContents_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhAbout_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhWebSiteNewVersion_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhWebSiteSupport_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhWebSiteDownloads_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhWebSiteVBDir_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhFragmentAdd_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhControlAdd_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhSelectCaseElse_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhInsertVariable_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhSelectCase_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhSelectCaseUcase_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhSelectFromCustomEnum_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDoLoopWhile_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDoLoopUntil_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhForEachNext_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhForNext_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhWhile_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDirectAccess_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhVerifyShortcuts_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhTabOrder_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimString_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimByte_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimBoolean_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimInteger_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimLong_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimSingle_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimDouble_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimCurrency_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimDate_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimVariant_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimObject_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhTipOfTheDayCodelineBuilder_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhTipOfTheDayFragmentBuilder_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimCollection_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhDimAdd_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhType_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhCodeExplorer_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhTypeItem_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhTipOfTheDayQuilloStartup_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhQLOCodeExplorer_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhTipOfTheDayVarBuilder_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhTipOfTheDayProcBuilder_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhShortcutsAndSearch_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhConstString_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhConstByte_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhConstBoolean_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhConstInteger_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhConstLong_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhConstSingle_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhConstDouble_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhConstCurrency_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhConstDate_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhConstAdd_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhEnum_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhEnumItem_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhFilename_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhFolder_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropString_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropByte_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropBoolean_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropInteger_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropLong_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropSingle_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropDouble_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropCurrency_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropDate_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropVariant_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropObject_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropCollection_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhPropAdd_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
  void mnuhWith_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);

  // The add-in designer's events, as the IDE delivers them.
  void OnConnection(const std::shared_ptr<ide::VBE>& application, ide::vbext_ConnectMode connectMode,
                    const std::shared_ptr<ide::AddIn>& addInInst, ide::Custom& custom) override {
    // No trap here, unlike the two events below: an error that AddinInstance_OnConnection lets out
    // goes on to the caller. The mode passes without a cast because vbext_ConnectMode converts
    // implicitly to int32_t; a scoped enum would need one.
    AddinInstance_OnConnection(application, connectMode, addInInst, custom);
  }
  void OnDisconnection(ide::vbext_DisconnectMode removeMode, ide::Custom& custom) override {
    // Passed on untrapped as at connection, so any reporting of a failed shut-down has to happen
    // inside the method called.
    AddinInstance_OnDisconnection(removeMode, custom);
  }
  // These two trap nothing of their own: a failing step ends the event, and nothing is reported.
  void OnAddInsUpdate(ide::Custom& custom) override {
    vb::TryCall([&] { AddinInstance_OnAddInsUpdate(custom); });
  }
  void OnStartupComplete(ide::Custom& custom) override {
    // The IDE announces the end of start-up once, so steps skipped by a failure are not tried
    // again by this event.
    vb::TryCall([&] { AddinInstance_OnStartupComplete(custom); });
  }

  // The command member of that name (case ignored); nullptr for a name that is none.
  CommandBarEventsMember* CommandMember(std::string_view name);

  // The controls start-up added, in the order of the command tree (nullptr where adding failed or,
  // outside testing mode, for the item that only testing mode adds).
  const std::vector<std::shared_ptr<ide::CommandBarControl>>& Controls() const noexcept { return controls_; }

  // The event members, in the order the class publishes them.
  CommandBarEventsMember mnuhQLOCodeLines;
  // A new command has several places to keep in step: a member here, a _Click method above, an
  // entry in command_tree::MenuTree whose member text is this member's name, and that name in
  // BindingOrder. The compiler does not check the two texts, so a misspelt one still compiles and
  // shows only at run time, when CommandMember answers nullptr for it.
  CommandBarEventsMember mnuhQLOAddProcedure;
  CommandBarEventsMember mnuhQLOAddClass;
  CommandBarEventsMember mnuhQLOInsertVariable;
  CommandBarEventsMember mnuhQLOExplicitArgument;
  CommandBarEventsMember mnuhQLOAddControl;
  CommandBarEventsMember mnuhQLOAddFragment;
  CommandBarEventsMember mnuhQLOImportFile;
  CommandBarEventsMember mnuhQLOExportFile;
  CommandBarEventsMember mnuhErrorGotoLabel;
  CommandBarEventsMember mnuhErrorResumeNext;
  CommandBarEventsMember mnuhErrorGoto0;
  CommandBarEventsMember mnuhErrorResume;
  CommandBarEventsMember mnuhErrorHandling;
  CommandBarEventsMember mnuhLineNumbersAdd;
  CommandBarEventsMember mnuhLineNumbersRemove;
  CommandBarEventsMember mnuhCommentLinesAdd;
  CommandBarEventsMember mnuhCommentLinesRemove;
  CommandBarEventsMember mnuhDebugPrint;
  CommandBarEventsMember mnuhExit;
  CommandBarEventsMember mnuhGoTo;
  CommandBarEventsMember mnuhIfThen;
  CommandBarEventsMember mnuhIfThenElse;
  CommandBarEventsMember mnuhIfThenElseIf;
  CommandBarEventsMember mnuhIfThenElseIfElse;
  CommandBarEventsMember mnuhAddProcedure;
  CommandBarEventsMember mnuhAddConstant;
  CommandBarEventsMember mnuhAddVariable;
  CommandBarEventsMember mnuhAddClass;
  CommandBarEventsMember mnuhAddProperty;
  CommandBarEventsMember mnuhCodeLines;
  CommandBarEventsMember mnuhSetting;
  CommandBarEventsMember mnuhHelpContents;
  CommandBarEventsMember mnuhAbout;
  CommandBarEventsMember mnuhWebSiteNewVersion;
  CommandBarEventsMember mnuhWebSiteSupport;
  CommandBarEventsMember mnuhWebSiteDownloads;
  CommandBarEventsMember mnuhWebSiteVBDir;
  CommandBarEventsMember mnuhFragmentAdd;
  CommandBarEventsMember mnuhControlAdd;
  CommandBarEventsMember mnuhSelectCaseElse;
  CommandBarEventsMember mnuhInsertVariable;
  CommandBarEventsMember mnuhSelectCase;
  CommandBarEventsMember mnuhSelectCaseUcase;
  CommandBarEventsMember mnuhSelectFromCustomEnum;
  CommandBarEventsMember mnuhDoLoopWhile;
  CommandBarEventsMember mnuhDoLoopUntil;
  CommandBarEventsMember mnuhForEachNext;
  CommandBarEventsMember mnuhForNext;
  CommandBarEventsMember mnuhWhile;
  CommandBarEventsMember mnuhDirectAccess;
  // Not a command: this member has its own type, so CommandMember, which returns command members,
  // gives nullptr for its name. It takes the IDE's project events to the PrjHandler_ methods. It
  // and the sinks CmpHandler and CtlHandler stand between commands because the members keep the
  // published order, so they should not be moved together.
  VBProjectsEventsMember PrjHandler;
  CommandBarEventsMember mnuhVerifyShortcuts;
  VBComponentsEventsMember CmpHandler;
  CommandBarEventsMember mnuhTabOrder;
  VBControlsEventsMember CtlHandler;
  CommandBarEventsMember mnuhDimString;
  CommandBarEventsMember mnuhDimByte;
  CommandBarEventsMember mnuhDimBoolean;
  CommandBarEventsMember mnuhDimInteger;
  CommandBarEventsMember mnuhDimLong;
  CommandBarEventsMember mnuhDimSingle;
  CommandBarEventsMember mnuhDimDouble;
  CommandBarEventsMember mnuhDimCurrency;
  CommandBarEventsMember mnuhDimDate;
  CommandBarEventsMember mnuhDimVariant;
  CommandBarEventsMember mnuhDimObject;
  CommandBarEventsMember mnuhTipOfTheDayCodelineBuilder;
  CommandBarEventsMember mnuhTipOfTheDayFragmentBuilder;
  CommandBarEventsMember mnuhDimCollection;
  CommandBarEventsMember mnuhDimAdd;
  CommandBarEventsMember mnuhType;
  CommandBarEventsMember mnuhCodeExplorer;
  CommandBarEventsMember mnuhTypeItem;
  CommandBarEventsMember mnuhTipOfTheDayQuilloStartup;
  CommandBarEventsMember mnuhQLOCodeExplorer;
  CommandBarEventsMember mnuhTipOfTheDayVarBuilder;
  CommandBarEventsMember mnuhTipOfTheDayProcBuilder;
  CommandBarEventsMember mnuhShortcutsAndSearch;
  CommandBarEventsMember mnuhConstString;
  CommandBarEventsMember mnuhConstByte;
  CommandBarEventsMember mnuhConstBoolean;
  CommandBarEventsMember mnuhConstInteger;
  CommandBarEventsMember mnuhConstLong;
  CommandBarEventsMember mnuhConstSingle;
  CommandBarEventsMember mnuhConstDouble;
  CommandBarEventsMember mnuhConstCurrency;
  CommandBarEventsMember mnuhConstDate;
  CommandBarEventsMember mnuhConstAdd;
  CommandBarEventsMember mnuhEnum;
  CommandBarEventsMember mnuhEnumItem;
  CommandBarEventsMember mnuhFilename;
  CommandBarEventsMember mnuhFolder;
  CommandBarEventsMember mnuhPropString;
  CommandBarEventsMember mnuhPropByte;
  CommandBarEventsMember mnuhPropBoolean;
  CommandBarEventsMember mnuhPropInteger;
  CommandBarEventsMember mnuhPropLong;
  CommandBarEventsMember mnuhPropSingle;
  CommandBarEventsMember mnuhPropDouble;
  CommandBarEventsMember mnuhPropCurrency;
  CommandBarEventsMember mnuhPropDate;
  CommandBarEventsMember mnuhPropVariant;
  CommandBarEventsMember mnuhPropObject;
  CommandBarEventsMember mnuhPropCollection;
  CommandBarEventsMember mnuhPropAdd;
  CommandBarEventsMember mnuhWith;

 private:
  // The tool windows show, after start-up or an update of the add-ins, as their settings say.
  void ToolWindowsShowAndTip();
  // Works from command_tree::MenuTree, where depth decides the parent: after a popup at depth 0,
  // entries of depth 1, 1 and 0 put two controls into that popup and the third back on the bar. An
  // entry whose control could not be added still takes its place in controls_ as nullptr. frmTimer
  // recognises controls by their exact captions, so a caption changed in the string table must be
  // changed there too.
  void AddControls(vb::Handler& handler);
  // Has to follow AddControls, since a member is bound to a control that must already exist. It
  // goes by BindingOrder and not by display order, and the difference can be seen, because
  // failures are reported in that order. A testing-only entry stays unbound outside testing mode.
  void BindCommands(vb::Handler& handler);

  // Starts at 0 so that reading it before a mode has been stored gives a defined value.
  int32_t mlngConnectMode = 0;
  // Holds one slot per entry of MenuTree, empty ones included; dropping a nullptr would shift
  // every later index away from its entry. Being declared last, the vector is destroyed first, so
  // its references to the controls are gone before the event members above are destroyed.
  std::vector<std::shared_ptr<ide::CommandBarControl>> controls_;
};

// The connected add-in object; set at connection, released at disconnection.
inline std::shared_ptr<Connect> ConnectInstance;
