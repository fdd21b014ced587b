-- The repair-order prefix prints the repair order ("Munkalap A4") and its tender, not an
-- invoice layout.
UPDATE prefix SET default_format_id = 14201, voucher_format_id = 14202
 WHERE prefix_value = 'MU' AND prefix_group_id = 6 AND default_format_id = 6301;
