{STRING:strText} = Replace({STRING:strText}, {STRING:strFind}, {STRING:strWith})<cursor>
