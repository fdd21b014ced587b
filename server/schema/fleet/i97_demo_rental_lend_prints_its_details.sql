-- The demo's returned fleet lend was billed with its details asked for on the internal
-- voucher, so the voucher prints the rental under its lines.
UPDATE fa_lend SET print_details = 'y' WHERE lend_id = 9701;
