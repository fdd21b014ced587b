-- Supplier tenders as the tender list reads them: the tender's id, number parts and line
-- quantity under the names the client uses, the article's stock unit, a prefix of the
-- incoming tenders and two demo tenders of a parts supplier.
ALTER TABLE sup_tender_head ADD COLUMN ten_id INTEGER GENERATED ALWAYS AS (sup_tender_head_id) VIRTUAL;
ALTER TABLE sup_tender_head ADD COLUMN ten_prefix VARCHAR2(10) GENERATED ALWAYS AS (tender_prefix) VIRTUAL;
ALTER TABLE sup_tender_head ADD COLUMN ten_year INTEGER GENERATED ALWAYS AS (tender_year) VIRTUAL;
ALTER TABLE sup_tender_head ADD COLUMN ten_serial INTEGER GENERATED ALWAYS AS (tender_serial) VIRTUAL;
ALTER TABLE sup_tender_item ADD COLUMN ten_id INTEGER GENERATED ALWAYS AS (sup_tender_head_id) VIRTUAL;
ALTER TABLE sup_tender_item ADD COLUMN tenitem_id INTEGER GENERATED ALWAYS AS (sup_tender_item_id) VIRTUAL;
ALTER TABLE sup_tender_item ADD COLUMN ten_quantity NUMBER(14,4) GENERATED ALWAYS AS (quantity) VIRTUAL;
ALTER TABLE article ADD COLUMN store_unit_id INTEGER GENERATED ALWAYS AS (art_unit_id) VIRTUAL;

INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description, prefix_group_id, ser_length)
    VALUES (5501, 'SZAJ', 1, 1, 'Szállítói árajánlat', 1, 5);

INSERT INTO sup_tender_head (sup_tender_head_id, tender_prefix, tender_year, tender_serial, cus_id, site_id, cre_date,
                             usr_id, memo)
VALUES (5501, 'SZAJ', 2026, 1, 7, 1, '2026-11-12 00:00:00', 1, 'Téli fékakció'),
       (5502, 'SZAJ', 2026, 2, 7, 1, '2026-12-03 00:00:00', 1, NULL);
INSERT INTO sup_tender_item (sup_tender_item_id, sup_tender_head_id, item_no, art_id, quantity, price)
VALUES (5501, 5501, 1, 101, 10, 14200), (5502, 5501, 2, 102, 4, 19800), (5503, 5502, 1, 101, 6, 13900);
