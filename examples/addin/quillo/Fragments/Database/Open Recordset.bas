Set {RECORDSET:rstData} = New ADODB.Recordset
{RECORDSET:rstData}.Open {STRING:strSql}, {CONNECTION:cnnData}, adOpenForwardOnly, adLockReadOnly
Do Until {RECORDSET:rstData}.EOF
    <cursor>
    {RECORDSET:rstData}.MoveNext
Loop
{RECORDSET:rstData}.Close
