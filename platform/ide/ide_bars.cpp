// The IDE's own command bars. Add-ins find its controls by id (the Add Form ... Add User Document
// commands 3038 to 3044 and the project properties 2578) and by caption path ("File" > "Print...",
// the Project window's "&Save ..."); the other ids are this emulation's own.
#include "platform/ide/command_bars.h"

namespace ide {

namespace {

struct Entry {
  const char* caption;
  int32_t id = 0;  // 0: a popup
  bool group = false;
  std::vector<Entry> items = {};
  const char* barName = nullptr;  // a menu that is also a bar of VBE.CommandBars
};

void AddEntries(CommandBars& bars, CommandBarControls& controls, const std::vector<Entry>& entries,
                bool onMenu) {
  for (const Entry& e : entries) {
    auto control = std::make_shared<CommandBarControl>(e.id == 0 ? msoControlPopup : msoControlButton, e.id,
                                                       true, false);
    control->SetCaption(e.caption);
    control->SetBeginGroup(e.group);
    if (e.id != 0) {
      control->SetFaceId(e.id);
      control->SetStyle(onMenu ? msoButtonIconAndCaption : msoButtonIcon);
    }
    controls.Attach(control);
    if (e.id == 0) {
      AddEntries(bars, *control->Controls(), e.items, true);
      if (e.barName != nullptr) {
        auto menu = control->CommandBar();
        bars.Attach(menu);
        menu->SetName(e.barName);
      }
    }
  }
}

void AddBar(CommandBars& bars, const char* name, MsoBarPosition position, MsoBarType type, bool visible,
            const std::vector<Entry>& entries) {
  auto bar = CommandBar::Create({}, name, position, type, true, false);
  bars.Attach(bar);
  if (visible) bar->SetVisible(true);
  AddEntries(bars, *bar->Controls(), entries, type != msoBarTypeNormal);
}

}  // namespace

void AddIdeBars(CommandBars& bars) {
  const std::vector<Entry> addComponents = {
      {"&Form", 3038},         {"MD&I Form", 3040},      {"&Module", 3039},        {"&Class Module", 3043},
      {"&User Control", 3041}, {"P&roperty Page", 3042}, {"User &Document", 3044},
  };
  AddBar(bars, "Menu Bar", msoBarMenuBar, msoBarTypeMenuBar, true,
         {
             {"&File",
              0,
              false,
              {{"&New Project", 3001},
               {"&Open Project...", 3002},
               {"A&dd Project...", 3003},
               {"&Remove Project", 3004},
               {"Sa&ve Project", 3005, true},
               {"Save Project &As...", 3006},
               {"&Print...", 3007, true},
               {"Make Project &Group...", 3008, true},
               {"E&xit", 3009, true}},
              "File"},
             {"&Edit",
              0,
              false,
              {{"&Undo", 3011},
               {"Cu&t", 3012, true},
               {"&Copy", 3013},
               {"&Paste", 3014},
               {"&Find...", 3015, true},
               {"&Replace...", 3016}},
              "Edit"},
             {"&View",
              0,
              false,
              {{"&Code", 3021},
               {"&Object", 3022},
               {"&Immediate Window", 3023, true},
               {"Project E&xplorer", 3024, true},
               {"Properties &Window", 3025},
               {"Toolbo&x", 3026}},
              "View"},
             {"&Project",
              0,
              false,
              {{"Add &Form", 3038},
               {"Add MD&I Form", 3040},
               {"Add &Module", 3039},
               {"Add &Class Module", 3043},
               {"Add &User Control", 3041},
               {"Add Property Pa&ge", 3042},
               {"Add User &Document", 3044},
               {"&References...", 3045, true},
               {"Co&mponents...", 3046},
               {"Project Propert&ies...", 2578, true}},
              "Project"},
             {"&Run", 0, false, {{"&Start", 3051}, {"Brea&k", 3052}, {"&End", 3053}}, "Run"},
             {"&Tools", 0, false, {{"Add &Procedure...", 3061}, {"&Options...", 3062, true}}, "Tools"},
             {"&Add-Ins", 0, false, {{"&Add-In Manager...", 3071}}, "Add-Ins"},
             {"&Help", 0, false, {{"&Contents...", 3081}, {"&About Visual Basic...", 3082, true}}, "Help"},
         });
  AddBar(bars, "Standard", msoBarTop, msoBarTypeNormal, true,
         {{"Add &Form", 3038},
          {"Add &Module", 3039},
          {"&Open Project...", 3002, true},
          {"Sa&ve Project", 3005},
          {"&Start", 3051, true},
          {"&End", 3053},
          {"Project E&xplorer", 3024, true},
          {"Properties &Window", 3025}});
  AddBar(bars, "Code Window", msoBarPopup, msoBarTypePopup, false,
         {{"Cu&t", 3012}, {"&Copy", 3013}, {"&Paste", 3014}, {"&Object", 3022, true}});
  AddBar(bars, "Project Window", msoBarPopup, msoBarTypePopup, false,
         {{"View &Code", 3021},
          {"View &Object", 3022},
          {"Propert&ies...", 3025, true},
          {"&Add", 0, true, addComponents},
          {"&Save", 3091, true},
          {"Save &As...", 3092},
          {"&Print...", 3007, true},
          {"&Hide", 3093, true},
          {"&Remove", 3094, true}});
  AddBar(bars, "Project Window Project", msoBarPopup, msoBarTypePopup, false,
         {{"Sa&ve Project", 3005},
          {"Save Project &As...", 3006},
          {"Project Propert&ies...", 2578, true},
          {"&Remove Project", 3004, true}});
  AddBar(bars, "Project Window Form Folder", msoBarPopup, msoBarTypePopup, false,
         {{"View &Code", 3021}, {"View &Object", 3022}, {"&Remove", 3094, true}});
}

}  // namespace ide
