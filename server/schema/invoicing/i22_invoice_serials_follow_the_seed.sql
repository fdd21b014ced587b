-- The serial counters of the prefixes stand at least at the last serial an invoice of the
-- prefix and year already carries, so the next invoice takes a number nobody holds.
INSERT INTO serial_number (prefix_id, year, last_serial)
SELECT p.prefix_id, i.inv_year, max(i.inv_serial) FROM invoice i JOIN prefix p ON p.prefix_value = i.prefix
WHERE p.deleted IS NULL AND i.inv_year IS NOT NULL AND i.inv_serial IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM serial_number s WHERE s.prefix_id = p.prefix_id AND s.year = i.inv_year)
GROUP BY p.prefix_id, i.inv_year;
UPDATE serial_number SET last_serial = (
    SELECT max(i.inv_serial) FROM invoice i JOIN prefix p ON p.prefix_value = i.prefix
    WHERE p.prefix_id = serial_number.prefix_id AND i.inv_year = serial_number.year)
WHERE last_serial < (
    SELECT max(i.inv_serial) FROM invoice i JOIN prefix p ON p.prefix_value = i.prefix
    WHERE p.prefix_id = serial_number.prefix_id AND i.inv_year = serial_number.year);
