For {LONG:lngIndex} = 1 To {LONG:lngCount=10}
    <cursor>
Next {LONG:lngIndex}
