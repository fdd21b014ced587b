-- What the invoice header search lists of an invoice besides its head.

-- The moment the buyer took the delivered invoice over.
ALTER TABLE invoice ADD COLUMN receive_date DATE;

-- The names of the delivery kinds and states by their codes, as the list shows them: the
-- partner card's names, and those of the kinds only the delivery window offers.
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description)
    SELECT upper('invoice_' || substr(list_name, 5)), 1, NULL, code, description FROM code_list
    WHERE list_name IN ('inv_transmission_types', 'inv_transmission_state') AND deleted IS NULL;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description) VALUES
    ('INVOICE_TRANSMISSION_TYPES', 1, NULL, 'invoice_in_email', 'Számla e-mailben (nyomtatással)'),
    ('INVOICE_TRANSMISSION_TYPES', 1, NULL, 'pdf_in_email', 'PDF számla e-mailben'),
    ('INVOICE_TRANSMISSION_TYPES', 1, NULL, 'pdf_in_email_lease_plan', 'PDF számla Lease Plan csomagban');

-- A vehicle is its own reference until it is a version of another: the lists that show a
-- vehicle's current data find it through its reference.
UPDATE car SET ref_id = car_id WHERE ref_id IS NULL;
CREATE TRIGGER car_own_reference AFTER INSERT ON car WHEN NEW.ref_id IS NULL
BEGIN
    UPDATE car SET ref_id = NEW.car_id WHERE car_id = NEW.car_id;
END;

-- Every invoice has its guid, as the invoices the server writes do: what was paid on it,
-- when and by which documents is asked by it. The account items name their invoice by it.
UPDATE invoice SET inv_guid = printf('{00000000-0000-4000-8000-%012d}', inv_id) WHERE inv_guid IS NULL;
UPDATE customer_account SET invoice_document_guid = (SELECT i.inv_guid FROM invoice i WHERE i.inv_id = customer_account.inv_id)
    WHERE invoice_document_guid IS NULL AND document_type_id = 1 AND inv_id IS NOT NULL;
