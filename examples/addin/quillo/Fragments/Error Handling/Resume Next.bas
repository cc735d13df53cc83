On Error Resume Next
<cursor>
If Err.Number <> 0 Then
    Debug.Print "{PROCEDURENAME}: " & Err.Description
    Err.Clear
End If
On Error GoTo 0
