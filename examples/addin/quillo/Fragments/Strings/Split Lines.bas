{VARIANT:varLines} = Split({STRING:strText}, vbCrLf)
For {LONG:lngLine} = LBound({VARIANT:varLines}) To UBound({VARIANT:varLines})
    <cursor>
Next {LONG:lngLine}
