-- The importer's sales report counts the invoiced labour by its labour category.
ALTER TABLE inv_item ADD COLUMN labour_category_id INTEGER;

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('service_statistic', 'Szerviz statisztika');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'service_statistic');

-- Last month: a repair order invoiced with a part and two hours of labour, and a
-- counter sale of a part, both under the repair-order prefix MSZ, so that the sales and
-- manual invoice prefixes keep the numbering the invoicing cases expect.
INSERT INTO workform (wkf_id, car_id, visit_date, advisor) VALUES (7301, NULL, date('now', 'start of month', '-1 months',
    '+8 days') || ' 00:00:00', 1);
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, wkf_id, usr_id)
    VALUES (7301, 2, 'MSZ', 8301, 'MSZ-7301', date('now', 'start of month', '-1 months', '+9 days') || ' 10:20:00',
            date('now', 'start of month', '-1 months', '+9 days') || ' 00:00:00', 7301, 1),
           (7302, 1, 'MSZ', 8301, 'MSZ-7302', date('now', 'start of month', '-1 months', '+9 days') || ' 14:05:00',
            date('now', 'start of month', '-1 months', '+9 days') || ' 00:00:00', NULL, 1);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, art_name, quantity, netto, vin_number,
                      brand_id, labour_category_id)
    VALUES (7301, 7301, 1, 1, 8301, '1K0698451J', 'Fékbetét hátsó', 1, 16200, 'WVWZZZ1KZ8W073010', 1, NULL),
           (7302, 7301, 2, 2, NULL, NULL, 'Fékbetét csere', 2, 24000, 'WVWZZZ1KZ8W073010', 1, 1),
           (7303, 7302, 1, 1, 8304, '1K0955425A', 'Ablaktörlő lapát', 2, 10800, NULL, 1, NULL);
