// Tests platform/ide/vbe.cpp, project.cpp, components.cpp, references.cpp, fixture.cpp.
#include <gtest/gtest.h>

#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "tests/support/support.h"

namespace ide {
namespace {

using tests::ErrorOf;

// Built from text alone, the fixture must come out as a project that was never saved: no file
// name, and not dirty although three components were just put in it.
TEST(Model, FixtureBuildsProjectSelectionAndActivePane) {
  auto vbe = MakeVBE({{vbext_ct_StdModule, "basMain", "Option Explicit\r\nSub Go()\r\nEnd Sub\r\n"},
                      {vbext_ct_ClassModule, "clsThing", "Option Explicit"},
                      {vbext_ct_VBForm, "frmMain", ""}},
                     {.component = "basMain", .startLine = 2, .startColumn = 5, .endLine = 2, .endColumn = 7},
                     {.projectName = "Demo", .brokenReferences = {"Gone"}});
  auto project = vbe->ActiveVBProject();
  ASSERT_TRUE(project);
  EXPECT_EQ(project->Name(), "Demo");
  EXPECT_EQ(project->FileName(), "");
  EXPECT_FALSE(project->IsDirty());
  EXPECT_EQ(vbe->VBProjects()->Count(), 1);
  EXPECT_EQ(vbe->VBProjects()->Item("demo"), project);
  auto components = project->VBComponents();
  ASSERT_EQ(components->Count(), 3);
  EXPECT_EQ(components->Item(3)->Type(), vbext_ct_VBForm);
  EXPECT_EQ(components->Item("BASMAIN")->CodeModule()->CountOfLines(), 3);  // the final break is dropped
  EXPECT_EQ(vbe->SelectedVBComponent()->Name(), "basMain");
  auto pane = vbe->ActiveCodePane();
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->CodeModule()->Name(), "basMain");
  int32_t sl, sc, el, ec;
  pane->GetSelection(sl, sc, el, ec);
  // The order is start line, start column, end line, end column, counted from 1. In "Sub Go()",
  // column 5 is the G and column 7 the parenthesis after the o, so the selection covers the name.
  EXPECT_EQ((std::vector<int32_t>{sl, sc, el, ec}), (std::vector<int32_t>{2, 5, 2, 7}));
  EXPECT_EQ(vbe->CodePanes()->Count(), 1);

  // References: VBA, VBRUN and VB built in, then stdole and the broken one.
  auto refs = project->References();
  // Asserted rather than expected, since the loop below reads items 1 to 5. Items count from 1 and
  // the array from 0, hence names[i - 1].
  ASSERT_EQ(refs->Count(), 5);
  const char* names[] = {"VBA", "VBRUN", "VB", "stdole", "Gone"};
  for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(refs->Item(i)->Name(), names[i - 1]);
  EXPECT_TRUE(refs->Item(1)->BuiltIn());
  EXPECT_FALSE(refs->Item(4)->BuiltIn());
  EXPECT_FALSE(refs->Item(4)->IsBroken());
  EXPECT_TRUE(refs->Item("Gone")->IsBroken());
  // Item 2 is VBRUN, a built-in reference, which refuses to be removed. The count of 4 after
  // "Gone" is removed shows that this refused call took nothing out.
  EXPECT_EQ(ErrorOf([&] { refs->Remove(refs->Item(2)); }), vb::errInvalidCall);
  refs->Remove(refs->Item("Gone"));
  EXPECT_EQ(refs->Count(), 4);
  EXPECT_EQ(ErrorOf([&] { components->Item("nothing"); }), vb::errSubscript);
  // With three components, 4 is the first index past the end. It gives the same error as a name
  // that is not there.
  EXPECT_EQ(ErrorOf([&] { components->Item(4); }), vb::errSubscript);
}

TEST(Model, AddGivesDefaultNamesAndRenameRewritesTheName) {
  // Module2 is taken from the start, so the two standard modules added below must be named around
  // it: Module1 first, then Module3 rather than a second Module2.
  auto vbe = MakeVBE({{vbext_ct_StdModule, "Module2", ""}});
  auto project = vbe->ActiveVBProject();
  auto components = project->VBComponents();
  std::vector<std::string> events;
  auto source = vbe->Events()->VBComponentsEvents(nullptr);
  source->ItemAdded.Connect([&](const ComponentRef& c) { events.push_back("added " + c->Name()); });
  // The event comes after the change: the component already answers with its new name, and the old
  // one is passed beside it.
  source->ItemRenamed.Connect([&](const ComponentRef& c, const std::string& old) {
    events.push_back("renamed " + old + " " + c->Name());
  });
  source->ItemRemoved.Connect([&](const ComponentRef& c) { events.push_back("removed " + c->Name()); });

  // The order of the cases matters further down: after Module2 come Module1, Module3, Class1 and
  // Form1, which makes the form the fifth component.
  struct Case {
    vbext_ComponentType type;
    const char* name;
  } cases[] = {{vbext_ct_StdModule, "Module1"},     {vbext_ct_StdModule, "Module3"},
               {vbext_ct_ClassModule, "Class1"},    {vbext_ct_VBForm, "Form1"},
               {vbext_ct_VBMDIForm, "MDIForm1"},    {vbext_ct_UserControl, "UserControl1"},
               {vbext_ct_PropPage, "PropertyPage1"}};
  for (const auto& c : cases) {
    auto component = components->Add(c.type);
    EXPECT_EQ(component->Name(), c.name);
    EXPECT_EQ(component->Type(), c.type);
    EXPECT_EQ(component->FileNames(1), "");
    EXPECT_TRUE(component->IsDirty());
    EXPECT_EQ(component->CodeModule()->CountOfLines(), 0);
  }
  EXPECT_EQ(ErrorOf([&] { components->Add(vbext_ct_VBMDIForm); }), vb::errInvalidCall);  // one MDI form
  EXPECT_EQ(ErrorOf([&] { components->Add(vbext_ct_DocObject); }), vb::errInvalidCall);  // not in an EXE
  EXPECT_TRUE(project->IsDirty());

  auto form = components->Item("Form1");
  form->SetName("frmMain");
  // One rename has to reach every place the name shows: the lookup in the collection, which
  // ignores case, the Name property, and in the file text both the designer's Begin line and the
  // VB_Name attribute.
  EXPECT_EQ(components->Item("frmmain"), form);
  EXPECT_EQ(components->Item(5), form);  // keeps its place
  EXPECT_EQ(form->Designer()->Parent(), form);
  EXPECT_EQ(form->Properties()->Item("Name")->Value(), vb::Variant("frmMain"));
  EXPECT_NE(form->FileText().find("Begin VB.Form frmMain \r\n"), std::string::npos);
  EXPECT_NE(form->FileText().find("Attribute VB_Name = \"frmMain\"\r\n"), std::string::npos);
  // A name another component has and a name that starts with a digit are refused with the same
  // error.
  EXPECT_EQ(ErrorOf([&] { form->SetName("Module1"); }), vb::errInvalidCall);
  EXPECT_EQ(ErrorOf([&] { form->SetName("2nd"); }), vb::errInvalidCall);

  components->Remove(components->Item("Class1"));
  // One component from the fixture and seven added, less the one removed, leaves seven.
  EXPECT_EQ(components->Count(), 7);
  EXPECT_EQ(events.front(), "added Module1");
  // The rename stands directly before the removal, so the two refused renames between them raised
  // no event.
  EXPECT_EQ(events[events.size() - 2], "renamed Form1 frmMain");
  EXPECT_EQ(events.back(), "removed Class1");

  // A standard or class module has Name alone, with the rules of renaming the component.
  auto module = components->Item("Module3");
  // The property object is kept and used for each rename below, so it must go on working after the
  // component's name has changed under it.
  auto name = module->Properties()->Item("name");
  EXPECT_EQ(name->Value(), vb::Variant("Module3"));
  name->SetValue(vb::Variant("modOrder"));
  EXPECT_EQ(components->Item("MODORDER"), module);
  EXPECT_EQ(ErrorOf([&] { name->SetValue(vb::Variant("Module1")); }), vb::errInvalidCall);
  EXPECT_EQ(ErrorOf([&] { name->SetValue(vb::Variant("two words")); }), vb::errInvalidCall);
  // The refused values left the last good name in place.
  EXPECT_EQ(module->Name(), "modOrder");
  EXPECT_EQ(module->Properties()->Names(), std::vector<std::string>{"Name"});
  // An unknown property is an invalid call, whereas an unknown component above is a subscript
  // error.
  EXPECT_EQ(ErrorOf([&] { module->Properties()->Item("Instancing"); }), vb::errInvalidCall);
}

TEST(Model, ActivateSelectsAndRaisesEvents) {
  auto vbe = MakeVBE({{vbext_ct_StdModule, "basA", "x"}, {vbext_ct_VBForm, "frmB", ""}});
  std::vector<std::string> events;
  auto project = vbe->ActiveVBProject();
  auto source = vbe->Events()->VBComponentsEvents(project);
  source->ItemSelected.Connect([&](const ComponentRef& c) { events.push_back("selected " + c->Name()); });
  source->ItemActivated.Connect([&](const ComponentRef& c) { events.push_back("activated " + c->Name()); });
  auto components = project->VBComponents();
  // Activating a module brings up its code pane; activating the form shows its designer window
  // instead. For both, the selected event comes before the activated one.
  components->Item("basA")->Activate();
  EXPECT_EQ(vbe->ActiveCodePane()->CodeModule()->Name(), "basA");
  components->Item("frmB")->Activate();
  EXPECT_TRUE(components->Item("frmB")->DesignerWindow()->Visible());
  EXPECT_EQ(vbe->SelectedVBComponent()->Name(), "frmB");
  EXPECT_EQ(events,
            (std::vector<std::string>{"selected basA", "activated basA", "selected frmB", "activated frmB"}));
}

TEST(Model, ProjectsEvents) {
  // Starts with no project, so that the handlers are connected before the first one is added and
  // its events are heard too.
  auto vbe = VBE::Create();
  std::vector<std::string> events;
  auto source = vbe->Events()->VBProjectsEvents();
  source->ItemAdded.Connect([&](const ProjectRef& p) { events.push_back("added " + p->Name()); });
  source->ItemActivated.Connect([&](const ProjectRef& p) { events.push_back("activated " + p->Name()); });
  source->ItemRenamed.Connect([&](const ProjectRef& p, const std::string& old) {
    events.push_back("renamed " + old + " " + p->Name());
  });
  source->ItemRemoved.Connect([&](const ProjectRef& p) { events.push_back("removed " + p->Name()); });
  auto first = vbe->VBProjects()->Add(vbext_pt_StandardExe);
  auto second = vbe->VBProjects()->Add(vbext_pt_ActiveXDll);
  second->SetName("Lib");
  vbe->VBProjects()->Remove(first);
  EXPECT_EQ(vbe->ActiveVBProject(), second);
  // Only the first project is activated when added. Project2 waits until the active project is
  // removed, and the removal is told before the activation that follows from it.
  EXPECT_EQ(events, (std::vector<std::string>{"added Project1", "activated Project1", "added Project2",
                                              "renamed Project2 Lib", "removed Project1", "activated Lib"}));
}

}  // namespace
}  // namespace ide

namespace ide {
namespace {

TEST(Model, AResolverFindsRegisteredLibraries) {
  auto vbe = MakeVBE({});
  // The resolver is set for the whole program, not for this VBE, so it is put back to
  // DescribedLibrary below; otherwise later tests would resolve their references with this one.
  SetReferenceResolver([](const Reference::Data& d) -> std::optional<std::string> {
    // The backslash ties the match to the whole file name. Z:\lib\Known.tlb is resolved and takes
    // the name KnownLib; Z:\lib\Unknown.tlb gets no name and stays broken.
    if (d.fullPath.ends_with("\\Known.tlb")) return "KnownLib";
    return std::nullopt;
  });
  auto refs = vbe->ActiveVBProject()->References();
  for (const char* file : {"Known", "Unknown"}) {
    Reference::Data data;
    // The file's first letter fills the last place of the identifier, so the two references differ
    // in it and not only in their paths.
    ParseReferenceLine(std::string("*\\G{0BAD0000-0000-0000-0000-00000000000") + file[0] +
                           "}#1.0#0#Z:\\lib\\" + file + ".tlb#" + file,
                       data);
    refs->Attach(data, {});
  }
  SetReferenceResolver(DescribedLibrary);
  EXPECT_FALSE(refs->Item("KnownLib")->IsBroken());
  EXPECT_TRUE(refs->Item("Unknown")->IsBroken());
}

TEST(Model, ReferencesAreFoundExactlyWhenTheirLibraryIsDescribed) {
  tests::TempFolder folder;
  folder.WriteRaw(
      "Lib.vbp",
      "Type=Exe\r\n"
      "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\Windows\\System32\\STDOLE2.TLB#"
      "OLE\r\n"
      "Reference=*\\G{420B2830-E718-11CF-893D-00A0C9054228}#1.0#0#C:\\Windows\\System32\\scrrun.dll#"
      "Scripting\r\n"
      "Reference=*\\G{12345678-0000-0000-0000-000000000000}#1.0#0#C:\\Nowhere\\other.tlb#Other\r\n"
      "Name=\"Lib\"\r\n");
  auto vbe = MakeVBE({});
  auto refs = vbe->VBProjects()->AddFromFile(folder.Root("Lib.vbp"))->References();
  // The three built-in references come first, then the file's three in the order of its lines, so
  // those are items 4 to 6.
  ASSERT_EQ(refs->Count(), 6);
  // The name is the library's own: the line itself has only the file STDOLE2.TLB and the
  // description OLE.
  EXPECT_EQ(refs->Item(4)->Name(), "stdole");
  EXPECT_FALSE(refs->Item(4)->IsBroken());
  // Registered on every machine, but no description of it: its members can't be listed.
  EXPECT_TRUE(refs->Item(5)->IsBroken());
  EXPECT_EQ(refs->Item(5)->Name(), "Scripting");
  EXPECT_TRUE(refs->Item(6)->IsBroken());
  // A library nobody describes is named after its file, other.tlb; the description would have
  // given "Other" with a capital.
  EXPECT_EQ(refs->Item(6)->Name(), "other");
}

}  // namespace
}  // namespace ide
