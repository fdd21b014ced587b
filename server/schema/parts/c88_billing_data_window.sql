-- The billing-data window: what a manufacturer says of a replaced part (the kind of the
-- replacement and the quantity adjusted), its switches, the import right of the demo
-- administrator, and a few demo rows of the demo brand (one replaced by a number without
-- a card, one by a number with a card, one cancelled, one taken in by a receipt).

ALTER TABLE billing_data ADD COLUMN repltype VARCHAR2(20);
ALTER TABLE billing_data ADD COLUMN adjustment_quantity NUMBER(14,4);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (12001, 100, 'billdata_manual_art_ins', 'F', NULL, NULL, NULL, 'Számlázási adatból cikkkarton másolás'),
    (12002, 100, 'verify_replacement_finis', 'F', NULL, NULL, NULL, 'Lecserélt cikkszám ellenőrzése választáskor'),
    (12003, 100, 'billdata_from_dealis', 'F', NULL, NULL, NULL, 'Ford számlázási adatok Dealis táblázatból');

INSERT INTO zsm_function (function_code, description)
SELECT 'biling_data_import', 'Gyártói számlázási adatok betöltése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'biling_data_import');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000071001', 'biling_data_import');

INSERT INTO billing_data (billing_data_id, brand_id, site_id, make, invoice_number, art_number, art_name, quantity,
                          price, sell_price, invoice_date, order_reference, shipment_note_num, delivery_status,
                          shipment_code, replacement_finis, repltype, adjustment_quantity, import_date) VALUES
    (12001, 1, 1, 'DEALIS', 'FD2612-0415', '1K0615301AA', 'Féktárcsa első', 2, 9800, 14500, '20261215', 'RND-1201',
     'SZL-88120', 'SHIPPED', 3, NULL, NULL, NULL, datetime('now', '-3 days')),
    (12002, 1, 1, 'DEALIS', 'FD2612-0415', '03L115562', 'Olajszűrő', 6, 1450, 2300, '20261215', 'RND-1201',
     'SZL-88120', 'SHIPPED', 3, '03L115562A', 'SUPERSEDED', NULL, datetime('now', '-3 days')),
    (12003, 1, 1, 'DEALIS', 'FD2612-0415', 'G052195M2X', 'Motorolaj 5W-30', 4, 2100, 3400, '20261215', 'RND-1202',
     'SZL-88121', 'SHIPPED', 5, 'G052195M2', 'SUPERSEDED', 4, datetime('now', '-3 days')),
    (12004, 1, 1, 'DEALIS', 'FD2612-0422', '5Q0698151', 'Fékbetét hátsó', 1, 6900, 10200, '20261218', 'RND-1203',
     'SZL-88207', 'CANCELLED', 4, NULL, NULL, -1, datetime('now', '-1 days')),
    (12005, 1, 1, 'DEALIS', 'FD2612-0422', '1K0615301AA', 'Féktárcsa első', 2, 9800, 14500, '20261218', 'RND-1203',
     'SZL-88207', 'SHIPPED', 3, NULL, NULL, NULL, datetime('now', '-1 days'));

-- The first of them came in by a receipt.
INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, movetype, voucher_date)
VALUES (12001, 'BEV', 2026, 1201, NULL, 1, datetime('now', '-2 days'));
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, billing_data_id)
VALUES (12001, 12001, 1, 2, 9800, 12001);
