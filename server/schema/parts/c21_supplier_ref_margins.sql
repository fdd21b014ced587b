-- The margin group of a supplier's part reference: a sale price row without a margin of
-- its own shows the margin of the reference of its part number.
ALTER TABLE supplier_ref ADD COLUMN margin_id INTEGER;

-- Demo: the front brake pads' supplier reference, with its margin group.
INSERT OR IGNORE INTO supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, price, margin_id)
VALUES (9011, 3, '1K0698151A', 'Bremsbelag vorne', 14200, 101);
