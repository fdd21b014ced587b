-- A supplier's part references as the supplier price list keeps them: the stored and
-- recommended prices (normal and rush), the wholesale price, the rush margin, the
-- defaults of a new part (unit, group, VAT, KSH), order and weight data and the day of
-- the last change.

ALTER TABLE supplier_ref ADD COLUMN sell_price NUMBER(16,4) GENERATED ALWAYS AS (price) VIRTUAL;
ALTER TABLE supplier_ref ADD COLUMN sell_price_1 NUMBER(16,4);
ALTER TABLE supplier_ref ADD COLUMN recomended_price NUMBER(16,4);
ALTER TABLE supplier_ref ADD COLUMN recomended_price_1 NUMBER(16,4);
ALTER TABLE supplier_ref ADD COLUMN qmb_recommended_price NUMBER(16,4);
ALTER TABLE supplier_ref ADD COLUMN rabat_margin_id INTEGER;
ALTER TABLE supplier_ref ADD COLUMN art_unit INTEGER;
ALTER TABLE supplier_ref ADD COLUMN artgroup_id INTEGER;
ALTER TABLE supplier_ref ADD COLUMN tax_id INTEGER;
ALTER TABLE supplier_ref ADD COLUMN kshnumber INTEGER;
ALTER TABLE supplier_ref ADD COLUMN min_order_quantity INTEGER;
ALTER TABLE supplier_ref ADD COLUMN net_weight INTEGER;
ALTER TABLE supplier_ref ADD COLUMN last_modified DATE;

-- Demo: the brake pads' reference priced from its recommended price.
UPDATE supplier_ref SET price = 0, recomended_price = 17500, art_unit = 1, artgroup_id = 101, tax_id = 1
 WHERE supplier_ref_id = 9011;
