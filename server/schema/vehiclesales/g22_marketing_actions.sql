-- Marketing actions as the deal card applies them: code, validity, the customer and the
-- supplier discount (an amount or a rate), the vehicles in scope and the expired mark.
ALTER TABLE action ADD COLUMN action_code VARCHAR2(40);
ALTER TABLE action ADD COLUMN action_date_begin DATE;
ALTER TABLE action ADD COLUMN action_date_end DATE;
ALTER TABLE action ADD COLUMN cus_discount_price NUMBER;
ALTER TABLE action ADD COLUMN cus_discount_rate NUMBER;
ALTER TABLE action ADD COLUMN sup_discount_rate NUMBER;
ALTER TABLE action ADD COLUMN vin_number VARCHAR2(30);
ALTER TABLE action ADD COLUMN brand_id INTEGER;
ALTER TABLE action ADD COLUMN model_id INTEGER;
ALTER TABLE action ADD COLUMN type_id INTEGER;
ALTER TABLE action ADD COLUMN design_id INTEGER;
ALTER TABLE action ADD COLUMN motortype_id INTEGER;
ALTER TABLE action ADD COLUMN model_year_id INTEGER;
ALTER TABLE action ADD COLUMN expired VARCHAR2(1);

UPDATE action SET action_code = 'TELIGUMI', action_date_begin = '2026-10-01 00:00:00',
       action_date_end = '2027-03-31 00:00:00', cus_discount_rate = 3, sup_discount_price = 150000
 WHERE action_id = 12;
UPDATE action SET action_code = 'GARPLUS', cus_discount_price = 250000, sup_discount_rate = 1 WHERE action_id = 13;
INSERT INTO action (action_id, action_category_id, action_code, action_date_begin, action_date_end,
                    cus_discount_rate, brand_id, model_id) VALUES
    (14, 1, 'FOCUS26', '2026-01-01 00:00:00', NULL, 5, 1, 1),
    (15, 1, 'NYAR25', '2025-06-01 00:00:00', '2025-08-31 00:00:00', 4, NULL, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('ACTION', 1, 14, 'Focus bevezető akció'), ('ACTION', 2, 14, 'Focus launch campaign'),
    ('ACTION', 1, 15, 'Nyári akció 2025'), ('ACTION', 2, 15, 'Summer campaign 2025');
