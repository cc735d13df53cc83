#pragma once
// The IDE's enumerations, with the values the extensibility library gives them.
#include <cstdint>

namespace ide {

enum vbext_ComponentType : int32_t {
  vbext_ct_StdModule = 1,
  vbext_ct_ClassModule = 2,
  vbext_ct_MSForm = 3,
  vbext_ct_ResFile = 4,
  vbext_ct_VBForm = 5,
  vbext_ct_VBMDIForm = 6,
  vbext_ct_PropPage = 7,
  vbext_ct_UserControl = 8,
  vbext_ct_DocObject = 9,
  vbext_ct_RelatedDocument = 10,
  vbext_ct_ActiveXDesigner = 11,
  // A document of the host application (a database's form or report module): code only, without a
  // file of its own or a designer, never listed in a .vbp. Only a host makes one.
  vbext_ct_Document = 100,
};

enum vbext_ProcKind : int32_t { vbext_pk_Proc = 0, vbext_pk_Let = 1, vbext_pk_Set = 2, vbext_pk_Get = 3 };

enum vbext_ProjectType : int32_t {
  vbext_pt_StandardExe = 0,
  vbext_pt_ActiveXExe = 1,
  vbext_pt_ActiveXDll = 2,
  vbext_pt_ActiveXControl = 3,
};

enum vbext_WindowType : int32_t {
  vbext_wt_CodeWindow = 0,
  vbext_wt_Designer = 1,
  vbext_wt_Browser = 2,
  vbext_wt_Watch = 3,
  vbext_wt_Locals = 4,
  vbext_wt_Immediate = 5,
  vbext_wt_ProjectWindow = 6,
  vbext_wt_PropertyWindow = 7,
  vbext_wt_Find = 8,
  vbext_wt_FindReplace = 9,
  vbext_wt_Toolbox = 10,
  vbext_wt_LinkedWindowFrame = 11,
  vbext_wt_MainWindow = 12,
  vbext_wt_Preview = 13,
  vbext_wt_ColorPalette = 14,
  vbext_wt_ToolWindow = 15,
};

enum vbext_RefKind : int32_t { vbext_rk_TypeLib = 0, vbext_rk_Project = 1 };

enum vbext_CodePaneview : int32_t { vbext_cv_ProcedureView = 0, vbext_cv_FullModuleView = 1 };

enum vbext_VBADisplayModel : int32_t { vbext_dm_SDI = 0, vbext_dm_MDI = 1 };

enum vbext_ControlType : int32_t { vbext_ct_Light = 1, vbext_ct_Standard = 2, vbext_ct_Container = 3 };

// Errors the IDE raises of its own.
inline constexpr int32_t errIllegalControlName = 50132;
inline constexpr int32_t errUnspecified = static_cast<int32_t>(0x80004005u);  // E_FAIL

}  // namespace ide
