#pragma once
// ControlTypeCode and AttachedLabelPosition, shared by the Control Builder and its engine, and what
// each control type is (control_types.def).
#include <cstdint>
#include <string_view>

enum ControlTypeCode : int32_t {
#define CONTROL_TYPE(Code, Name, Prefix, ProgId, Width, Height, Caption, LabelBox) ct##Name = Code,
#include "addin/designer/control_types.def"
};

inline constexpr int32_t kControlTypeCount = 11;

// 0 is taken as 1 (left).
enum AttachedLabelPosition : int32_t {
  alpDefault = 0,
  alpLeft = 1,
  alpRight = 2,
  alpBelow = 3,
  alpAbove = 4
};

// What a non-empty caption becomes on a control of the type.
enum class CaptionKind { kOwnCaption, kAttachedLabel, kNoCaption };

struct ControlType {
  int32_t code;
  std::string_view name;
  std::string_view prefix;
  std::string_view progId;  // empty for a page, which is a tab and a frame
  int32_t width, height;
  CaptionKind caption;
  bool labelBox;
};

// The type of a code from 1 to 11; nullptr for any other.
const ControlType* ControlTypeOf(int32_t code);
