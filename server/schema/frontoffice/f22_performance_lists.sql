-- The labour performance lists: a labour line's job type (wjobtype) and labour category
-- on invoices, internal vouchers and delivery notes, a delivery note line's price and
-- discount, an internal voucher line's invoiced value, the workshop kind of each job type (1 mechanics, 2 body shop) and the names
-- of the labour categories.
ALTER TABLE inv_item ADD COLUMN wjobtype INTEGER;
ALTER TABLE inv_item ADD COLUMN cat_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN wjobtype INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN cat_id INTEGER;
ALTER TABLE shipment_item ADD COLUMN wjobtype INTEGER;
ALTER TABLE shipment_item ADD COLUMN cat_id INTEGER;
-- What an internal voucher line was invoiced at, where its prefix prints the selling price,
-- and the booking code it is booked under.
ALTER TABLE internal_voucher_item ADD COLUMN inv_netto NUMBER(16,4);
ALTER TABLE internal_voucher_item ADD COLUMN book_id INTEGER;

CREATE TABLE work_type (
    worktype_id      INTEGER PRIMARY KEY,
    bmi_work_type_id INTEGER,
    deleted          VARCHAR2(1)
);
INSERT INTO work_type (worktype_id, bmi_work_type_id) VALUES (1, 1), (2, 1), (3, 2);

INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'LABOUR_CATEGORY', 1, cat_id, description FROM labour_category
 WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'LABOUR_CATEGORY' AND p.record_id = cat_id);

-- The demo's suspension repair: Tóth Péter's hour and a half of general labour.
UPDATE inv_item SET wjobtype = 1, cat_id = 1 WHERE invitem_id = 1409101;
INSERT INTO labour_worker (labour_worker_id, witem_id, cus_link_id, inv_time, invitem_id)
VALUES (1409101, 1400111, 4, 1.5, 1409101);
