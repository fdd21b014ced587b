-- The repair order's other data: the invoice note, the print switches of the invoice, the
-- test drive, the casual customer, and the electronic service book and odometer sending
-- choices (the call-back date, the customer's satisfaction, the invoice explanation and
-- the invoice made in time have their columns in other files).
ALTER TABLE workform ADD COLUMN not_vhc_print VARCHAR2(1);
ALTER TABLE workform ADD COLUMN not_km_print VARCHAR2(1);
ALTER TABLE workform ADD COLUMN test_drive VARCHAR2(1);
ALTER TABLE workform ADD COLUMN casual_cutomer VARCHAR2(1);
ALTER TABLE workform ADD COLUMN send_to_serviceinfo VARCHAR2(1);
ALTER TABLE workform ADD COLUMN disable_rpzv_send_wkf_odometer VARCHAR2(1);
ALTER TABLE workform ADD COLUMN inv_memo VARCHAR2(2000);
