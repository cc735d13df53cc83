/*
 * Checks how a tree view places, numbers, sorts, opens, removes and selects its nodes, and which
 * events reach the form on the way. A fixture loads a fresh form for each test; the form's
 * handlers append the events they handle to a log, while Outline turns the node links into
 * indented text for comparing structure. Errors are compared by number through ErrorOf. Two orders
 * run side by side: a node's Index follows adding, while Next, Previous and Child follow the tree.
 */
#include "platform/ui/treeview.h"

#include <gtest/gtest.h>

#include "platform/ui/action.h"
#include "platform/ui/describe.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/scripted_user.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

class frmTree : public Form {
 public:
  std::vector<std::string> log;
  std::shared_ptr<TreeView> tvFiles = Add<TreeView>("tvFiles");
  std::shared_ptr<ImageList> ilIcons = Add<ImageList>("ilIcons");

  frmTree() : Form("frmTree") {
    tvFiles->NodeClick.Connect([this](std::shared_ptr<Node> n) { log.push_back("NodeClick " + n->Key()); });
    tvFiles->Expand.Connect([this](std::shared_ptr<Node> n) { log.push_back("Expand " + n->Key()); });
    tvFiles->Collapse.Connect([this](std::shared_ptr<Node> n) { log.push_back("Collapse " + n->Key()); });
    tvFiles->Click.Connect([this] { log.push_back("Click"); });
    tvFiles->DblClick.Connect([this] { log.push_back("DblClick"); });
    tvFiles->MouseDown.Connect(
        [this](int16_t b, int16_t, float, float) { log.push_back("MouseDown " + std::to_string(b)); });
    tvFiles->MouseUp.Connect(
        [this](int16_t b, int16_t, float, float) { log.push_back("MouseUp " + std::to_string(b)); });
  }

 protected:
  // HitTest needs a known size: one test probes y = 2900, which is inside the control but below
  // its rows.
  void Design() override { tvFiles->Move(0, 0, 3000, 3000); }
};

class TreeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetUi();
    form = std::make_shared<frmTree>();
    // The form is loaded but not shown; the test that clicks and sends keys calls Show itself.
    Load(*form);
  }
  void TearDown() override { ResetUi(); }

  // The tree in order, one node a line, indented by depth.
  std::string Outline() const {
    std::string out;
    // Siblings are followed by the loop and children by recursion, so depth grows only with
    // nesting. A std::function is needed because the lambda calls itself by name.
    std::function<void(std::shared_ptr<Node>, int)> walk = [&](std::shared_ptr<Node> n, int depth) {
      for (; n; n = n->Next()) {
        out += std::string(depth * 2, ' ') + n->Key() + "\n";
        walk(n->Child(), depth + 1);
      }
    };
    // Position 1 is the first node added, which need not come first in the tree: in the first test
    // it is b, while a leads. Going up to its root and then back along the siblings finds the true
    // start; an empty tree gives null and so an empty string.
    auto first = nodes().Count() ? nodes()(1)->Root() : nullptr;
    while (first && first->Previous()) first = first->Previous();
    walk(first, 0);
    return out;
  }
  Nodes& nodes() const { return form->tvFiles->Nodes(); }
  static int32_t ErrorOf(const std::function<void()>& f) { return vb::TryCall(f).second.Number(); }

  std::shared_ptr<frmTree> form;
};

TEST_F(TreeViewTest, RelationshipsPlaceTheNode) {
  nodes().Add({}, tvwLast, "b", "B");
  nodes().Add({}, tvwFirst, "a", "A");
  nodes().Add("a", tvwChild, "a2", "A2");
  nodes().Add("a2", tvwPrevious, "a1", "A1");
  nodes().Add("a2", tvwNext, "a3", "A3");
  // First and last place the node among the relative's siblings, not its children: a0 and a9
  // become the ends of the row that holds a1.
  nodes().Add("a1", tvwFirst, "a0", "A0");
  nodes().Add("a1", tvwLast, "a9", "A9");
  nodes().Add("b", tvwNext, "c", "C");
  nodes().Add(int32_t{1}, tvwChild, "b1", "B1");  // by position: the first node added
  EXPECT_EQ(Outline(), "a\n  a0\n  a1\n  a2\n  a3\n  a9\nb\n  b1\nc\n");

  auto a2 = nodes()("a2");
  EXPECT_EQ(a2->Parent()->Key(), "a");
  EXPECT_EQ(a2->Next()->Key(), "a3");
  EXPECT_EQ(a2->Previous()->Key(), "a1");
  EXPECT_EQ(a2->Root()->Key(), "a");
  EXPECT_EQ(nodes()("a")->Children(), 5);
  EXPECT_EQ(nodes()("a")->Parent(), nullptr);
  EXPECT_EQ(a2->Index(), 3);  // the order of adding, not of the tree
  EXPECT_EQ(nodes()(3), a2);
}

TEST_F(TreeViewTest, KeysAndImagesAreChecked) {
  nodes().Add({}, tvwLast, "Key", "one");
  nodes().Add({}, tvwLast, "key", "two");  // keys compare with case
  struct Case {
    const char* what;
    std::function<void()> call;
    int32_t error;
  } cases[] = {
      {"taken key", [&] { nodes().Add({}, tvwLast, "Key"); }, 35602},
      {"missing key", [&] { nodes()("KEY"); }, 35601},
      {"missing relative", [&] { nodes().Add("none", tvwChild, "x"); }, 35601},
      {"position outside", [&] { nodes()(3); }, 35600},
      {"image without a list", [&] { nodes().Add({}, tvwLast, "x", "x", "Folder"); }, 35613},
      {"image the list lacks",
       [&] {
         // This attaches the list for the rest of the test, so it must follow the case that
         // expects no list. The list is still empty, hence 35601 and not 35613.
         form->tvFiles->SetImageList(form->ilIcons);
         nodes().Add({}, tvwLast, "x", "x", "Folder");
       },
       35601},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.error) << c.what;
  EXPECT_EQ(nodes().Count(), 2);  // nothing half-added
  form->ilIcons->ListImages().Add(0, "Folder", win::Picture{win::vbPicTypeBitmap, 16, 16, "bits"});
  // Key x was used by failed calls above, so this Add also shows that they did not claim it.
  EXPECT_EQ(nodes().Add({}, tvwLast, "x", "x", "Folder")->Image(), vb::Variant("Folder"));
}

TEST_F(TreeViewTest, SortedSortsWhenAssigned) {
  auto root = nodes().Add({}, tvwLast, "r", "Root");
  for (const char* text : {"beta", "Alpha", "gamma"}) nodes().Add("r", tvwChild, text, text);
  root->SetSorted(true);
  nodes().Add("r", tvwChild, "aaa", "aaa");  // stays where it was added
  EXPECT_EQ(Outline(), "r\n  Alpha\n  beta\n  gamma\n  aaa\n");
  // Assigning true again sorts again, although the value is unchanged. Case is ignored: by
  // character code Alpha would come before aaa.
  root->SetSorted(true);
  EXPECT_EQ(Outline(), "r\n  aaa\n  Alpha\n  beta\n  gamma\n");

  nodes().Add({}, tvwLast, "q", "Q");
  // Sorts the top level, so q, added after r, moves ahead of it.
  form->tvFiles->SetSorted(true);
  EXPECT_EQ(nodes()("q")->Next()->Key(), "r");
}

TEST_F(TreeViewTest, ExpandIsRaisedWhoeverOpensANode) {
  nodes().Add({}, tvwLast, "p", "Project");
  nodes().Add("p", tvwChild, "f", "Folder");
  nodes().Add("f", tvwChild, "m", "Module");
  nodes().Add("m", tvwChild, "i", "Item");
  nodes().Add({}, tvwLast, "empty", "Empty");

  nodes()("empty")->SetExpanded(true);  // nothing to open
  EXPECT_FALSE(nodes()("empty")->Expanded());
  // Opens the closed ancestors from the outside in, p, f, then m, and returns true because it
  // opened some.
  EXPECT_TRUE(nodes()("i")->EnsureVisible());
  EXPECT_FALSE(nodes()("i")->EnsureVisible());  // nothing left to open
  nodes()("i")->SetSelected(true);
  nodes()("f")->SetExpanded(false);  // the selection goes to the closed node
  // f is already closed, so this raises nothing; the log holds one Collapse f.
  nodes()("f")->SetExpanded(false);
  nodes()("f")->SetExpanded(true);
  EXPECT_EQ(form->log,
            (std::vector<std::string>{"Expand p", "Expand f", "Expand m", "Collapse f", "Expand f"}));
  EXPECT_EQ(form->tvFiles->SelectedItem()->Key(), "f");
}

TEST_F(TreeViewTest, ANodeRefilledWhileItOpensShowsItsNewChildren) {
  nodes().Add({}, tvwLast, "m", "Module1");
  nodes().Add("m", tvwChild, "m.(Declaration)", "(Declaration)");
  // Runs while m is opening and replaces its children. Removing the first child until none is left
  // avoids stepping on from a removed node; the new keys join parent key and text, as in m..Main.
  form->tvFiles->Expand.Connect([this](std::shared_ptr<Node> n) {
    while (n->Children() > 0) nodes().Remove(n->Child()->Key());
    for (const char* item : {"(Declaration)", "Main", "Helper"})
      nodes().Add(n->Key(), tvwChild, n->Key() + ".." + item, item);
  });
  nodes()("m")->SetExpanded(true);
  auto rows = form->tvFiles->ShownRows();
  // A key that follows from the parent's is left out.
  EXPECT_EQ(rows, (std::vector<std::string>{"\"Module1\" key=\"m\" expanded", "  \"(Declaration)\"",
                                            "  \"Main\"", "  \"Helper\""}));
  EXPECT_EQ(nodes().Count(), 4);
  // The removed declaration node gives up its position, so m is 1 and the three new nodes are 2 to
  // 4.
  EXPECT_EQ(nodes()("m..Helper")->Index(), 4);
}

TEST_F(TreeViewTest, RemovingANodeTakesItsSubtree) {
  nodes().Add({}, tvwLast, "a", "A");
  nodes().Add("a", tvwChild, "a1", "A1");
  nodes().Add("a1", tvwChild, "a11", "A11");
  nodes().Add({}, tvwLast, "b", "B");
  // Holding the pointer keeps the node object alive after removal, so the test can see it
  // detached: no parent and Index 0.
  auto kept = nodes()("a11");
  kept->SetSelected(true);
  nodes().Remove("a1");
  EXPECT_EQ(nodes().Count(), 2);
  EXPECT_EQ(form->tvFiles->SelectedItem(), nullptr);
  EXPECT_EQ(kept->Parent(), nullptr);
  EXPECT_EQ(kept->Index(), 0);
  EXPECT_EQ(nodes()("b")->Index(), 2);
  EXPECT_EQ(ErrorOf([&] { nodes()("a11"); }), 35601);
  nodes().Add("a", tvwChild, "a1", "again");  // the key is free again
  EXPECT_EQ(nodes()("a")->Children(), 1);
}

TEST_F(TreeViewTest, APersonClicksKeysAndPoints) {
  nodes().Add({}, tvwLast, "p", "Project");
  nodes().Add("p", tvwChild, "m", "Module1");
  nodes().Add({}, tvwLast, "q", "Other");
  form->Show();
  auto& tree = *form->tvFiles;
  Perform(*form, {DialogAction::Set, "tvFiles", "p"});
  EXPECT_EQ(form->log, (std::vector<std::string>{"MouseDown 1", "NodeClick p", "Click", "MouseUp 1"}));
  form->log.clear();
  // Inside a closed node: the person's mistake, not the form's error.
  EXPECT_TRUE(IsRefusal(vb::TryCall([&] { Perform(*form, {DialogAction::Set, "tvFiles", "m"}); }).second));

  // Right opens p, then steps to its child m; Left goes back to p, then closes it. With m hidden,
  // Down goes to q.
  SendKeys("{RIGHT}{RIGHT}{LEFT}{LEFT}{DOWN}");
  EXPECT_EQ(form->log, (std::vector<std::string>{"Expand p", "NodeClick m", "NodeClick p", "Collapse p",
                                                 "NodeClick q"}));
  form->log.clear();

  // Selects p again, which the right-click check below relies on; only the last two log entries
  // are compared here.
  Perform(*form, {DialogAction::DblClick, "tvFiles", "p"});
  EXPECT_EQ(form->log.back(), "Expand p");
  EXPECT_EQ(form->log[form->log.size() - 2], "DblClick");
  form->log.clear();

  // A right-button click on another node leaves the selection; HitTest finds the node under the pointer.
  std::shared_ptr<Node> hit;
  tree.MouseUp.Connect([&](int16_t, int16_t, float x, float y) { hit = tree.HitTest(x, y); });
  Perform(*form, {DialogAction::RightClick, "tvFiles", "q"});
  EXPECT_EQ(form->log, (std::vector<std::string>{"MouseDown 2", "MouseUp 2", "Click"}));
  EXPECT_EQ(tree.SelectedItem()->Key(), "p");
  EXPECT_EQ(hit->Key(), "q");
  EXPECT_EQ(tree.HitTest(100, 2900), nullptr);  // empty space below the rows
  EXPECT_EQ(tree.HitTest(-1, 10), nullptr);

  EXPECT_NE(Describe(*form).find("        \"Project\" key=\"p\" expanded selected\n"
                                 "          \"Module1\" key=\"m\"\n"),
            std::string::npos);
}

TEST_F(TreeViewTest, ImageListsTakeTheirSizeFromTheFirstPicture) {
  auto& images = form->ilIcons->ListImages();
  images.Add(0, "FolderClosed", win::Picture{win::vbPicTypeBitmap, 16, 16, "a"});
  images.Add(1, "Project", win::Picture{win::vbPicTypeBitmap, 16, 16, "b"});  // before the first
  EXPECT_EQ(form->ilIcons->ImageWidth(), 16);
  EXPECT_EQ(images(1)->Key(), "Project");
  EXPECT_EQ(images("FolderClosed")->Index(), 2);
  // The list already holds pictures, so its size can no longer be changed.
  EXPECT_EQ(ErrorOf([&] { form->ilIcons->SetImageWidth(32); }), 35611);
  EXPECT_EQ(ErrorOf([&] { images.Add(0, "none", win::Picture{}); }), 481);
  EXPECT_EQ(ErrorOf([&] { images.Add(0, "Project", win::Picture{win::vbPicTypeIcon, 16, 16, "c"}); }), 35602);
}

}  // namespace
}  // namespace ui
