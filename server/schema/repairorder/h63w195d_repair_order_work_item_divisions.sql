-- The work-item divisions of a repaired order's documents: which work item a written
-- invoice or internal-voucher line came from and for which payer kind. The line names
-- its division (witdivide_id); an internal voucher's line is named in intvitem_id (its
-- invitem_id then 0). The seeded rows without a key take one.
ALTER TABLE witem_divide ADD COLUMN witdivide_id INTEGER;
ALTER TABLE witem_divide ADD COLUMN intvitem_id INTEGER;
UPDATE witem_divide SET witdivide_id = rowid WHERE witdivide_id IS NULL;
CREATE UNIQUE INDEX witem_divide_key ON witem_divide (witdivide_id);
ALTER TABLE inv_item ADD COLUMN witdivide_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN witdivide_id INTEGER;
