#include "platform/ide/command_bars.h"

#include <gtest/gtest.h>

#include "platform/ide/bars_view.h"
#include "platform/vb/error.h"
#include "platform/win/clipboard.h"
#include "tests/support/support.h"

namespace ide {
namespace {

using tests::ErrorOf;

// A bar as an add-in builds it: a toolbar with a button, and a product menu with a sub-menu.
struct AddinBar {
  std::shared_ptr<CommandBars> bars = CommandBars::Create();
  std::shared_ptr<CommandBar> bar = bars->Add("Quillo", msoBarTop, false, true);
  std::shared_ptr<CommandBarControl> button, menu, ifMenu, then, dropdown;
  AddinBar() {
    bar->SetVisible(true);
    button = bar->Controls()->Add(msoControlButton);
    button->SetCaption("Add P&rocedure...");
    button->SetTag("Add P&rocedure...");
    button->SetFaceId(101);
    menu = bar->Controls()->Add(msoControlPopup);
    menu->SetCaption("&Quillo");
    menu->SetTag("&Quillo");
    menu->SetBeginGroup(true);
    ifMenu = menu->Controls()->Add(msoControlPopup);
    ifMenu->SetCaption("&If");
    ifMenu->SetTag("&Quillo &If");
    then = ifMenu->Controls()->Add(msoControlButton);
    then->SetCaption("&Then");
    then->SetTag("&Quillo &If &Then");
    dropdown = menu->Controls()->Add(msoControlDropdown);
    dropdown->SetCaption("&Add Error Handling");
    dropdown->AddItem("Simple");
    dropdown->AddItem("Full");
  }
};

TEST(CommandBars, FindControlByIdTypeAndTag) {
  AddinBar a;
  auto addForm = a.bars->FindControl({.id = 3038});
  ASSERT_NE(addForm, nullptr);
  EXPECT_TRUE(addForm->BuiltIn());
  EXPECT_EQ(addForm->Caption(), "Add &Form");
  EXPECT_EQ(a.bars->FindControl({.id = 2578})->Parent()->Name(), "Project");
  EXPECT_EQ(a.bars->FindControl({.tag = "&Quillo &If &Then"}), a.then);
  EXPECT_EQ(a.bars->FindControl({.type = msoControlPopup, .tag = "&Quillo &If"}), a.ifMenu);
  EXPECT_EQ(a.bars->FindControl({.type = msoControlButton, .tag = "&Quillo &If"}), nullptr);
  EXPECT_EQ(a.bars->FindControl({.id = 99999}), nullptr);
  // Visible only: a hidden control, or one on a hidden bar, is passed over.
  a.then->SetVisible(false);
  EXPECT_EQ(a.bars->FindControl({.tag = "&Quillo &If &Then", .visibleOnly = true}), nullptr);
  EXPECT_EQ(a.bars->FindControl({.tag = "&Quillo &If &Then"}), a.then);
  // The bar's own search goes into its menus only when asked to.
  EXPECT_EQ(a.bar->FindControl({.tag = "&Quillo &If &Then"}), nullptr);
  EXPECT_EQ(a.bar->FindControl({.tag = "&Quillo &If &Then"}, true), a.then);
}

TEST(CommandBars, ControlsByCaptionIgnoreAccessKeysAndCase) {
  auto bars = CommandBars::Create();
  auto file = bars->Item("File")->Controls();
  struct Case {
    const char* caption;
    const char* found;
  };
  for (const Case& c :
       {Case{"Print...", "&Print..."}, Case{"&print...", "&Print..."},
        Case{"Make Project &Group...", "Make Project &Group..."}, Case{"Remove Project", "&Remove Project"}})
    EXPECT_EQ(file->Item(c.caption)->Caption(), c.found) << c.caption;
  EXPECT_EQ(ErrorOf([&] { file->Item("Prin"); }), vb::errInvalidCall);
  EXPECT_EQ(ErrorOf([&] { file->Item(0); }), vb::errSubscript);
  EXPECT_EQ(ErrorOf([&] { file->Item(file->Count() + 1); }), vb::errSubscript);
  // The menu bar goes by either name; the menus are bars of their own, the same objects.
  EXPECT_EQ(bars->Item("MenuBar"), bars->Item("Menu Bar"));
  EXPECT_EQ(bars->Item("menu bar")->Controls()->Item("File")->CommandBar(), bars->Item("File"));
  EXPECT_EQ(bars->ActiveMenuBar(), bars->Item("Menu Bar"));
  EXPECT_EQ(ErrorOf([&] { bars->Item("No Such Bar"); }), vb::errInvalidCall);
}

TEST(CommandBars, AddNamesPlacesAndRefuses) {
  auto bars = CommandBars::Create();
  auto first = bars->Add();
  EXPECT_EQ(first->Name(), "Custom 1");
  EXPECT_EQ(first->Position(), msoBarFloating);
  EXPECT_FALSE(first->Visible());
  EXPECT_EQ(bars->Add()->Name(), "Custom 2");
  EXPECT_EQ(ErrorOf([&] { bars->Add("custom 1"); }), vb::errInvalidCall);
  EXPECT_EQ(ErrorOf([&] { bars->Add("Standard"); }), vb::errInvalidCall);
  EXPECT_EQ(ErrorOf([&] { bars->Add("X", 7); }), vb::errInvalidCall);
  EXPECT_EQ(bars->Item(bars->Count()), bars->Item("Custom 2"));

  for (int32_t position : {0, 1, 2, 3, 4}) {
    first->SetPosition(position);
    EXPECT_EQ(first->Position(), position);
  }
  EXPECT_EQ(ErrorOf([&] { first->SetPosition(msoBarPopup); }), vb::errInvalidCall);
  EXPECT_EQ(ErrorOf([&] { first->ShowPopup(); }), vb::errInvalidCall);

  auto popup = bars->Add("CodeExplorerPopUp", msoBarPopup, false, true);
  EXPECT_EQ(popup->Type(), msoBarTypePopup);
  popup->ShowPopup(10, 20);
  EXPECT_EQ(bars->ShownPopup(), popup);

  auto menuBar = bars->Add("My Menu", msoBarTop, true);
  EXPECT_EQ(bars->ActiveMenuBar(), menuBar);
  menuBar->Delete();
  EXPECT_EQ(bars->ActiveMenuBar(), bars->Item("Menu Bar"));
  // The IDE's own bars stay.
  EXPECT_EQ(ErrorOf([&] { bars->Item("Standard")->Delete(); }), vb::errInvalidCall);
}

TEST(CommandBars, DeletedAndTemporaryBarsTakeTheirControlsAlong) {
  AddinBar a;
  auto keep = a.bars->Add("Keep", msoBarTop);
  auto kept = keep->Controls()->Add(msoControlButton);
  kept->SetTag("kept");
  auto tools = a.bars->Item("Tools")->Controls();
  int32_t toolsCount = tools->Count();
  auto visiting = tools->Add(msoControlButton, 1, "", 1, true);
  visiting->SetTag("visiting");
  EXPECT_EQ(visiting->Index(), 1);
  EXPECT_EQ(tools->Count(), toolsCount + 1);

  a.bars->DropTemporary();
  EXPECT_EQ(a.bars->Find("Quillo"), nullptr);
  EXPECT_TRUE(a.bar->Deleted());
  EXPECT_TRUE(a.then->Deleted());
  EXPECT_EQ(a.bars->FindControl({.tag = "&Quillo &If &Then"}), nullptr);
  EXPECT_EQ(a.bars->FindControl({.tag = "visiting"}), nullptr);
  EXPECT_EQ(tools->Count(), toolsCount);
  EXPECT_EQ(a.bars->FindControl({.tag = "kept"}), kept);

  keep->Delete();
  EXPECT_EQ(a.bars->FindControl({.tag = "kept"}), nullptr);
  EXPECT_EQ(kept->Index(), 0);
  EXPECT_EQ(ErrorOf([&] { keep->Controls()->Add(); }), vb::errInvalidCall);
}

TEST(CommandBars, ControlsAddTypesPositionsAndBuiltInCopies) {
  AddinBar a;
  auto controls = a.bar->Controls();
  auto front = controls->Add(msoControlButton, 1, "p", 1);
  EXPECT_EQ(controls->Item(1), front);
  EXPECT_EQ(front->Parameter(), "p");
  EXPECT_EQ(front->Id(), 1);
  for (int32_t bad : {0, 5, 11, 15})
    EXPECT_EQ(ErrorOf([&] { controls->Add(bad); }), vb::errInvalidCall) << bad;
  EXPECT_EQ(ErrorOf([&] { controls->Add(msoControlButton, 1, "", controls->Count() + 2); }),
            vb::errInvalidCall);
  // A built-in id copies the IDE's control, command and all.
  auto copy = controls->Add(msoControlButton, 3039);
  EXPECT_TRUE(copy->BuiltIn());
  EXPECT_EQ(copy->Caption(), "Add &Module");
  EXPECT_EQ(ErrorOf([&] { controls->Add(msoControlButton, 424242); }), vb::errInvalidCall);
}

TEST(CommandBars, MembersAControlTypeLacksRaise438) {
  AddinBar a;
  for (auto& probe : std::vector<std::function<void()>>{
           [&] { a.button->Picture(); }, [&] { a.button->SetMask({}); },
           [&] { a.menu->SetStyle(msoButtonIcon); }, [&] { a.menu->FaceId(); }, [&] { a.button->Controls(); },
           [&] { a.button->AddItem("x"); }, [&] { a.dropdown->PasteFace(); }})
    EXPECT_EQ(ErrorOf(probe), vb::errNoSuchMember);
  EXPECT_EQ(ErrorOf([&] { a.button->SetStyle(7); }), vb::errInvalidCall);
}

TEST(CommandBars, FacesTravelThroughTheClipboard) {
  win::clipboard::Reset();
  AddinBar a;
  auto item = a.menu->Controls()->Add(msoControlButton);
  EXPECT_EQ(ErrorOf([&] { item->PasteFace(); }), vb::errInvalidCall);  // nothing to paste
  EXPECT_EQ(ErrorOf([&] { item->CopyFace(); }), vb::errInvalidCall);   // no face to copy
  a.bars->FindControl({.id = 3038})->CopyFace();
  item->PasteFace();
  EXPECT_EQ(item->Face(), a.bars->FindControl({.id = 3038})->Face());
  win::Picture bitmap{win::vbPicTypeBitmap, 16, 16, "BM101"};
  win::clipboard::Clear();
  win::clipboard::SetData(bitmap);
  a.button->PasteFace();
  EXPECT_EQ(a.button->Face(), bitmap);
  EXPECT_EQ(a.button->FaceId(), 0);
  win::clipboard::Reset();
}

TEST(CommandBars, DropdownListSelection) {
  AddinBar a;
  auto& d = *a.dropdown;
  EXPECT_EQ(d.ListCount(), 2);
  EXPECT_EQ(d.ListIndex(), 0);
  EXPECT_EQ(d.Text(), "");
  d.AddItem("First", 1);
  d.SetListIndex(3);
  EXPECT_EQ(d.Text(), "Full");
  d.RemoveItem(1);
  EXPECT_EQ(d.ListIndex(), 2);  // the selection stays on its entry
  d.SetText("simple");
  EXPECT_EQ(d.ListIndex(), 1);
  EXPECT_EQ(d.Text(), "Simple");
  EXPECT_EQ(ErrorOf([&] { d.SetText("Other"); }), vb::errInvalidCall);
  EXPECT_EQ(ErrorOf([&] { d.SetListIndex(3); }), vb::errInvalidCall);
  d.Clear();
  EXPECT_EQ(d.ListCount(), 0);
  EXPECT_EQ(d.Text(), "");
}

TEST(CommandBarEvents, ClickReachesEverySinkInOrderWithTheFlagsPassedAlong) {
  AddinBar a;
  std::vector<std::string> log;
  auto source = a.then->Events();
  EXPECT_EQ(a.then->Events(), source);  // one source per control
  auto first = source->Click.Sink([&](std::shared_ptr<CommandBarControl> c, bool& handled, bool& cancel) {
    log.push_back("first " + c->Caption() + (handled ? " handled" : ""));
    handled = true;
  });
  auto second = source->Click.Sink([&](std::shared_ptr<CommandBarControl> c, bool& handled, bool& cancel) {
    log.push_back("second " + c->Caption() + (handled ? " handled" : ""));
  });
  a.then->Execute();
  EXPECT_EQ(log, (std::vector<std::string>{"first &Then", "second &Then handled"}));
  first.Disconnect();
  log.clear();
  a.then->Execute();
  EXPECT_EQ(log, (std::vector<std::string>{"second &Then"}));
}

TEST(CommandBarEvents, BuiltInCommandsRunUnlessASinkCancels) {
  auto bars = CommandBars::Create();
  auto print = bars->Item("File")->Controls()->Item("Print...");
  int32_t runs = 0;
  auto addForm = bars->FindControl({.id = 3038});
  addForm->SetAction([&] { ++runs; });
  addForm->Execute();
  EXPECT_EQ(runs, 1);
  print->Execute();
  EXPECT_EQ(bars->Executed(), (std::vector<std::string>{"&Print... (3007)"}));
  bool cancel = true;
  auto sink = print->Events()->Click.Sink([&](auto, bool&, bool& cancelDefault) { cancelDefault = cancel; });
  print->Execute();
  EXPECT_EQ(bars->Executed().size(), 1u);
}

TEST(BarsView, DescribesTheAddinsBars) {
  AddinBar a;
  a.then->SetEnabled(false);
  a.dropdown->SetListIndex(2);
  a.dropdown->SetWidth(377);
  a.dropdown->SetDropDownWidth(240);
  EXPECT_EQ(ErrorOf([&] { a.then->SetWidth(10); }), vb::errNoSuchMember);
  EXPECT_EQ(ErrorOf([&] { a.dropdown->SetDropDownWidth(-2); }), vb::errInvalidCall);
  EXPECT_EQ(Describe(*a.bars),
            "[toolbar] \"Quillo\" position=1 row=0 left=0 top=0 visible enabled temporary\n"
            "  [button] \"Add P&rocedure...\" tag=\"Add P&rocedure...\" face visible enabled\n"
            "  [popup] \"&Quillo\" tag=\"&Quillo\" group visible enabled\n"
            "    [popup] \"&If\" tag=\"&Quillo &If\" visible enabled\n"
            "      [button] \"&Then\" tag=\"&Quillo &If &Then\" visible disabled\n"
            "    [dropdown] \"&Add Error Handling\" list=[\"Simple\",\"Full\"] text=\"Full\" width=377 "
            "dropdownwidth=240 visible enabled\n");
  EXPECT_NE(Describe(*a.bars, true).find("[menubar] \"Menu Bar\""), std::string::npos);
}

TEST(BarsView, ClickFollowsThePathOfCaptions) {
  AddinBar a;
  std::vector<std::string> log;
  auto s1 = a.then->Events()->Click.Sink([&](auto c, bool&, bool&) { log.push_back(c->Caption()); });
  auto s2 = a.dropdown->Events()->Click.Sink([&](auto c, bool&, bool&) { log.push_back(c->Text()); });
  auto s3 = a.button->Events()->Click.Sink([&](auto c, bool&, bool&) { log.push_back(c->Caption()); });
  Click(*a.bars, {"quillo", "if", "THEN"});
  Click(*a.bars, {"&Quillo", "&Add Error Handling", "full"});
  Click(*a.bars, {"Quillo", "Add Procedure..."});  // the bar named first
  Click(*a.bars, {"File", "&Print..."});
  EXPECT_EQ(log, (std::vector<std::string>{"&Then", "Full", "Add P&rocedure..."}));
  EXPECT_EQ(a.bars->Executed(), (std::vector<std::string>{"&Print... (3007)"}));

  struct Refused {
    std::vector<std::string> path;
    std::function<void(AddinBar&)> arrange;
  };
  for (const Refused& r : std::vector<Refused>{
           {{"&Quillo", "&If", "&Else"}, [](AddinBar&) {}},
           {{"&Quillo", "&If"}, [](AddinBar&) {}},
           {{"&Quillo", "&Add Error Handling", "Missing"}, [](AddinBar&) {}},
           {{"&Quillo", "&If", "&Then"}, [](AddinBar& b) { b.then->SetEnabled(false); }},
           {{"&Quillo", "&If", "&Then"}, [](AddinBar& b) { b.ifMenu->SetVisible(false); }},
           {{"&Quillo", "&If", "&Then"}, [](AddinBar& b) { b.bar->SetEnabled(false); }},
           {{"&Quillo", "&If", "&Then"}, [](AddinBar& b) { b.bar->SetVisible(false); }},
           {{"Code Window", "&Copy"}, [](AddinBar&) {}},
       }) {
    AddinBar b;
    r.arrange(b);
    auto [ok, error] = vb::TryCall([&] { Click(*b.bars, r.path); });
    EXPECT_FALSE(ok) << r.path.back();
    EXPECT_EQ(error.Number(), vb::errInvalidCall);
    EXPECT_FALSE(error.Description().empty());
  }
}

TEST(BarsView, ATypedPathMatchesCaptionsAsAPersonReadsThemAndSaysWhatItCouldMean) {
  AddinBar a;
  auto explorer = a.bar->Controls()->Add(msoControlButton);
  explorer->SetCaption("View Code &Explorer\x85");
  auto help = a.bar->Controls()->Add(msoControlPopup);
  help->SetCaption("Hel&p");
  auto contents = help->Controls()->Add(msoControlButton);
  contents->SetCaption("&Contents...");
  std::vector<std::string> log;
  auto s1 = explorer->Events()->Click.Sink([&](auto c, bool&, bool&) { log.push_back(c->Caption()); });
  auto s2 = contents->Events()->Click.Sink([&](auto, bool&, bool&) { log.push_back("Quillo's contents"); });

  Click(*a.bars, {"Quillo", "View Code Explorer..."});  // three dots for the one-character ellipsis
  Click(*a.bars, {"Quillo", "Hel&p", "&Contents..."});  // the bar named as it is spelled
  Click(*a.bars, {"Help", "&Contents..."});
  EXPECT_EQ(log, (std::vector<std::string>{"View Code &Explorer\x85", "Quillo's contents"}));
  EXPECT_EQ(a.bars->Executed(), (std::vector<std::string>{"&Contents... (3081)"}));

  struct Refused {
    std::vector<std::string> path;
    std::string says;
  } cases[] = {
      {{"Quillo", "View Code Explorr"}, "(the nearest captions there: \"View Code &Explorer\x85\", "},
      {{"&Quillo", "&If", "&Than"},
       "No command-bar control at \"&Quillo\" > \"&If\" > \"&Than\" "
       "(the nearest captions there: \"&Then\")"},
      // "Hel&p" names no bar: both Help menus hold Contents.
      {{"Hel&p", "&Contents..."},
       "Several bars hold \"Hel&p\" > \"&Contents...\" (\"Menu Bar\", \"Quillo\")"},
  };
  for (const Refused& r : cases) {
    auto [ok, error] = vb::TryCall([&] { Click(*a.bars, r.path); });
    EXPECT_FALSE(ok) << r.path.back();
    EXPECT_NE(error.Description().find(r.says), std::string::npos) << error.Description();
  }
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(a.bars->Executed().size(), 1u);
}

TEST(BarsView, OfSeveralControlsAtAPathTheOneAPersonCanClickIsTaken) {
  // The IDE's Tools menu, not open, holds "Add &Procedure..." too.
  AddinBar a;
  int32_t clicks = 0;
  auto sink = a.button->Events()->Click.Sink([&](auto, bool&, bool&) { ++clicks; });
  Click(*a.bars, {"Add Procedure..."});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(a.bars->Executed().empty());

  auto other = a.bars->Add("Other", msoBarTop, false, true);
  other->SetVisible(true);
  other->Controls()->Add(msoControlButton)->SetCaption("Add Pro&cedure...");
  auto [ok, error] = vb::TryCall([&] { Click(*a.bars, {"Add Procedure..."}); });
  EXPECT_FALSE(ok);
  EXPECT_NE(error.Description().find("(\"Quillo\", \"Other\")"), std::string::npos) << error.Description();
  Click(*a.bars, {"Quillo", "Add Procedure..."});
  EXPECT_EQ(clicks, 2);
}

TEST(BarsView, ContextMenusTakeAClickOnlyWhileShown) {
  AddinBar a;
  auto popup = a.bars->Add("CodeExplorerPopUp", msoBarPopup, false, true);
  auto hide = popup->Controls()->Add(msoControlButton);
  hide->SetCaption("&Hide");
  int32_t clicks = 0;
  auto sink = hide->Events()->Click.Sink([&](auto, bool&, bool&) { ++clicks; });
  EXPECT_EQ(ErrorOf([&] { Click(*a.bars, {"CodeExplorerPopUp", "Hide"}); }), vb::errInvalidCall);
  popup->ShowPopup();
  Click(*a.bars, {"CodeExplorerPopUp", "Hide"});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(a.bars->ShownPopup(), nullptr);
}

}  // namespace
}  // namespace ide
