-- The invoice a reminder item is about, so that the invoice list shows its reminders.
ALTER TABLE ert_tet ADD COLUMN invoice_document_guid VARCHAR2(40);
