/*
 * Turns type library contents into model objects, one referenced library at a time. The entry
 * point bundles the caller's collections, picks one reference or all of them, and hands over those
 * that are not broken and have a path. Each such library is loaded into the one shared TypeLibInfo
 * object, replacing the previous one, so its types and members must be read before the next load.
 * Modules and the application object become groups with procedures, enums become enums with
 * constants, and other types become plain class entries. Return types, argument lists and default
 * values are rendered as VB source text on the way.
 */
#include "addin/model/clsScanTLI.h"

#include "addin/model/active_project.h"
#include "addin/model/code_literal.h"
#include "addin/services/text_utilities.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace {

constexpr int32_t kArrayBits = com::VT_ARRAY | com::VT_VECTOR;

// A user-defined type: the base code 0, perhaps with the array bits.
bool IsUserDefined(int32_t var_type) {
  // Masking first lets an array of a user-defined type count as well: VT_ARRAY alone (0x2000)
  // gives 0 and passes, while VT_ARRAY with VT_BSTR (0x2008) leaves 8 and does not.
  return (var_type & ~kArrayBits) == 0;
}

// The type a chain of aliases stands for; where an alias cannot be followed, that alias.
std::shared_ptr<com::TypeInfo> FollowAliases(std::shared_ptr<com::TypeInfo> type) {
  while (type && type->TypeKind() == com::TKIND_ALIAS) {
    std::shared_ptr<com::TypeInfo> next;
    // On failure the loop ends with the alias itself in hand, so callers must still test the
    // result for TKIND_ALIAS. A null argument comes back as null.
    if (!vb::TryCall([&] { next = type->ResolvedType(); }).first) break;
    type = next;
  }
  return type;
}

// The user-defined type a VarTypeInfo describes, or nullptr when it cannot be read.
std::shared_ptr<com::TypeInfo> TypeOf(const com::VarTypeInfo& var) {
  std::shared_ptr<com::TypeInfo> type;
  vb::TryCall([&] { type = var.TypeInfo(); });
  return type;
}

// Its name, qualified by its library when it lives in another one.
std::string QualifiedName(const com::VarTypeInfo& var, const com::TypeInfo& type) {
  if (var.IsExternalType()) return var.TypeLibInfoExternal()->Name() + "." + type.Name();
  return type.Name();
}

std::string WithoutArrayMark(std::string name, int32_t var_type) {
  // The mark is the two characters "()", so "Long()" becomes "Long". The size test keeps resize
  // from wrapping round to a huge length on a shorter name.
  if ((var_type & kArrayBits) && name.size() >= 2) name.resize(name.size() - 2);
  return name;
}

}  // namespace

clsScanTLI::clsScanTLI() : tli_(std::make_shared<com::TypeLibInfo>()) {}

void clsScanTLI::init(Ky_ProcDefs& rcolProcedures, GroupCollection& rcolGroups, colEnums& rcolEnums,
                      LibClassCollection& rcolClasses, NameCollection& rcolReferences,
                      const std::string& strRefName) {
  // Holds references to the caller's collections, so it must not outlive this call.
  Targets targets{rcolProcedures, rcolGroups, rcolEnums, rcolClasses, rcolReferences};
  // A failure (no project, no reference of that name) reads nothing more.
  vb::TryCall([&] {
    const auto references = active_project::Project()->References();
    if (strRefName.empty()) {
      for (const auto& reference : *references) ReferenceScan(*reference, targets);
    } else {
      ReferenceScan(*references->Item(strRefName), targets);
    }
  });
}

void clsScanTLI::ReferenceScan(const ide::Reference& reference, Targets& targets) {
  std::string name, full_path;
  // Starts as true so that a failure while reading the name or the state counts as a broken
  // reference. A failure on the path alone leaves it empty, which the test below also turns away.
  bool broken = true;
  vb::TryCall([&] {
    name = reference.Name();
    broken = reference.IsBroken();
    full_path = reference.FullPath();
  });
  if (broken || full_path.empty()) return;
  // Trapped by itself, so a name that cannot be added does not keep the library from being read.
  vb::TryCall([&] { targets.references.Add(name, name); });
  TLI_Get(name, full_path, targets);
}

void clsScanTLI::TLI_Get(const std::string& name, const std::string& full_path, Targets& t) {
  // Declared outside the trapped block so that the error report at the end can still name the
  // member reached last.
  std::string last_member;
  // An item already held under its key is left out and the reading goes on.
  auto add = [](auto& collection, const auto& item, const std::string& key) {
    vb::TryCall([&] { collection.Add(item, key); });
  };
  auto [ok, error] = vb::TryCall([&] {
    // The application object is recognised below by comparing type names with this string, so it
    // has to be set before the types are fetched. For a library named Excel it is
    // "Excel_Unqualified".
    tli_->SetAppObjString(name + "_Unqualified");
    tli_->SetContainingFile(full_path);

    std::string help = basGlobal::StrTrimChars(tli_->HelpFile(), vb::vbNullChar, 1);
    const std::string upper = vb::UCase(name);
    if (upper == "VBA") {
      // Swaps the last seven characters for a subfolder and file name: "C:\Help\abc.chm" would
      // become "C:\Help\1033\VBLR6.CHM".
      help = vb::Left(help, vb::Len(help) - 7) + "1033\\VBLR6.CHM";
    } else if (upper == "ACCESS" || upper == "EXCEL" || upper == "WORD" || upper == "OFFICE") {
      auto [folder, file] = win::SplitLast(help);
      // Inserts the subfolder before the file name; the concatenation relies on the folder part
      // keeping its trailing backslash.
      help = folder + "1033\\" + file;
    }

    const auto types = tli_->GetTypes(nullptr, com::tliStDefault, true);
    for (const com::SearchItem& type : *types) {
      // This test comes first so that the application object yields a group with procedures
      // instead of falling through to the class entries.
      if (type.SearchType == com::tliStDeclarations || type.Name == tli_->AppObjString()) {
        auto group = std::make_shared<clsGroup>();
        group->Name = type.Name;
        group->Project = name;
        group->Number = type.TypeInfoNumber;
        const auto info = tli_->GetTypeInfo(group->Number);
        group->TypeKind = info->TypeKind();
        group->TypeKindStr = TypeKindStr(group->TypeKind);
        group->HelpStr = info->HelpString(0);
        // The group is stored before its members are read, so it stays in the model even if one of
        // them fails and ends the reading.
        add(t.groups, group, name + "." + group->Name);

        const auto members = tli_->GetMembers(type.SearchData, true);
        for (const com::SearchItem& member : *members) {
          if (member.InvokeKinds != com::INVOKE_FUNC && member.InvokeKinds != com::INVOKE_PROPERTYGET)
            continue;
          auto proc = std::make_shared<Ky_ProcDef>();
          proc->SetName(member.Name);
          proc->SetProject(name);
          proc->SetModuleName(type.Name);
          proc->SetGroupName(type.Name);
          const auto info_member = tli_->GetMemberInfo(type.SearchData, member.InvokeKinds, -1, member.Name);
          last_member = info_member->Name();
          const int32_t returns = info_member->ReturnType()->VarType();
          if (returns == com::VT_VOID || returns == com::VT_HRESULT) {
            proc->SetProcIsFunction(false);
          } else {
            proc->SetProcIsFunction(true);
            std::string type_name = GetReturnType(*info_member);
            // An empty name is how GetReturnType reports a Variant, and also what it gives after a
            // trapped error; both are shown as Variant.
            proc->SetProcReturnType(type_name.empty() ? "Variant" : type_name);
          }
          proc->SetProcArguments(ParamsGet(*info_member));
          proc->SetHelpStr(info_member->HelpString(0));
          proc->SetHelpFile(help);
          proc->SetHelpContext(info_member->HelpContext());
          // Must follow the setting of the name and help text, since it rewrites both, and precede
          // the key, which uses the corrected name. An emptied name means the procedure is to be
          // left out.
          LibraryNameFix(*proc);
          if (!proc->Name().empty()) t.procedures.AddProc(proc, name + "." + proc->Name());
        }
      } else if (type.SearchType == com::tliStConstants &&
                 tli_->GetTypeInfo(type.TypeInfoNumber)->TypeKind() == com::TKIND_ENUM) {
        auto enumeration = std::make_shared<clsEnum>();
        enumeration->SetName(type.Name);
        enumeration->SetProject(name);
        enumeration->SetHelpStr(tli_->GetTypeInfo(type.TypeInfoNumber)->HelpString(0));
        const auto members = tli_->GetMembers(type.SearchData, false);
        for (const com::SearchItem& member : *members) {
          auto constant = std::make_shared<clsConstant>();
          constant->SetName(member.Name);
          constant->SetEnumName(enumeration->Name());
          constant->SetProject(enumeration->Project());
          const auto info_member = tli_->GetMemberInfo(type.SearchData, member.InvokeKinds, -1, member.Name);
          constant->SetValue(vb::CStr(info_member->Value()));
          constant->SetHelpStr(info_member->HelpString(0));
          add(*enumeration, constant, constant->EnumName() + "." + constant->Name());
        }
        // Stored only once its constants are in, so a failure partway through leaves no
        // half-filled enum behind.
        t.enums.Add(enumeration, enumeration->Name());
      } else if (type.SearchType != 0 && type.SearchType != com::tliStConstants) {
        auto library_class = std::make_shared<clsLibClass>();
        library_class->Name = type.Name;
        library_class->Project = name;
        add(t.classes, library_class, name + "." + library_class->Name);
      }
    }
  });
  // A library that cannot be loaded or read is passed over quietly; anything else is reported.
  if (!ok && error.Number() != com::tliErrNotAvailable && error.Number() != com::tliErrCantLoadLibrary)
    vb::ReportError(error, 0, last_member, "clsScanTLI", ".TLI_Get");
}

std::string clsScanTLI::TypeKindStr(int16_t code) {
  // Indexed by the TYPEKIND value, so the order is fixed: 0 is an enum, 3 an interface, 7 a union.
  static const char* const kTexts[] = {"Enum",         "Record",  "Module",     "Interface",
                                       "Dispatch (*)", "CoClass", "Alias (**)", "Union"};
  return code >= 0 && code <= 7 ? kTexts[code] : "";
}

std::string clsScanTLI::GetReturnType(const com::MemberInfo& member) {
  std::string result;
  vb::Handler h("clsScanTLI.GetReturnType");
  h.Trap([&] {
    const auto var = member.ReturnType();
    const int32_t v = var->VarType();
    if (IsUserDefined(v)) {
      std::shared_ptr<com::TypeInfo> type;
      // A type that cannot be read gives "Unknown", which the caller keeps. A null type leaves the
      // result empty, which the caller turns into "Variant".
      if (!vb::TryCall([&] { type = var->TypeInfo(); }).first) {
        result = "Unknown";
      } else if (type) {
        result = QualifiedName(*var, *type);
      }
    } else if (v != com::VT_VARIANT && v != com::VT_VOID && v != com::VT_HRESULT) {
      result = WithoutArrayMark(var->TypedVariantTypeName(), v);
    }
  });
  return result;
}

std::shared_ptr<Ky_ProcArguments> clsScanTLI::ParamsGet(const com::MemberInfo& member) {
  auto arguments = std::make_shared<Ky_ProcArguments>();
  std::string long_text, short_text;
  vb::Handler h("clsScanTLI.ParamsGet");
  h.Trap([&] {
    const auto params = member.Parameters();
    // Leaves only the trapped block: the caller still gets an argument list, just an empty one.
    if (params->Count() == 0) return;
    // The type library reader signals a ParamArray by an optional count of -1.
    const bool variadic = params->OptionalCount() == -1;
    bool first = true;
    for (const auto& param : *params) {
      if (!first) {
        long_text += ", ";
        short_text += ", ";
      }
      first = false;
      const bool optional = param->Optional() || param->Default();
      if (optional) {
        long_text += variadic ? "[ParamArray " : "[";
        short_text += "[";
      }
      const auto var = param->VarTypeInfo();
      const int32_t v = var->VarType();
      const bool is_array = (v & kArrayBits) != 0;
      bool by_val = false, is_enum = false;
      std::string type_text;
      std::shared_ptr<com::TypeInfo> reached;
      if (IsUserDefined(v)) {
        const auto type = TypeOf(*var);
        reached = FollowAliases(type);
        // 8 lies just past the last TYPEKIND value, so an unreadable type or an alias that could
        // not be followed matches no named kind and takes the final branch.
        const int32_t kind = reached && reached->TypeKind() != com::TKIND_ALIAS ? reached->TypeKind() : 8;
        const int16_t level = var->PointerLevel();
        if (kind == com::TKIND_ENUM) {
          by_val = level == 0;
          is_enum = true;
        } else if (kind == com::TKIND_RECORD) {
          // VB passes records by reference only, whatever the pointer level.
          by_val = false;
        } else if (kind == com::TKIND_INTERFACE || kind == com::TKIND_DISPATCH ||
                   kind == com::TKIND_COCLASS) {
          // An object is itself a pointer, so one level is ByVal and two are ByRef. For enums and
          // plain values, level 0 is ByVal.
          by_val = level == 1;
        } else {
          by_val = level == 0;
        }
        if (by_val) long_text += "ByVal ";
        long_text += param->Name();
        short_text += param->Name();
        if (is_array) {
          long_text += "()";
          short_text += "()";
        }
        // Names the type as declared, not the one its aliases lead to; the followed type decides
        // only the passing mode and the default value.
        type_text = type ? QualifiedName(*var, *type) : "Unknown";
        long_text += " As " + type_text;
      } else {
        by_val = var->PointerLevel() == 0;
        if (by_val) long_text += "ByVal ";
        long_text += param->Name();
        short_text += param->Name();
        if (v == com::VT_VARIANT) {
          // A Variant gets no "As" clause in the long text, but its type is still recorded on the
          // argument.
          type_text = var->TypedVariantTypeName();
        } else if (is_array) {
          type_text = WithoutArrayMark(var->TypedVariantTypeName(), v);
          long_text += "() As " + type_text;
          short_text += "()";
        } else {
          type_text = var->TypedVariantTypeName();
          long_text += " As " + type_text;
        }
      }
      std::string default_text;
      if (optional) {
        if (param->Default()) {
          // With an enum the default appears as a member name, giving for example "[ByVal Mode As
          // Colour = Red]". A user-defined type that is no enum gives no text, and the " = " is
          // dropped too.
          default_text = ProduceDefaultValue(param->DefaultValue(), IsUserDefined(v) ? reached : nullptr);
          if (!default_text.empty()) long_text += " = " + default_text;
        }
        long_text += "]";
        short_text += "]";
      }
      auto argument = std::make_shared<Ky_ProcArgument>();
      argument->SetName(param->Name());
      argument->SetType_(type_text);
      argument->SetIsOptional(optional);
      argument->SetDefaultValue(default_text);
      argument->SetIsParamArray(variadic);
      argument->SetIsPassedByVal(by_val);
      argument->SetIsArray(is_array);
      argument->SetIsEnum(is_enum);
      arguments->Add(argument);
    }
    // Both texts are handed over only after the last parameter, so an error partway leaves them
    // unset while the arguments already added remain.
    arguments->StringOfArguments = long_text;
    arguments->ShortStringOfArguments = short_text;
  });
  return arguments;
}

std::string clsScanTLI::ProduceDefaultValue(const vb::Variant& value, std::shared_ptr<com::TypeInfo> type) {
  std::string result;
  vb::Handler h("clsScanTLI.ProduceDefaultValue");
  h.Trap([&] {
    if (!type) {
      // The formatter takes its value by non-const reference, hence the copy. Type 0 makes it use
      // the value's own type, so a string such as a"b comes back as "a""b".
      vb::Variant copy = value;
      int32_t var_type = 0;
      result = basGlobal::ValueToCodeLiteral(copy, var_type, nullptr, nullptr);
      return;
    }
    type = FollowAliases(type);
    if (!type || type->TypeKind() != com::TKIND_ENUM) return;
    const int32_t wanted = vb::CLng(value);
    for (const auto& member : type->Members())
      if (vb::CLng(member->Value()) == wanted) {
        // The first member with the wanted value wins when several share it. If none matches, the
        // result stays empty and no default is shown.
        result = member->Name();
        return;
      }
  });
  return result;
}

void clsScanTLI::LibraryNameFix(Ky_ProcDef& procedure) {
  // A copy, because the renaming still needs the old name to search the help text.
  const std::string old_name = procedure.Name();
  auto rename = [&](std::string_view marker, std::string_view suffix) {
    std::string base = vb::Replace(old_name, marker, "", 1, -1, vb::vbTextCompare);
    // "_B_str_Left" becomes "Left$" and "_B_var_Left" becomes "Left", which keeps the String and
    // Variant forms apart under different keys.
    base += suffix;
    procedure.SetHelpStr(vb::Replace(procedure.HelpStr(), old_name, base, 1, -1, vb::vbTextCompare));
    procedure.SetName(base);
  };
  if (old_name.starts_with("_B_str_")) {
    rename("_B_str_", "$");
  } else if (old_name.starts_with("_B_var_")) {
    rename("_B_var_", "");
  }
  // Runs after the renaming, so prefixed names have already lost their underscore. One that still
  // starts with it, such as "_NewEnum", is emptied and therefore not added by TLI_Get.
  if (!procedure.Name().empty() && procedure.Name().front() == '_') procedure.SetName("");
}
