For Each {VARIANT:varItem} In {COLLECTION:colItems}
    <cursor>
Next {VARIANT:varItem}
