#pragma once
// TreeView: nodes under nodes, each with a key (compared with case), a text, a tag and images of the
// tree's image list. Opening a node raises Expand, whoever opens it (a person, Expanded = True,
// EnsureVisible); closing raises Collapse. A person's click on a node raises NodeClick; a right-button
// press leaves the selection where it is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/keyed_list.h"

namespace ui {

enum TreeRelationshipConstants : int16_t {
  tvwFirst = 0,
  tvwLast = 1,
  tvwNext = 2,
  tvwPrevious = 3,
  tvwChild = 4
};

class TreeView;

class Node : public KeyedItem, public std::enable_shared_from_this<Node> {
 public:
  const std::string& Text() const noexcept { return text_; }
  void SetText(std::string value);
  void SetKey(std::string value);  // 35602 when another node has it
  const std::string& Tag() const noexcept { return tag_; }
  void SetTag(std::string value) { tag_ = std::move(value); }
  const vb::Variant& Image() const noexcept { return image_; }
  void SetImage(const vb::Variant& value);
  const vb::Variant& SelectedImage() const noexcept { return selected_image_; }
  void SetSelectedImage(const vb::Variant& value);
  const vb::Variant& ExpandedImage() const noexcept { return expanded_image_; }
  void SetExpandedImage(const vb::Variant& value);
  bool Bold() const noexcept { return bold_; }
  void SetBold(bool value);
  // Only a node with children opens; a change raises Expand or Collapse.
  bool Expanded() const noexcept;
  void SetExpanded(bool value);
  // True sorts the children by text (case ignored) now; children added later stay where they are put.
  bool Sorted() const noexcept { return sorted_; }
  void SetSorted(bool value);

  std::shared_ptr<Node> Parent() const;
  std::shared_ptr<Node> Child() const;  // the first child
  std::shared_ptr<Node> Next() const;
  std::shared_ptr<Node> Previous() const;
  std::shared_ptr<Node> Root() const;  // the top-level node above it (itself at the top)
  int32_t Children() const noexcept { return children_; }

  bool Selected() const;
  void SetSelected(bool value);
  // Opens every node above it (each raising Expand) and scrolls it into view; True when anything moved.
  bool EnsureVisible();

 private:
  friend class TreeView;
  friend class Nodes;
  std::shared_ptr<Node> Share(Node* node) const { return node ? node->shared_from_this() : nullptr; }
  void CheckImage(const vb::Variant& image) const;

  TreeView* tree_ = nullptr;
  Node* parent_ = nullptr;  // the tree's hidden root for a top-level node
  Node* first_ = nullptr;
  Node* last_ = nullptr;
  Node* next_ = nullptr;
  Node* prev_ = nullptr;
  int32_t children_ = 0;
  std::string text_, tag_;
  vb::Variant image_, selected_image_, expanded_image_;
  bool bold_ = false, expanded_ = false, sorted_ = false;
};

class Nodes : public KeyedList<Node> {
 public:
  explicit Nodes(TreeView& tree) : tree_(tree) {}
  // Add([relative], [relationship], [key], [text], [image], [selectedImage]): relative is a node, its
  // position or its key; without one the node goes to the top level (first for tvwFirst, else last).
  std::shared_ptr<Node> Add(const vb::Variant& relative = {}, int16_t relationship = tvwNext,
                            std::string key = {}, std::string text = {}, const vb::Variant& image = {},
                            const vb::Variant& selectedImage = {});
  // Removes the node with everything below it.
  void Remove(const vb::Variant& indexOrKey);
  void Clear();

 private:
  friend class TreeView;
  friend class Node;
  TreeView& tree_;
};

class TreeView : public Control {
 public:
  TreeView(Form& form, std::string name);
  ~TreeView() override;

  ui::Nodes& Nodes();
  std::shared_ptr<Node> SelectedItem() const;
  void SetSelectedItem(const std::shared_ptr<Node>& node);  // no NodeClick
  // True sorts the top-level nodes by text now.
  bool Sorted() const;
  void SetSorted(bool value);
  double Indentation() const;
  void SetIndentation(double value);
  std::shared_ptr<ui::ImageList> ImageList() const;
  void SetImageList(std::shared_ptr<ui::ImageList> value);
  // The node shown at a point (twips inside the tree), or Nothing.
  std::shared_ptr<Node> HitTest(float x, float y) const;

  Event<std::shared_ptr<Node>> NodeClick;
  Event<std::shared_ptr<Node>> Expand;
  Event<std::shared_ptr<Node>> Collapse;

  std::string ValueText() const override;
  // A person clicks the node with this key, or failing that this text: it must be shown (every node
  // above it open).
  void UserSet(const std::string& key) override;
  // The node's click first, then DblClick, then the node opens or closes.
  void UserDblClick(const std::string& key) override;
  void UserRightClick(const std::string& key) override;
  std::pair<float, float> EntryPoint(const std::string& key) const override;
  // The shown nodes, indented by depth: text, the key unless it is the parent's key, "..", and the text,
  // and bold, expanded, collapsed, selected.
  std::vector<std::string> ShownRows() const override;

 protected:
  friend class Node;
  friend class ui::Nodes;
  void Reset() override;
  void KeyAction(int16_t keyCode, int16_t shift) override;
  // Links a new node under a parent, before `before` (nullptr: at the end).
  void Link(Node& node, Node& parent, Node* before);
  void Unlink(Node& node);
  void Drop(Node& node);  // takes the node and everything below it out of the tree
  void SortChildren(Node& parent);
  void Open(Node& node, bool open);
  void Select(Node* node, bool click);
  std::vector<Node*> Shown() const;
  int32_t RowHeight() const;
  Node& Shown(const std::string& key) const;  // a person's node by key or text, or a clear error
  void ScrollTo(Node& node, bool& moved);

  ui::Nodes nodes_{*this};
  std::shared_ptr<Node> root_;  // the hidden parent of the top-level nodes
  Node* selected_ = nullptr;
  Node* top_ = nullptr;  // the first row in view; nullptr for the first shown node
  double indentation_ = 566.9291;
  std::shared_ptr<ui::ImageList> image_list_;
};

}  // namespace ui
