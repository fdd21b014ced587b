-- The receipt without a bill: the supplier QR labels received once each, the billing data
-- line a receipt line came from, and the demo supplier's QR label type. (No unfinished
-- demo receipt: the temporary voucher tables keep the shell's own demo rows alone.)

ALTER TABLE move_temp_item ADD COLUMN billing_data_id INTEGER;

CREATE TABLE qrcode_received (
    label_id VARCHAR2(60) PRIMARY KEY,
    temp_id  INTEGER
);

INSERT INTO part_suppliers (sup_id, name, qr_code_type_id, supplier_id, deleted)
    VALUES (29001, 'Alpen Autohandel GmbH', 'DEMO_QR', 3, NULL);

-- The demo administrator takes goods in (the purchase move type's right).
INSERT INTO zsm_function (function_code, description)
SELECT 'MOVETYPE_besz', 'Beszerzés (bevételezés)'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'MOVETYPE_besz');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000029070', 'demo_bevetelezes', 'Bevételezés');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000029070', 'MOVETYPE_besz');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000029070');
