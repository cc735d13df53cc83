If Len(Trim$({STRING:strText})) = 0 Then
    <cursor>
End If
