-- Settling the repair order: an internal voucher printed with sale prices, which the
-- order's document list may show and print at its list prices.
ALTER TABLE internal_voucher_head ADD COLUMN print_sellprice VARCHAR2(1);
