#include "platform/ide/component_defaults.h"

#include "platform/ide/module_file.h"
#include "platform/ide/project_file.h"

namespace ide {

std::string_view DefaultNameBase(vbext_ComponentType type) {
  switch (type) {
    case vbext_ct_StdModule: return "Module";
    case vbext_ct_ClassModule: return "Class";
    case vbext_ct_VBForm: return "Form";
    case vbext_ct_VBMDIForm: return "MDIForm";
    case vbext_ct_PropPage: return "PropertyPage";
    case vbext_ct_UserControl: return "UserControl";
    case vbext_ct_DocObject: return "UserDocument";
    case vbext_ct_ActiveXDesigner: return "Designer";
    default: return "";
  }
}

NewComponentText NewComponentFile(vbext_ComponentType type, std::string_view name,
                                  vbext_ProjectType projectType) {
  NewComponentText t;
  std::string n(name);
  bool server = projectType != vbext_pt_StandardExe;
  auto attrs = [&](bool creatable, bool predeclared, bool exposed) {
    t.attributes = {NameAttribute(n), "Attribute VB_GlobalNameSpace = False",
                    std::string("Attribute VB_Creatable = ") + (creatable ? "True" : "False"),
                    std::string("Attribute VB_PredeclaredId = ") + (predeclared ? "True" : "False"),
                    std::string("Attribute VB_Exposed = ") + (exposed ? "True" : "False")};
  };
  switch (type) {
    case vbext_ct_StdModule:
    case vbext_ct_Document: t.attributes = {NameAttribute(n)}; break;
    case vbext_ct_ClassModule:
      t.header = {"VERSION 1.0 CLASS",
                  "BEGIN",
                  "  MultiUse = -1  'True",
                  "  Persistable = 0  'NotPersistable",
                  "  DataBindingBehavior = 0  'vbNone",
                  "  DataSourceBehavior  = 0  'vbNone",
                  "  MTSTransactionMode  = 0  'NotAnMTSObject",
                  "END"};
      attrs(true, false, server);
      break;
    case vbext_ct_VBForm:
      t.header = {"VERSION 5.00",
                  "Begin VB.Form " + n + " ",
                  "   Caption         =   " + Quote(n),
                  "   ClientHeight    =   3195",
                  "   ClientLeft      =   60",
                  "   ClientTop       =   345",
                  "   ClientWidth     =   4680",
                  "   LinkTopic       =   " + Quote(n),
                  "   ScaleHeight     =   3195",
                  "   ScaleWidth      =   4680",
                  "   StartUpPosition =   3  'Windows Default",
                  "End"};
      attrs(false, true, false);
      break;
    case vbext_ct_VBMDIForm:
      t.header = {"VERSION 5.00",
                  "Begin VB.MDIForm " + n + " ",
                  "   BackColor       =   &H8000000C&",
                  "   Caption         =   " + Quote(n),
                  "   ClientHeight    =   3195",
                  "   ClientLeft      =   60",
                  "   ClientTop       =   345",
                  "   ClientWidth     =   4680",
                  "   LinkTopic       =   " + Quote(n),
                  "   StartUpPosition =   3  'Windows Default",
                  "End"};
      attrs(false, true, false);
      break;
    case vbext_ct_UserControl:
    case vbext_ct_PropPage:
    case vbext_ct_DocObject: {
      std::string cls = type == vbext_ct_UserControl ? "VB.UserControl"
                        : type == vbext_ct_PropPage  ? "VB.PropertyPage"
                                                     : "VB.UserDocument";
      t.header = {"VERSION 5.00", "Begin " + cls + " " + n + " "};
      if (type == vbext_ct_PropPage) t.header.push_back("   Caption         =   " + Quote(n));
      t.header.insert(t.header.end(), {"   ClientHeight    =   3600", "   ClientLeft      =   0",
                                       "   ClientTop       =   0", "   ClientWidth     =   4800",
                                       "   ScaleHeight     =   3600", "   ScaleWidth      =   4800", "End"});
      attrs(true, false, server);
      break;
    }
    default: break;
  }
  return t;
}

}  // namespace ide
