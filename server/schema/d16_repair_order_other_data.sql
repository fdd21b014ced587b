-- The repair order's other data: the invoice explanation and note, the print switches of
-- the invoice, the test drive, the casual customer, the invoice made in time, and the
-- electronic service book and odometer sending choices (the call-back date and the
-- customer's satisfaction have their columns already).
ALTER TABLE workform ADD COLUMN inv_explained VARCHAR2(1);
ALTER TABLE workform ADD COLUMN not_vhc_print VARCHAR2(1);
ALTER TABLE workform ADD COLUMN not_km_print VARCHAR2(1);
ALTER TABLE workform ADD COLUMN test_drive VARCHAR2(1);
ALTER TABLE workform ADD COLUMN casual_cutomer VARCHAR2(1);
ALTER TABLE workform ADD COLUMN repair_ok_date VARCHAR2(1);
ALTER TABLE workform ADD COLUMN send_to_serviceinfo VARCHAR2(1);
ALTER TABLE workform ADD COLUMN disable_rpzv_send_wkf_odometer VARCHAR2(1);
ALTER TABLE workform ADD COLUMN inv_memo VARCHAR2(2000);
