-- The parts clerk records the supplier's invoice of the goods she received: the invoice
-- list's New offers her the incoming-invoice prefix (BSZ) only with the right on that
-- invoice type, which her seed gave for the normal (outgoing) type alone.
INSERT INTO zsm_record_right (user_id, table_id, record_id, write_right)
SELECT 11001, 'INV_TYPE', 3, 'y'
 WHERE EXISTS (SELECT 1 FROM users WHERE user_id = 11001)
   AND NOT EXISTS (SELECT 1 FROM zsm_record_right WHERE user_id = 11001 AND table_id = 'INV_TYPE' AND record_id = 3);
