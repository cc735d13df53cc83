On Error GoTo {HANDLEERRORLABEL}
<end_of_top>
<cursor>
<begin_of_bottom>
{HANDLEEXITLABEL}:
    Exit {PROCEDURETYPE}
{HANDLEERRORLABEL}:
    MsgBox Err.Description, vbExclamation, "{MODULENAME}.{PROCEDURENAME}"
    Resume {HANDLEEXITLABEL}
