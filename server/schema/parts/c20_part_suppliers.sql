-- The part suppliers as their register keeps them: the supplying partner per brand and
-- article group, the system-brand flag, the margin and complaint surcharge, the order
-- surcharge type, and the brands that may use its electronic delivery notes. One live
-- record per partner, brand and group: a second one is refused as a unique key would.

ALTER TABLE part_suppliers ADD COLUMN id INTEGER GENERATED ALWAYS AS (sup_id) VIRTUAL;
ALTER TABLE part_suppliers ADD COLUMN supplier_id INTEGER;
ALTER TABLE part_suppliers ADD COLUMN brand_id INTEGER;
ALTER TABLE part_suppliers ADD COLUMN artgroup_id INTEGER;
ALTER TABLE part_suppliers ADD COLUMN system_type VARCHAR2(1);
ALTER TABLE part_suppliers ADD COLUMN deleted VARCHAR2(1);
ALTER TABLE part_suppliers ADD COLUMN margin_percent NUMBER(8,2);
ALTER TABLE part_suppliers ADD COLUMN complain_fee NUMBER(8,2);
ALTER TABLE part_suppliers ADD COLUMN add_charge_type INTEGER;

CREATE TABLE part_supplier_brands (
    sup_id   INTEGER NOT NULL,
    brand_id INTEGER NOT NULL,
    PRIMARY KEY (sup_id, brand_id)
);

CREATE TRIGGER part_suppliers_unique_live BEFORE UPDATE OF deleted ON part_suppliers
WHEN NEW.deleted IS NULL AND EXISTS (
    SELECT 1 FROM part_suppliers o WHERE o.sup_id <> NEW.sup_id AND o.deleted IS NULL
       AND o.supplier_id = NEW.supplier_id AND coalesce(o.brand_id, 0) = coalesce(NEW.brand_id, 0)
       AND coalesce(o.artgroup_id, 0) = coalesce(NEW.artgroup_id, 0))
BEGIN
    SELECT RAISE(ABORT, 'ORA-00001: unique constraint (PART_SUPPLIERS_UK) violated');
END;

-- Demo: the two suppliers are partners of the demo, the first one the system brand's.
UPDATE part_suppliers SET supplier_id = 3, brand_id = 1, system_type = 'y', add_charge_type = 1 WHERE sup_id = 1;
UPDATE part_suppliers SET supplier_id = 6, add_charge_type = 2, margin_percent = 12 WHERE sup_id = 2;
INSERT INTO part_supplier_brands (sup_id, brand_id) VALUES (1, 1);
