-- Settling the repair order: an internal voucher printed with sale prices, which the
-- order's document list may show and print at its list prices.
ALTER TABLE internal_voucher_head ADD COLUMN print_sellprice VARCHAR2(1);
-- A draft line's verification state (-1 refused, 1 to 3 to be checked) and the fixed price
-- that exempts a part from the zero-price check.
ALTER TABLE move_temp_item ADD COLUMN verify INTEGER;
ALTER TABLE move_temp_item ADD COLUMN fixed_price NUMBER(16,4);
