#include "platform/ide/designer_writer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ide/control_classes.h"
#include "platform/ide/designer_block.h"
#include "platform/ide/tab_strip.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ide {

namespace {

// How large a new control is before anyone sizes it.
constexpr int32_t kNewWidth = 1215, kNewHeight = 495;

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (vb::TextEquals(n, name)) return true;
  return false;
}

// The designer writes a control's place, size and TabIndex whatever they are.
bool AlwaysWritten(std::string_view name) {
  return IsOneOf(name, {"Left", "Top", "Width", "Height", "TabIndex"});
}

bool IsSize(std::string_view name) {
  return IsOneOf(name, {"Width", "Height"});
}

// HIMETRIC, the unit of an ActiveX control's extent: 2540 to the inch, against 1440 twips.
int32_t Himetric(double twips) {
  return static_cast<int32_t>(std::lround(twips * 127.0 / 72.0));
}

// The name an enumerated value is written with, or empty.
std::string_view EnumName(const PropDef& def, int32_t value) {
  std::string_view names = def.values;
  for (int32_t i = 0; !names.empty(); ++i) {
    size_t bar = names.find('|');
    if (i == value) return names.substr(0, bar);
    if (bar == std::string_view::npos) break;
    names.remove_prefix(bar + 1);
  }
  return {};
}

std::string Formatted(const vb::Variant& value, const PropDef* def, const std::string* current) {
  PropType type;
  if (def)
    type = def->type;
  else if ((current && IsQuoted(*current)) || value.Type() == vb::vbString)
    type = PropType::kString;
  else if (value.Type() == vb::vbBoolean)
    type = PropType::kBoolean;
  else
    type = PropType::kSingle;
  try {
    switch (type) {
      case PropType::kString: return FormatString(vb::CStr(value));
      case PropType::kBoolean: return FormatBoolean(vb::CBool(value));
      case PropType::kInteger: return vb::CStr(static_cast<int32_t>(vb::CInt(value)));
      case PropType::kLong: return vb::CStr(vb::CLng(value));
      case PropType::kEnum: {
        int32_t n = vb::CLng(value);
        std::string text = vb::CStr(n);
        // An enumerated value carries its name as a comment: "0  'None".
        if (std::string_view name = def ? EnumName(*def, n) : std::string_view(); !name.empty())
          text.append("  '").append(name);
        return text;
      }
      case PropType::kColor: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "&H%08X&", static_cast<uint32_t>(vb::CLng(value)));
        return buf;
      }
      case PropType::kSingle: return vb::CStr(vb::CDbl(value));
    }
  } catch (const vb::Error&) {
  }
  vb::Raise(vb::errInvalidPropertyValue);
}

bool AtDefault(const PropDef& def, const std::string& written) {
  return !def.defaultValue.empty() && !AlwaysWritten(def.name) &&
         ValueText(written) == ValueText(def.defaultValue);
}

// A property of a new control's own part, after what the designer writes for every control.
void Append(DesignerNode& node, std::string_view name, std::string value) {
  DesignerEntry entry{DesignerEntry::kProperty, std::string(name), std::move(value), {}, nullptr};
  entry.lines.push_back(PropertyLine(node.depth + 1, entry.name, entry.value));
  node.entries.push_back(std::move(entry));
}

bool Has(const ControlClass* cls, std::string_view property) {
  if (!cls) return true;  // a control the IDE does not know has the extender's place and size
  for (const auto& d : cls->properties)
    if (vb::TextEquals(d.name, property)) return true;
  return false;
}

}  // namespace

void CheckValue(std::string_view name, const vb::Variant& value) {
  if (!IsSize(name)) return;
  double size;
  try {
    size = vb::CDbl(value);
  } catch (const vb::Error&) {
    vb::Raise(vb::errInvalidPropertyValue);
  }
  if (size < 0) vb::Raise(vb::errInvalidPropertyValue);
}

void WriteProperty(DesignerNode& node, std::string_view name, const PropDef* def, const vb::Variant& value) {
  CheckValue(name, value);
  std::string written = Formatted(value, def, node.Find(name));
  if (def && AtDefault(*def, written))
    node.Erase(name);
  else
    node.Set(name, written);
  // An ActiveX control keeps its extent with its size.
  if (IsSize(name)) {
    const char* extent = vb::TextEquals(name, "Width") ? "_ExtentX" : "_ExtentY";
    if (node.Find(extent)) node.Set(extent, std::to_string(Himetric(vb::CDbl(ValueText(written)))));
  }
}

void WriteNewControl(DesignerNode& node, const ControlClass* cls, std::optional<int32_t> tabIndex) {
  if (cls && cls->captionIsName) node.Set(Has(cls, "Caption") ? "Caption" : "Text", FormatString(node.name));
  bool sized = Has(cls, "Width");
  if (sized) {
    node.Set("Height", std::to_string(kNewHeight));
    node.Set("Width", std::to_string(kNewWidth));
  }
  if (sized || Has(cls, "Left")) {
    node.Set("Left", "0");
    node.Set("Top", "0");
  }
  if (tabIndex) node.Set("TabIndex", std::to_string(*tabIndex));
  bool activeX =
      !(node.progId.size() > 3 && vb::TextEquals(std::string_view(node.progId).substr(0, 3), "VB."));
  if (activeX && sized) {
    Append(node, "_ExtentX", std::to_string(Himetric(kNewWidth)));
    Append(node, "_ExtentY", std::to_string(Himetric(kNewHeight)));
  }
  if (cls && !cls->version.empty()) Append(node, "_Version", std::string(cls->version));
  if (vb::TextEquals(node.progId, kTabStripProgId)) AddNewStripTabs(node);
}

std::optional<double> SizeFromExtent(const DesignerNode& node, bool width) {
  if (node.Find(width ? "Width" : "Height")) return std::nullopt;
  const std::string* extent = node.Find(width ? "_ExtentX" : "_ExtentY");
  if (!extent) return std::nullopt;
  try {
    return static_cast<double>(std::lround(vb::CDbl(ValueText(*extent)) * 72.0 / 127.0));
  } catch (const vb::Error&) {
    return std::nullopt;
  }
}

}  // namespace ide
