Private Const cstrModule As String = "{MODULENAME}"
