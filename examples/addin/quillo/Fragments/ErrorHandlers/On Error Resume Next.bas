    On Error Resume Next
<end_of_top>
