-- A site may account VAT on a cash basis: its invoices carry the mark of it.
ALTER TABLE site ADD COLUMN cash_settlement VARCHAR2(1);
