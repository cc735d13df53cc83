#include "platform/ui/treeview.h"

#include <algorithm>

#include "platform/ui/action.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {

namespace {
bool Inside(const Node* node, const Node& top) {
  for (; node != nullptr; node = node->Parent().get())
    if (node == &top) return true;
  return false;
}
}  // namespace

// Node

void Node::CheckImage(const vb::Variant& image) const {
  ui::CheckImage(tree_ != nullptr ? tree_->image_list_.get() : nullptr, image);
}
void Node::SetText(std::string value) {
  text_ = std::move(value);
  if (tree_ != nullptr) tree_->Painted();
}
void Node::SetKey(std::string value) {
  if (tree_ != nullptr) tree_->nodes_.Rekey(*this, std::move(value));
}
void Node::SetImage(const vb::Variant& value) {
  CheckImage(value);
  image_ = value;
}
void Node::SetSelectedImage(const vb::Variant& value) {
  CheckImage(value);
  selected_image_ = value;
}
void Node::SetExpandedImage(const vb::Variant& value) {
  CheckImage(value);
  expanded_image_ = value;
}
void Node::SetBold(bool value) {
  bold_ = value;
  if (tree_ != nullptr) tree_->Painted();
}
bool Node::Expanded() const noexcept {
  return expanded_ && children_ > 0;
}
void Node::SetExpanded(bool value) {
  if (tree_ != nullptr) tree_->Open(*this, value);
}
void Node::SetSorted(bool value) {
  sorted_ = value;
  if (value && tree_ != nullptr) tree_->SortChildren(*this);
}
std::shared_ptr<Node> Node::Parent() const {
  return tree_ != nullptr && parent_ != tree_->root_.get() ? Share(parent_) : nullptr;
}
std::shared_ptr<Node> Node::Child() const {
  return Share(first_);
}
std::shared_ptr<Node> Node::Next() const {
  return Share(next_);
}
std::shared_ptr<Node> Node::Previous() const {
  return Share(prev_);
}
std::shared_ptr<Node> Node::Root() const {
  if (tree_ == nullptr) return nullptr;
  const Node* node = this;
  while (node->parent_ != nullptr && node->parent_ != tree_->root_.get()) node = node->parent_;
  return const_cast<Node*>(node)->shared_from_this();
}
bool Node::Selected() const {
  return tree_ != nullptr && tree_->selected_ == this;
}
void Node::SetSelected(bool value) {
  if (tree_ == nullptr) return;
  if (value)
    tree_->Select(this, false);
  else if (Selected())
    tree_->Select(nullptr, false);
}
bool Node::EnsureVisible() {
  if (tree_ == nullptr) return false;
  auto keep = shared_from_this();
  std::vector<Node*> above;
  for (Node* p = parent_; p != nullptr && p != tree_->root_.get(); p = p->parent_) above.push_back(p);
  bool moved = false;
  for (auto it = above.rbegin(); it != above.rend() && tree_ != nullptr; ++it)
    if (!(*it)->Expanded()) {
      tree_->Open(**it, true);
      moved = true;
    }
  if (tree_ != nullptr) tree_->ScrollTo(*this, moved);
  return moved;
}

// Nodes

std::shared_ptr<Node> Nodes::Add(const vb::Variant& relative, int16_t relationship, std::string key,
                                 std::string text, const vb::Variant& image,
                                 const vb::Variant& selectedImage) {
  tree_.Touch();
  Node* other = nullptr;
  if (vb::IsObject(relative)) {
    auto node = relative.As<Node>();
    if (!node || node->tree_ != &tree_) vb::Raise(errElementNotFound, {}, "Element not found");
    other = node.get();
  } else if (!vb::IsEmpty(relative)) {
    other = Item(relative).get();
  }
  if (relationship < tvwFirst || relationship > tvwChild) vb::Raise(vb::errInvalidCall, tree_.Name());
  CheckKey(key);
  ui::CheckImage(tree_.image_list_.get(), image);
  ui::CheckImage(tree_.image_list_.get(), selectedImage);
  Node& root = *tree_.root_;
  Node* parent = other != nullptr ? other->parent_ : &root;
  Node* before = nullptr;
  int16_t placing = relationship;
  if (other == nullptr) placing = relationship == tvwFirst ? tvwFirst : tvwLast;
  switch (placing) {
    case tvwFirst: before = parent->first_; break;
    case tvwNext: before = other->next_; break;
    case tvwPrevious: before = other; break;
    case tvwChild: parent = other; break;
    default: break;
  }
  auto node = std::make_shared<Node>();
  node->tree_ = &tree_;
  node->text_ = std::move(text);
  node->image_ = image;
  node->selected_image_ = selectedImage;
  Insert(node, 0, std::move(key));
  tree_.Link(*node, *parent, before);
  tree_.Painted();
  return node;
}

void Nodes::Remove(const vb::Variant& indexOrKey) {
  tree_.Touch();
  auto node = Item(indexOrKey);
  tree_.Drop(*node);
  tree_.Painted();
}

void Nodes::Clear() {
  tree_.Touch();
  Each([](Node& node) {
    node.tree_ = nullptr;
    node.parent_ = node.first_ = node.last_ = node.next_ = node.prev_ = nullptr;
    node.children_ = 0;
  });
  KeyedListBase::Clear();
  Node& root = *tree_.root_;
  root.first_ = root.last_ = nullptr;
  root.children_ = 0;
  tree_.selected_ = tree_.top_ = nullptr;
  tree_.Painted();
}

// TreeView

TreeView::TreeView(Form& form, std::string name)
    : Control(form, std::move(name), "TreeView", "TreeView20WndClass"), root_(std::make_shared<Node>()) {
  root_->tree_ = this;
}

TreeView::~TreeView() {
  // Nodes the add-in still holds outlive the tree, cut loose from it.
  nodes_.Each([](Node& node) { node.tree_ = nullptr; });
}

Nodes& TreeView::Nodes() {
  Touch();
  return nodes_;
}
std::shared_ptr<Node> TreeView::SelectedItem() const {
  Touch();
  return selected_ != nullptr ? selected_->shared_from_this() : nullptr;
}
void TreeView::SetSelectedItem(const std::shared_ptr<Node>& node) {
  Touch();
  if (node && node->tree_ != this) vb::Raise(vb::errInvalidPropertyValue, name_);
  Select(node.get(), false);
}
bool TreeView::Sorted() const {
  Touch();
  return root_->sorted_;
}
void TreeView::SetSorted(bool value) {
  Touch();
  root_->sorted_ = value;
  if (value) SortChildren(*root_);
}
double TreeView::Indentation() const {
  Touch();
  return indentation_;
}
void TreeView::SetIndentation(double value) {
  Touch();
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, name_);
  indentation_ = value;
}
std::shared_ptr<ImageList> TreeView::ImageList() const {
  Touch();
  return image_list_;
}
void TreeView::SetImageList(std::shared_ptr<ui::ImageList> value) {
  Touch();
  image_list_ = std::move(value);
}

void TreeView::Link(Node& node, Node& parent, Node* before) {
  node.parent_ = &parent;
  node.next_ = before;
  node.prev_ = before != nullptr ? before->prev_ : parent.last_;
  (node.prev_ != nullptr ? node.prev_->next_ : parent.first_) = &node;
  (before != nullptr ? before->prev_ : parent.last_) = &node;
  ++parent.children_;
}

void TreeView::Unlink(Node& node) {
  Node& parent = *node.parent_;
  (node.prev_ != nullptr ? node.prev_->next_ : parent.first_) = node.next_;
  (node.next_ != nullptr ? node.next_->prev_ : parent.last_) = node.prev_;
  --parent.children_;
  node.parent_ = node.next_ = node.prev_ = nullptr;
}

void TreeView::Drop(Node& node) {
  if (Inside(selected_, node)) selected_ = nullptr;
  if (Inside(top_, node)) top_ = nullptr;
  Unlink(node);
  // The subtree leaves the collection; held while it goes, since the collection may be its last owner.
  std::vector<std::shared_ptr<Node>> gone{node.shared_from_this()};
  for (size_t i = 0; i < gone.size(); ++i)
    for (Node* c = gone[i]->first_; c != nullptr; c = c->next_) gone.push_back(c->shared_from_this());
  for (const auto& n : gone) {
    nodes_.Erase(*n);
    n->tree_ = nullptr;
    if (n.get() != &node) n->parent_ = n->next_ = n->prev_ = nullptr;
    n->first_ = n->last_ = nullptr;
    n->children_ = 0;
  }
}

void TreeView::SortChildren(Node& parent) {
  std::vector<Node*> children;
  for (Node* c = parent.first_; c != nullptr; c = c->next_) children.push_back(c);
  std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
    return vb::StrComp(a->text_, b->text_, vb::vbTextCompare) < 0;
  });
  parent.first_ = parent.last_ = nullptr;
  parent.children_ = 0;
  for (Node* c : children) Link(*c, parent, nullptr);
  Painted();
}

void TreeView::Open(Node& node, bool open) {
  if (open == node.Expanded() || (open && node.children_ == 0)) return;
  auto keep = node.shared_from_this();
  node.expanded_ = open;
  if (!open && selected_ != &node && Inside(selected_, node)) selected_ = &node;
  if (!open && top_ != &node && Inside(top_, node)) top_ = &node;
  Painted();
  if (!Live()) return;
  if (open)
    Expand.Raise(keep);
  else
    Collapse.Raise(keep);
}

void TreeView::Select(Node* node, bool click) {
  selected_ = node;
  Painted();
  if (click && node != nullptr && Live()) NodeClick.Raise(node->shared_from_this());
}

std::vector<Node*> TreeView::Shown() const {
  std::vector<Node*> shown;
  Node* n = root_->first_;
  while (n != nullptr) {
    shown.push_back(n);
    if (n->Expanded()) {
      n = n->first_;
      continue;
    }
    while (n != nullptr && n->next_ == nullptr) n = n->parent_ == root_.get() ? nullptr : n->parent_;
    if (n != nullptr) n = n->next_;
  }
  return shown;
}

int32_t TreeView::RowHeight() const {
  int32_t pixels = LineHeightPixels(font_);
  if (image_list_) pixels = std::max(pixels, image_list_->ImageHeight());
  return (pixels + 2) * TwipsPerPixel;
}

void TreeView::ScrollTo(Node& node, bool& moved) {
  auto shown = Shown();
  auto at = std::find(shown.begin(), shown.end(), &node);
  if (at == shown.end()) return;
  auto top = std::find(shown.begin(), shown.end(), top_);
  if (top == shown.end()) top = shown.begin();
  auto rows = std::max<std::ptrdiff_t>(1, height_ / RowHeight());
  if (at < top) {
    top_ = &node;
    moved = true;
  } else if (at - top >= rows) {
    top_ = *(at - rows + 1);
    moved = true;
  }
}

std::shared_ptr<Node> TreeView::HitTest(float x, float y) const {
  Touch();
  if (x < 0 || y < 0 || x >= static_cast<float>(width_) || y >= static_cast<float>(height_)) return nullptr;
  auto shown = Shown();
  auto top = std::find(shown.begin(), shown.end(), top_);
  if (top == shown.end()) top = shown.begin();
  auto row = (top - shown.begin()) + static_cast<std::ptrdiff_t>(y / static_cast<float>(RowHeight()));
  return row < static_cast<std::ptrdiff_t>(shown.size()) ? shown[static_cast<size_t>(row)]->shared_from_this()
                                                         : nullptr;
}

Node& TreeView::Shown(const std::string& key) const {
  Node* node = nodes_.FindKey(key);
  // Keys are often whole paths: a person names the node by its text then, the first shown one first.
  if (node == nullptr)
    for (Node* shown : Shown())
      if (shown->text_ == key) {
        node = shown;
        break;
      }
  if (node == nullptr)
    for (const auto& any : nodes_.All())
      if (any->text_ == key) {
        node = any.get();
        break;
      }
  if (node == nullptr)
    Refuse(vb::errInvalidCall, "The tree " + name_ + " has no node with the key or text \"" + key + "\"");
  for (Node* p = node->parent_; p != root_.get(); p = p->parent_)
    if (!p->Expanded())
      Refuse(vb::errInvalidCall,
             "The node \"" + key + "\" of " + name_ + " is not shown: \"" + p->text_ + "\" is closed");
  return *node;
}

std::pair<float, float> TreeView::EntryPoint(const std::string& key) const {
  if (key.empty()) return Control::EntryPoint(key);
  Node& node = Shown(key);
  auto shown = Shown();
  auto top = std::find(shown.begin(), shown.end(), top_);
  if (top == shown.end()) top = shown.begin();
  auto row = std::find(shown.begin(), shown.end(), &node) - top;
  return {static_cast<float>(width_ / 2), static_cast<float>(row * RowHeight() + RowHeight() / 2)};
}

void TreeView::UserSet(const std::string& key) {
  Node& node = Shown(key);
  auto keep = node.shared_from_this();
  bool moved = false;
  ScrollTo(node, moved);
  auto [x, y] = EntryPoint(key);
  MouseDown.Raise(vbLeftButton, 0, x, y);
  if (node.tree_ == this) Select(&node, true);
  if (Live()) Click.Raise();
  if (Live()) MouseUp.Raise(vbLeftButton, 0, x, y);
}

void TreeView::UserDblClick(const std::string& key) {
  if (!key.empty()) UserSet(key);
  if (selected_ == nullptr)
    Refuse(vb::errInvalidCall, "No node of " + name_ + " is selected to double-click");
  auto keep = selected_->shared_from_this();
  if (Live()) DblClick.Raise();
  if (keep->tree_ == this) Open(*keep, !keep->Expanded());
}

void TreeView::UserRightClick(const std::string& key) {
  if (!key.empty()) {
    bool moved = false;
    ScrollTo(Shown(key), moved);
  }
  auto [x, y] = EntryPoint(key);
  MouseDown.Raise(vbRightButton, 0, x, y);
  if (Live()) MouseUp.Raise(vbRightButton, 0, x, y);
  if (Live()) Click.Raise();
}

void TreeView::KeyAction(int16_t keyCode, int16_t shift) {
  auto shown = Shown();
  if (shown.empty()) return;
  auto at = std::find(shown.begin(), shown.end(), selected_);
  Node* to = nullptr;
  switch (keyCode) {
    case vbKeyDown:
      to = at == shown.end() ? shown.front() : (at + 1 != shown.end() ? *(at + 1) : nullptr);
      break;
    case vbKeyUp: to = at != shown.end() && at != shown.begin() ? *(at - 1) : nullptr; break;
    case vbKeyHome: to = shown.front(); break;
    case vbKeyEnd: to = shown.back(); break;
    case vbKeyRight:
      if (selected_ == nullptr) break;
      if (!selected_->Expanded())
        Open(*selected_, true);
      else
        to = selected_->first_;
      break;
    case vbKeyLeft:
      if (selected_ == nullptr) break;
      if (selected_->Expanded())
        Open(*selected_, false);
      else if (selected_->parent_ != root_.get())
        to = selected_->parent_;
      break;
    default: return;
  }
  if (to == nullptr || to == selected_) return;
  bool moved = false;
  ScrollTo(*to, moved);
  Select(to, true);
}

std::string TreeView::ValueText() const {
  return selected_ != nullptr ? selected_->text_ : std::string();
}

std::vector<std::string> TreeView::ShownRows() const {
  std::vector<std::string> rows;
  for (const Node* n : Shown()) {
    std::string row;
    for (const Node* p = n->parent_; p != root_.get(); p = p->parent_) row += "  ";
    row += "\"" + n->text_ + "\"";
    // A node is named by its text, or by its key; one that follows from its parent's is left out.
    const std::string path = n->parent_ == root_.get() ? n->text_ : n->parent_->Key() + ".." + n->text_;
    if (n->Key() != path) row += " key=\"" + n->Key() + "\"";
    if (n->bold_) row += " bold";
    if (n->Expanded()) row += " expanded";
    if (n->children_ > 0 && !n->Expanded()) row += " collapsed";
    if (n == selected_) row += " selected";
    rows.push_back(std::move(row));
  }
  return rows;
}

void TreeView::Reset() {
  Control::Reset();
  nodes_.Clear();
  root_->sorted_ = false;
  indentation_ = 566.9291;
  image_list_.reset();
}

}  // namespace ui
