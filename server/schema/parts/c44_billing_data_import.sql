-- The manufacturers' billing data as their delivery-note files give it: each item keeps
-- the file's texts beside the numbers the receipt matches on (invoice number, part
-- number, quantity, price).

ALTER TABLE billing_data ADD COLUMN make VARCHAR2(20);
ALTER TABLE billing_data ADD COLUMN shipment_note_num VARCHAR2(40);
ALTER TABLE billing_data ADD COLUMN art_name VARCHAR2(80);
ALTER TABLE billing_data ADD COLUMN invoice_date VARCHAR2(20);
ALTER TABLE billing_data ADD COLUMN sell_price NUMBER(16,4);
ALTER TABLE billing_data ADD COLUMN net_value NUMBER(16,4);
ALTER TABLE billing_data ADD COLUMN margin NUMBER(8,2);
ALTER TABLE billing_data ADD COLUMN dealer_code VARCHAR2(20);
ALTER TABLE billing_data ADD COLUMN line_reference VARCHAR2(40);
ALTER TABLE billing_data ADD COLUMN replacement_finis VARCHAR2(40);
ALTER TABLE billing_data ADD COLUMN delivery_status VARCHAR2(20);
CREATE INDEX billing_data_item ON billing_data (invoice_number, art_number);
