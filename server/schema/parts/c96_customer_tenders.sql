-- Customer tenders as the tender window writes them: the head keeps the vehicle, the
-- export type, the free-stock print choice, its print count and layout; each line keeps
-- its number, unit, text, memo, VAT code, the discount and price-list rules that priced
-- it and whether its discount went into the unit price.
ALTER TABLE tender_head ADD COLUMN print_count INTEGER;
ALTER TABLE tender_head ADD COLUMN form_id INTEGER;
ALTER TABLE tender_head ADD COLUMN car_id INTEGER;
ALTER TABLE tender_head ADD COLUMN export_type INTEGER;
ALTER TABLE tender_head ADD COLUMN print_freestore VARCHAR2(1);
ALTER TABLE tender_head ADD COLUMN wkf_id INTEGER;

ALTER TABLE tender_item ADD COLUMN item_no INTEGER;
ALTER TABLE tender_item ADD COLUMN unit_id INTEGER;
ALTER TABLE tender_item ADD COLUMN description VARCHAR2(200);
ALTER TABLE tender_item ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE tender_item ADD COLUMN tax_id INTEGER;
ALTER TABLE tender_item ADD COLUMN discount_id INTEGER;
ALTER TABLE tender_item ADD COLUMN pm_discount_id INTEGER;
ALTER TABLE tender_item ADD COLUMN discount_to_price VARCHAR2(1);
ALTER TABLE tender_item ADD COLUMN refence_supl_price NUMBER(16,4);
ALTER TABLE tender_item ADD COLUMN item_date DATE;
CREATE INDEX tender_item_head ON tender_item (ten_id);

-- A quotation of the demo dealership to Dunakanyar Flotta Kft. for its service van.
UPDATE tender_head SET valid_to = '2026-10-14 00:00:00', memo = 'Fékjavítás anyagai', print_count = 0,
                       export_type = 1
 WHERE ten_id = 9301;
UPDATE tender_item SET item_no = 1, unit_id = 1 WHERE tenitem_id = 9301;
UPDATE tender_item SET item_no = 2, unit_id = 1 WHERE tenitem_id = 9302;

-- The demo administrator writes and views customer tenders.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'tender_view'), (1, 'tender_edit');
