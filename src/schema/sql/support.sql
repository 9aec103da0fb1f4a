-- Support objects of the stored procedures and of the stored condition fragments.

-- Voucher open-lock: one registration per business number and tenant, naming
-- the workstation (IP address) and the running program (computer, process,
-- session) that hold the voucher open.
CREATE TABLE TempTable (
  id {ID},
  ywdh TEXT NOT NULL,
  SOFT_ZFDMC TEXT NOT NULL,
  myip TEXT NOT NULL,
  myhost TEXT,
  mypid INTEGER,
  mysession TEXT,
  UNIQUE (SOFT_ZFDMC, ywdh)
);

-- charindex(needle, haystack) as the stored condition fragments use it; on
-- SQLite the connection registers the same function.
{PG: CREATE FUNCTION charindex(needle TEXT, haystack TEXT) RETURNS INTEGER LANGUAGE sql IMMUTABLE AS 'SELECT strpos(haystack, needle)';}
