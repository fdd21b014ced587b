-- The two deposit invoices of Dunakanyar Flotta Kft. that the invoice chooser and the
-- deposit settlement offer were seeded as new vehicle invoices, though their prefix ESZ is
-- the deposit invoices' (kind 5): only an advance can be deducted on a later invoice.
UPDATE invoice SET inv_type_id = 5 WHERE inv_id IN (10, 11) AND prefix = 'ESZ' AND inv_type_id = 8;
