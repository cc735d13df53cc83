Private Const mcstrModule As String = "{MODULENAME}"
