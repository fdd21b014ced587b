-- An invoice number is given once: whichever door writes an invoice (a copied prefix, a
-- restored serial, a second writer), the database takes no second invoice of a number.
CREATE UNIQUE INDEX IF NOT EXISTS invoice_filing_prefix_unique ON invoice (filing_prefix);
