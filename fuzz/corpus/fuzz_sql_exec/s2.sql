select *
from
  "my table"
where id > 5 -- comment; with a semicolon