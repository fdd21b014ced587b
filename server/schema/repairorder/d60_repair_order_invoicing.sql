-- The documents a repair order is invoiced on: the job each invoice and internal voucher
-- line comes from, so that a storno gives exactly those jobs back to the order; the lines
-- of internal vouchers carry their VAT rate like the invoices' lines.
ALTER TABLE inv_item ADD COLUMN job_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN job_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN tax_rate NUMBER(8,4);
ALTER TABLE internal_voucher_head ADD COLUMN wptype_id INTEGER;
ALTER TABLE internal_voucher_head ADD COLUMN print_count INTEGER DEFAULT 0;
ALTER TABLE invoice ADD COLUMN wptype_id INTEGER;
-- The invoice a credit draft corrects.
ALTER TABLE move_temp_head ADD COLUMN site_voucher_id INTEGER;
-- A draft line's menu type: 1 the text line naming its job, 100 an authority fee.
ALTER TABLE move_temp_item ADD COLUMN menutype INTEGER;

-- The service advisor (nagyb) and the administrator write, list and cancel the repair
-- orders' invoices.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('W-INV_TYPE_Szerviz', 'Szerviz számla kiállítása'),
    ('R-INV_TYPE_Szerviz', 'Szerviz számlák megtekintése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'W-INV_TYPE_Szerviz'), (1, 'R-INV_TYPE_Szerviz'),
    (3, 'W-INV_TYPE_Szerviz'), (3, 'R-INV_TYPE_Szerviz'), (3, 'inv_storno');
