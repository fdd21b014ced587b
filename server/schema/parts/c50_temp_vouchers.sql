-- Temporary voucher heads: the invoice a head stands for, the delivery-note invoice mark
-- and the preloaded invoices that are never listed as suspended vouchers.
ALTER TABLE move_temp_head ADD COLUMN invoiceid INTEGER;
ALTER TABLE move_temp_head ADD COLUMN shipment_invoice VARCHAR2(1);
ALTER TABLE move_temp_head ADD COLUMN preloaded_invoice_indicator VARCHAR2(1);
