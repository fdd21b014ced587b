-- The imported Ford price list as the price files of the older parts system read it:
-- the VAT code, customs tariff and engine codes, the purchase prices and the future
-- margin of each part, and a dozen parts of the demo Ford supplier.

ALTER TABLE supplier_ref_temp ADD COLUMN vat1 VARCHAR2(1);
ALTER TABLE supplier_ref_temp ADD COLUMN csttarcode VARCHAR2(15);
ALTER TABLE supplier_ref_temp ADD COLUMN motorcode VARCHAR2(20);
ALTER TABLE supplier_ref_temp ADD COLUMN orig_current_purchase_price NUMBER(16,4);
ALTER TABLE supplier_ref_temp ADD COLUMN orig_future_purchase_price NUMBER(16,4);
ALTER TABLE supplier_ref_temp ADD COLUMN future_margin_code VARCHAR2(20);
ALTER TABLE supplier_ref_temp ADD COLUMN future_margin_value NUMBER(8,2);

INSERT INTO supplier_ref_temp (supplier_ref_temp_id, cus_id, artnumber, art_descripion, ford_eurocode, ford_return_price,
                               current_recomended_price, future_recomended_price, future_price_valid_from,
                               e_part_number, current_margin_code, current_margin_value, future_margin_code,
                               future_margin_value, repltypecode, ref_artnumber, mli_code_code, mli_code_desc, vat1,
                               csttarcode, motorcode, orig_current_purchase_price, orig_future_purchase_price,
                               last_modified) VALUES
    (40001, 203, '1856721', 'Olajszűrő betét', NULL, NULL, 4200, 4450, datetime('now', '+10 days'),
     'XS6E  6714  AA', 'D1', 20, 'D1', 20, NULL, NULL, 'M01', 'Motor alkatrészek', 'A', '84212300', 'DURATEC', 2800,
     2950, datetime('now')),
    (40002, 203, '1738742', 'Fékbetét készlet első', NULL, NULL, 18900, NULL, NULL, '1S7J 2K021 BA', 'D2', 25, NULL,
     NULL, NULL, NULL, 'M02', 'Fékrendszer', 'A', '87083010', NULL, 12100, NULL, datetime('now')),
    (40003, 203, '1888108', 'Önindító', '12345', 38000, 96500, 98000, datetime('now', '-5 days'), 'AV6N 11000 BA',
     'D3', 30, 'D3', 32, 'S', '1888107', 'M03', 'Elektromos rendszer', 'A', '85114000', 'ECOBOOST', 61200, 62300,
     datetime('now')),
    (40004, 203, '2135432AB99', 'Ablaktörlő lapát', NULL, NULL, 5600, NULL, NULL, 'BM51 17528 AB', 'D1', 20, NULL, NULL,
     NULL, NULL, 'M04', 'Karosszéria', 'B', '85129090', NULL, 3400, NULL, datetime('now')),
    (40005, 203, '1727174', '   ', NULL, NULL, 990, NULL, NULL, 'W 703 411 S', 'D4', 15, NULL, NULL, NULL, NULL,
     'M01', 'Motor alkatrészek', 'A', '73181590', NULL, 610, NULL, datetime('now')),
    (40006, 203, '1916932', 'Vezérműszíj készlet', NULL, NULL, 41200, NULL, NULL, 'CM5G 6K288 BA', 'D2', 25, NULL,
     NULL, NULL, NULL, 'M01', 'Motor alkatrészek', 'A', '40103900', 'ECOBOOST', 27800, NULL, datetime('now')),
    (40007, 203, '1883037', 'Légszűrő', NULL, NULL, 7350, NULL, NULL, 'AV61 9601 AD', 'D1', 20, NULL, NULL, NULL, NULL,
     'M01', 'Motor alkatrészek', 'A', '84213100', NULL, 4700, NULL, datetime('now')),
    (40008, 203, '1779887', 'Pollenszűrő', NULL, NULL, 6120, NULL, NULL, 'AV6N 19G244 AA', 'D1', 20, NULL, NULL, NULL,
     NULL, 'M05', 'Klíma és fűtés', 'A', '84213920', NULL, 3900, NULL, datetime('now')),
    (40009, 203, '2022654', 'Generátor', '54321', 52000, 148000, NULL, NULL, 'DS7T 10300 DB', 'D3', 30, NULL, NULL,
     NULL, NULL, 'M03', 'Elektromos rendszer', 'A', '85115000', 'ECOBOOST', 98300, NULL, datetime('now')),
    (40010, 203, '1500523', 'Gyújtógyertya', NULL, NULL, 3150, NULL, NULL, 'CYFS 12Y 2', 'D4', 15, NULL, NULL, NULL,
     NULL, 'M01', 'Motor alkatrészek', 'A', '85111000', 'DURATEC', 2050, NULL, datetime('now')),
    (40011, 203, '1741302', 'Lengéscsillapító hátsó', NULL, NULL, 27600, NULL, NULL, '8V51 18080 BE', 'D2', 25, NULL,
     NULL, NULL, NULL, 'M06', 'Futómű', 'A', '87088055', NULL, 18700, NULL, datetime('now')),
    (40012, 203, '2099447', 'Kézikönyv', NULL, NULL, 2500, NULL, NULL, 'KK 2020', 'D4', 15, NULL, NULL, NULL, NULL,
     'M07', 'Kiadványok', 'B', '49011000', NULL, 1700, NULL, datetime('now'));
