'---------------------------------------------------------------------------
' Module    : {MODULENAME}
' Author    : {AUTHOR}
' Company   : {COMPANYNAME}
' Copyright : {COPYRIGHT}
' Created   : {DATE}
' Purpose   : {DESCRIPTION}
'---------------------------------------------------------------------------
