Attribute VB_Name = "basTextTools"
Option Explicit

' Text helpers of the code library. The Line of Code Builder lists them under basTextTools and
' copies the one it calls into the project the first time it is used there.

Public Function Repeat(ByVal Text As String, ByVal Count As Long, Optional ByVal Separator As String = "") As String
    Dim lngIndex As Long

    For lngIndex = 1 To Count
        If lngIndex > 1 Then Repeat = Repeat & Separator
        Repeat = Repeat & Text
    Next
End Function

Public Function IsBlank(ByVal Text As String) As Boolean
    IsBlank = Len(Trim$(Text)) = 0
End Function

Public Sub AppendLine(ByRef Buffer As String, ByVal Text As String)
    Buffer = Buffer & Text & vbCrLf
End Sub
