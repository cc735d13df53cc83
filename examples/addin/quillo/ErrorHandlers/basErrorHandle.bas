Attribute VB_Name = "{MODULENAME}"
{MODULEHEADER}Option Explicit

' Reports a run-time error trapped in a procedure of {PROJECTNAME}; vstrSource names the procedure.
Public Sub {PROCEDURENAME}(ByVal vstrSource As String)
    Dim strMessage As String

    strMessage = "Error " & Err.Number & " in " & vstrSource & ":" & vbCrLf & Err.Description
    Debug.Print strMessage
    MsgBox strMessage, vbExclamation, App.Title
End Sub
