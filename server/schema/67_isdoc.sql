-- Received invoices imported from ISDOC documents: the booking choices the import
-- stores on the invoice and the document's identity.
ALTER TABLE invoice ADD COLUMN book_id INTEGER;
ALTER TABLE invoice ADD COLUMN costcover_id INTEGER;
ALTER TABLE invoice ADD COLUMN item_desc VARCHAR2(120);
ALTER TABLE invoice ADD COLUMN isdoc_uuid VARCHAR2(40);

-- Payment types are named per language like the other code tables, and kept when
-- deleted.
ALTER TABLE paytype ADD COLUMN deleted VARCHAR2(1);
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'PAYTYPE', 1, paytype_id, description FROM paytype;

-- Imported documents are attached to their invoice.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (6701, 100, 'attachment_enabled', 'F', 'y', NULL, NULL, 'Mellékletek csatolása importáláskor');
