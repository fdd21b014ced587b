-- The internal voucher a pro-forma write makes for its print belongs to the user who
-- printed it; it is deleted once printed (invoice_document.delete_proforma_intvoucher).
ALTER TABLE internal_voucher_head ADD COLUMN proforma_usr_id INTEGER;
