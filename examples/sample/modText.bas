Attribute VB_Name = "modText"
Option Explicit

' Text helpers shared by the forms.

Public Function PadLeft(ByVal Text As String, ByVal Width As Integer, Optional ByVal PadChar As String = " ") As String
    If Len(Text) >= Width Then
        PadLeft = Text
    Else
        PadLeft = String$(Width - Len(Text), PadChar) & Text
    End If
End Function

Public Function WordCount(ByVal Text As String) As Long
    Dim varWords As Variant
    Dim lngIndex As Long

    Text = Trim$(Text)
    If Len(Text) = 0 Then Exit Function
    varWords = Split(Text, " ")
    For lngIndex = LBound(varWords) To UBound(varWords)
        If Len(varWords(lngIndex)) > 0 Then WordCount = WordCount + 1
    Next
End Function

Public Function JoinNames(ParamArray Names() As Variant) As String
    Dim varName As Variant
    Dim strResult As String

    For Each varName In Names
        If Len(strResult) > 0 Then strResult = strResult & ", "
        strResult = strResult & varName
    Next varName
    JoinNames = strResult
End Function

Public Function Quote(ByVal Text As String) As String
    Quote = """" & Replace(Text, """", """""") & """"   ' "a" -> """a"""
End Function
