Do While {BOOLEAN:blnGoOn}
    <cursor>
Loop
