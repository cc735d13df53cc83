Attribute VB_Name = "modMain"
'---------------------------------------------------------------------------
' Module    : modMain
' Purpose   : start-up, shared declarations and the order book
'---------------------------------------------------------------------------
Option Explicit

Private Const cstrModule As String = "modMain"

Public Const APP_TITLE As String = "Sample Orders"
Public Const MAX_ORDERS As Long = 500
Global Const DEFAULT_DISCOUNT = 0.05

Public Enum OrderState
    osNew = 0
    osPaid = 1
    osShipped = 2
    osCancelled = -1
End Enum

Private Enum LogLevel
    llInfo
    llWarning
    llError
End Enum

Public Type OrderLine
    ProductCode As String * 8
    Quantity As Integer
    UnitPrice As Currency
End Type

Private Type AppState
    Started As Date
    UserName As String
End Type

Public Declare Function GetTickCount Lib "kernel32" () As Long
Private Declare Function GetUserNameA Lib "advapi32.dll" (ByVal lpBuffer As String, _
    nSize As Long) As Long
Private Declare Sub Sleep Lib "kernel32" (ByVal dwMilliseconds As Long)

Public gCustomers As colCustomers
Public gstrLastError As String
Private mState As AppState
Dim mlngOrderCount As Long, mblnDirty As Boolean

Public Sub Main()
    On Error GoTo ErrHandler

    Set gCustomers = New colCustomers
    mState.Started = Now
    mState.UserName = CurrentUser()
    LoadCustomers
    frmMain.Show
    Exit Sub

ErrHandler:
    LogMessage llError, "Main: " & Err.Description
End Sub

Public Function CurrentUser() As String
    Dim strBuffer As String
    Dim lngSize As Long

    strBuffer = String$(255, vbNullChar)
    lngSize = Len(strBuffer)
    If GetUserNameA(strBuffer, lngSize) <> 0 Then
        CurrentUser = Left$(strBuffer, lngSize - 1)
    Else
        CurrentUser = "unknown"
    End If
End Function

Private Sub LoadCustomers()
    Dim objCustomer As clsCustomer
    Dim intIndex As Integer

    For intIndex = 1 To 3
        Set objCustomer = New clsCustomer
        objCustomer.CustomerID = intIndex
        objCustomer.Name = "Customer " & CStr(intIndex)
        objCustomer.CreditLimit = 1000 * intIndex
        gCustomers.Add objCustomer, CStr(intIndex)
    Next intIndex
End Sub

Public Function OrderTotal(Lines() As OrderLine, Optional ByVal Discount As Double = DEFAULT_DISCOUNT, _
                           Optional ByVal IncludeTax As Boolean = True) As Currency
    Dim intLine As Integer
    Dim curTotal As Currency

    For intLine = LBound(Lines) To UBound(Lines)
        curTotal = curTotal + Lines(intLine).Quantity * Lines(intLine).UnitPrice
    Next intLine
    curTotal = curTotal * (1 - Discount)
    If IncludeTax Then curTotal = curTotal * 1.2
    OrderTotal = curTotal
End Function

Public Function StateText(ByVal State As OrderState) As String
    Select Case State
        Case osNew: StateText = "New"
        Case osPaid: StateText = "Paid"
        Case osShipped: StateText = "Shipped"
        Case Else: StateText = "Cancelled"
    End Select
End Function

Private Sub LogMessage(ByVal Level As LogLevel, ByVal Text As String)
    Static lngCount As Long

    lngCount = lngCount + 1
    If Level = llError Then gstrLastError = Text
    Debug.Print Format$(Now, "hh:nn:ss") & " [" & lngCount & "] " & Text ' to the Immediate window
End Sub

Public Sub WaitFor(ByVal Milliseconds As Long)
    Dim lngStart As Long

    lngStart = GetTickCount
    Do While GetTickCount - lngStart < Milliseconds
        DoEvents
        Sleep 10
    Loop
End Sub
