-- The invoice search's indexes (its count of each invoice's modifications and of its
-- reminder items, a site's invoices by performance date) for a database made before their
-- tables' files had them (a new database has them from there).
CREATE INDEX IF NOT EXISTS invoice_modified ON invoice (inv_std_id) WHERE inv_std_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS invoice_site_day ON invoice (site_id, perform_date);
CREATE INDEX IF NOT EXISTS invoice_day ON invoice (perform_date);
CREATE INDEX IF NOT EXISTS ert_tet_invoice ON ert_tet (invoice_document_guid);
