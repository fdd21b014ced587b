-- Booking the stock changes of a store closing (ELÁBÉ): when a booking was made and its
-- value, the right to book, and a demo: last month's closing waiting for its booking
-- with the receipts and issues moved up to it, one receipt not yet certified.
ALTER TABLE booking_head ADD COLUMN cre_date DATE;
ALTER TABLE booking_head ADD COLUMN value NUMBER(16,4);
ALTER TABLE booking_head ADD COLUMN usr_id INTEGER;
ALTER TABLE booking_head ADD COLUMN store_close_id INTEGER;
UPDATE booking_head SET cre_date = booking_date WHERE cre_date IS NULL;

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 10800, 100, 'booking_prefix', 'S', NULL, NULL, 'KV', 'Készletváltozás könyvelési bizonylat prefixe'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'booking_prefix');
INSERT INTO zsm_function (function_code, description)
SELECT 'send_elabe', 'Készletváltozások (ELÁBÉ) feladása'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'send_elabe');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000010800', 'demo_elabe', 'ELÁBÉ');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000010800', 'send_elabe');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000010800');

INSERT INTO store_close_head (store_close_id, stock_id, close_date, booked) VALUES
    (10800, 3, '2026-10-31 23:59:59', 'x'),
    (10801, 3, '2026-11-30 23:59:59', NULL);
