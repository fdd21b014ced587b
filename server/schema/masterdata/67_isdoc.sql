-- Received invoices imported from ISDOC documents: the booking choices the import
-- stores on the invoice and the document's identity.
ALTER TABLE invoice ADD COLUMN book_id INTEGER;
ALTER TABLE invoice ADD COLUMN costcover_id INTEGER;
ALTER TABLE invoice ADD COLUMN item_desc VARCHAR2(120);
ALTER TABLE invoice ADD COLUMN isdoc_uuid VARCHAR2(40);

-- Payment types are kept when deleted.
ALTER TABLE paytype ADD COLUMN deleted VARCHAR2(1);

-- Imported documents are attached to their invoice.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (6701, 100, 'attachment_enabled', 'F', 'y', NULL, NULL, 'Mellékletek csatolása importáláskor');
