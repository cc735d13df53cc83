{INTEGER:intFile} = FreeFile
Open {STRING:strPath} For Output As #{INTEGER:intFile}
Print #{INTEGER:intFile}, {STRING:strText}<cursor>
Close #{INTEGER:intFile}
