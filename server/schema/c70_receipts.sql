-- The receipt without a bill: the supplier QR labels received once each, the demo
-- supplier's QR label type, and a receipt of Alpen Autohandel left unfinished on its
-- temporary voucher (two lines of brake pads and oil filters into the main store).

ALTER TABLE move_temp_item ADD COLUMN billing_data_id INTEGER;

CREATE TABLE qrcode_received (
    label_id VARCHAR2(60) PRIMARY KEY,
    temp_id  INTEGER
);

INSERT INTO part_suppliers (sup_id, name, qr_code_type_id, supplier_id, deleted)
    VALUES (29001, 'Alpen Autohandel GmbH', 'DEMO_QR', 3, NULL);

INSERT INTO move_temp_head (temp_head_id, usr_id, memo, supply_voucher, cre_date, customer, prefix, site_id,
                            currency_id, rate)
    VALUES (29001, 1, 'Decemberi szállítás', 'AH-55907', '2026-12-16 00:00:00', 3, 'BEV', 1, NULL, 1);
INSERT INTO move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, quantity,
                            q_multiplayer, price, curr_price, value, curr_netto, to_type, to_id, unit_id)
    VALUES (29001, 29001, 1, 1, 29001, 'Fékbetét készlet első', 2, 1, 9800, 9800, 19600, 19600, 1, 1, 1),
           (29002, 29001, 1, 2, 29002, 'Olajszűrő betét', 6, 1, 1450, 1450, 8700, 8700, 1, 1, 1);

-- The demo administrator takes goods in (the purchase move type's right).
INSERT INTO zsm_function (function_code, description)
SELECT 'MOVETYPE_besz', 'Beszerzés (bevételezés)'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'MOVETYPE_besz');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000029070', 'demo_bevetelezes', 'Bevételezés');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000029070', 'MOVETYPE_besz');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000029070');
