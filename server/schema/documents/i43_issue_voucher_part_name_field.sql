-- The demo's issue voucher names its part by the voucher's own part-name field, which puts
-- the part's former numbers before its name where the store asks for them
-- ("old_parts_in_voucher"); without that setting it prints the name alone, as before.
UPDATE biz_mezo SET ertek = '#KIVETJEGY_CIKKNEV#' WHERE formm_id = 6302022 AND ertek = '#CIKKNEV#';
