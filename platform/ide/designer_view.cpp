#include "platform/ide/designer_view.h"

#include "platform/ide/component.h"
#include "platform/ide/control_classes.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"

namespace ide {

namespace {

// " name=value" for each property the object has, a text quoted.
std::string Values(const Properties& properties, std::initializer_list<const char*> names) {
  std::string out;
  for (const char* name : names) {
    if (!properties.Has(name)) continue;
    vb::Variant value = properties.Item(name)->Value();
    std::string text = vb::CStr(value);
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
    out.append(" ").append(vb::LCase(name)).append("=");
    if (value.Type() == vb::vbString)
      out.append("\"").append(text).append("\"");
    else
      out.append(text);
  }
  return out;
}

void DescribeChildren(VBForm& designer, const std::shared_ptr<VBControl>& container, int depth,
                      std::string& out) {
  for (const auto& c : designer.Children(container)) {
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line.append("[").append(c->ClassName()).append("] ").append(c->Name());
    if (c->ArrayIndex() >= 0) line.append("(").append(std::to_string(c->ArrayIndex())).append(")");
    line += Values(*c->Properties(), {"Left", "Top", "Width", "Height", "Caption", "TabIndex"});
    if (c->InSelection()) line += " selected";
    out += line + "\n";
    DescribeChildren(designer, c, depth + 1, out);
  }
}

}  // namespace

std::string Describe(VBForm& designer) {
  const auto& root = designer.Root();
  std::string out = "[";
  out.append(ClassNameOf(root->progId)).append("] ").append(root->name);
  if (auto component = designer.Parent())
    out += Values(*component->Properties(), {"Caption", "Width", "Height"});
  out += "\n";
  DescribeChildren(designer, nullptr, 1, out);
  return out;
}

}  // namespace ide
