VERSION 5.00
Begin VB.Form frmMain 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Sample Orders"
   ClientHeight    =   4230
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   6150
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   4230
   ScaleWidth      =   6150
   StartUpPosition =   1  'CenterOwner
   Begin VB.Frame fraState 
      Caption         =   "&State"
      Height          =   1455
      Left            =   3360
      TabIndex        =   6
      Top             =   120
      Width           =   2655
      Begin VB.OptionButton optState 
         Caption         =   "&New"
         Height          =   255
         Index           =   0
         Left            =   240
         TabIndex        =   7
         Top             =   360
         Value           =   -1  'True
         Width           =   2175
      End
      Begin VB.OptionButton optState 
         Caption         =   "&Paid"
         Height          =   255
         Index           =   1
         Left            =   240
         TabIndex        =   8
         Top             =   720
         Width           =   2175
      End
   End
   Begin VB.CheckBox chkTax 
      Caption         =   "Include ta&x"
      Height          =   255
      Left            =   120
      TabIndex        =   4
      Top             =   1320
      Value           =   1  'Checked
      Width           =   2895
   End
   Begin VB.ComboBox cboCustomer 
      Height          =   315
      Left            =   1200
      Style           =   2  'Dropdown List
      TabIndex        =   1
      Top             =   120
      Width           =   1935
   End
   Begin VB.TextBox txtQuantity 
      Height          =   285
      Left            =   1200
      TabIndex        =   3
      Text            =   "1"
      Top             =   600
      Width           =   735
   End
   Begin VB.CommandButton cmdAction 
      Caption         =   "&Cancel"
      Cancel          =   -1  'True
      Height          =   375
      Index           =   1
      Left            =   4800
      TabIndex        =   10
      Top             =   3720
      Width           =   1215
   End
   Begin VB.CommandButton cmdAction 
      Caption         =   "&OK"
      Default         =   -1  'True
      Height          =   375
      Index           =   0
      Left            =   3480
      TabIndex        =   9
      Top             =   3720
      Width           =   1215
   End
   Begin VB.Label lblQuantity 
      Caption         =   "&Quantity:"
      Height          =   255
      Left            =   120
      TabIndex        =   2
      Top             =   630
      Width           =   975
   End
   Begin VB.Label lblCustomer 
      Caption         =   "C&ustomer:"
      BeginProperty Font 
         Name            =   "MS Sans Serif"
         Size            =   8.25
         Charset         =   0
         Weight          =   700
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   150
      Width           =   975
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private WithEvents mCustomer As clsCustomer
Attribute mCustomer.VB_VarHelpID = -1
Private mblnLoading As Boolean

Private Sub Form_Load()
    Dim objCustomer As clsCustomer

    mblnLoading = True
    For Each objCustomer In gCustomers
        cboCustomer.AddItem objCustomer.Name
        cboCustomer.ItemData(cboCustomer.NewIndex) = objCustomer.CustomerID
    Next
    If cboCustomer.ListCount > 0 Then cboCustomer.ListIndex = 0
    mblnLoading = False
End Sub

Private Sub cboCustomer_Click()
    If mblnLoading Then Exit Sub
    Set mCustomer = gCustomers(CStr(cboCustomer.ItemData(cboCustomer.ListIndex)))
End Sub

Private Sub cmdAction_Click(Index As Integer)
    Select Case Index
        Case 0
            If Not IsNumeric(txtQuantity.Text) Then
                MsgBox "Please enter a quantity.", vbExclamation, APP_TITLE
                txtQuantity.SetFocus
                Exit Sub
            End If
            Unload Me
        Case 1
            Unload Me
    End Select
End Sub

Private Sub mCustomer_CreditChanged(ByVal OldLimit As Currency, ByVal NewLimit As Currency)
    Caption = APP_TITLE & " - credit " & Format$(NewLimit, "#,##0.00")
End Sub

Private Sub txtQuantity_KeyPress(KeyAscii As Integer)
    ' digits and Backspace only
    If Not (KeyAscii >= 48 And KeyAscii <= 57) And KeyAscii <> 8 Then KeyAscii = 0
End Sub
