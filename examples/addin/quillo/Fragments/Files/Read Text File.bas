{INTEGER:intFile} = FreeFile
Open {STRING:strPath} For Input As #{INTEGER:intFile}
Do Until EOF({INTEGER:intFile})
    Line Input #{INTEGER:intFile}, {STRING:strLine}
    <cursor>
Loop
Close #{INTEGER:intFile}
