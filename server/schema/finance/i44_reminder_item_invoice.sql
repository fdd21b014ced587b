-- The invoice a reminder item is about, so that the invoice list shows its reminders.
ALTER TABLE ert_tet ADD COLUMN invoice_document_guid VARCHAR2(40);
-- The invoice list counts each invoice's reminder items.
CREATE INDEX ert_tet_invoice ON ert_tet (invoice_document_guid);
