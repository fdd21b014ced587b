-- A tray copy of a received invoice names it by the supplier's number: booking the copy finds
-- the module invoice of that number (or of the sales number) by an index, not by reading every
-- invoice.
CREATE INDEX IF NOT EXISTS invoice_supplier_number ON invoice (sup_inv_number) WHERE sup_inv_number IS NOT NULL;
