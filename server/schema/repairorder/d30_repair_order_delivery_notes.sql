-- The repair order's gatherer documents are delivery notes: their lines keep the job they
-- came from and the values of the draft, so that the note can be listed, cancelled and
-- invoiced later on its own.
ALTER TABLE shipment_item ADD COLUMN job_id INTEGER;
ALTER TABLE shipment_item ADD COLUMN menutype INTEGER;
ALTER TABLE shipment_item ADD COLUMN tax_id INTEGER;
ALTER TABLE shipment_item ADD COLUMN unit_id INTEGER;
ALTER TABLE shipment_item ADD COLUMN memo VARCHAR2(2000);

