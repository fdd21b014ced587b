-- The delivery-note list: a cancelled note and the note that cancels it name each other.
ALTER TABLE shipment_head ADD COLUMN shipment_st_id INTEGER;
ALTER TABLE shipment_head ADD COLUMN shipment_std_id INTEGER;
ALTER TABLE shipment_head ADD COLUMN wkf_product_line VARCHAR2(120);
