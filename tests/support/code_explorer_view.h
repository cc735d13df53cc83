#pragma once
// What a test reads of the Code Explorer: its nodes by key, the texts under a node, the selected key,
// and the 100 ms ticks of its caret following.
#include <memory>
#include <string>
#include <vector>

#include "addin/toolwindows/docCodeExplorer.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/treeview.h"

namespace tests {

class CodeExplorerView {
 protected:
  std::shared_ptr<ui::Node> Node(const std::string& key) const {
    return explorer->tvProject->Nodes().Item(key);
  }
  // The texts of a node's children, in order.
  std::vector<std::string> Children(const std::string& key) const {
    std::vector<std::string> texts;
    for (auto child = Node(key)->Child(); child; child = child->Next()) texts.push_back(child->Text());
    return texts;
  }
  std::string Selected() const {
    auto node = explorer->tvProject->SelectedItem();
    return node ? node->Key() : std::string();
  }
  static void Ticks(int32_t count) {
    for (int32_t i = 0; i < count; ++i) ui::EventLoop::Advance(100);
  }

  std::shared_ptr<docCodeExplorer> explorer;
};

}  // namespace tests
