-- What a tender line is on a repair order's tender (part, labour, material ...), by the
-- repair order's item types; a parts tender's lines are parts (1) without it.
ALTER TABLE tender_item ADD COLUMN item_type INTEGER;
