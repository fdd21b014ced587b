-- The demo closings of the parts statistics close a month through its last moment, as the
-- other closings do: dated on the first day of the next month, a closing would also close
-- that day, and on the first of a month nothing dated today could be written.
UPDATE store_close_head SET close_date = date('now', 'start of month', '-1 months', '-1 day') || ' 23:59:59'
 WHERE store_close_id = 8301;
UPDATE store_close_head SET close_date = date('now', 'start of month', '-1 day') || ' 23:59:59'
 WHERE store_close_id = 8302;
