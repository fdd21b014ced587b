-- The insurance of a repair order: the insurer, the kind of cover (C casco, O obligatory
-- liability), the franchise the customer bears and its discount, the obsolescence of the
-- items and of the painting, the VAT refund and the VAT the customer pays. The casco's
-- minimum franchise and share are the vehicle's (car_insurance).
ALTER TABLE workform ADD COLUMN insurance_id INTEGER;
ALTER TABLE workform ADD COLUMN casco_flag VARCHAR2(1);
ALTER TABLE workform ADD COLUMN wfranchise NUMBER(16,4);
ALTER TABLE workform ADD COLUMN franchise_discount NUMBER(16,4);
ALTER TABLE workform ADD COLUMN obsolate NUMBER(16,4);
ALTER TABLE workform ADD COLUMN obsolate_painting NUMBER(16,4);
ALTER TABLE workform ADD COLUMN return_tax VARCHAR2(1);
ALTER TABLE workform ADD COLUMN customer_vat NUMBER(16,4);

-- What an insurer's draft invoice leaves to the customer.
ALTER TABLE move_temp_head ADD COLUMN self_part NUMBER(16,4);
ALTER TABLE move_temp_head ADD COLUMN self_part_discount NUMBER(16,4);
ALTER TABLE move_temp_head ADD COLUMN obsolote NUMBER(16,4);
ALTER TABLE move_temp_head ADD COLUMN customer_vat NUMBER(16,4);
