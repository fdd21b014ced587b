-- Delivery notes. What a written note keeps besides its number and buyer: its stock voucher, memo,
-- currency and rate; and per line its part, item type, price, discount and values.
ALTER TABLE shipment_head ADD COLUMN voucher_id INTEGER;
ALTER TABLE shipment_head ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE shipment_head ADD COLUMN currency_id INTEGER;
ALTER TABLE shipment_head ADD COLUMN rate NUMBER(12,4);
ALTER TABLE shipment_head ADD COLUMN shipment_address_id INTEGER;
ALTER TABLE shipment_item ADD COLUMN art_id INTEGER;
ALTER TABLE shipment_item ADD COLUMN item_no INTEGER;
ALTER TABLE shipment_item ADD COLUMN temptype_id INTEGER;
ALTER TABLE shipment_item ADD COLUMN description VARCHAR2(200);
ALTER TABLE shipment_item ADD COLUMN price NUMBER(16,4);
ALTER TABLE shipment_item ADD COLUMN discount NUMBER(8,4);
ALTER TABLE shipment_item ADD COLUMN value NUMBER(16,4);
ALTER TABLE shipment_item ADD COLUMN tax_rate NUMBER(8,4);
ALTER TABLE shipment_item ADD COLUMN tax_value NUMBER(16,4);
ALTER TABLE shipment_item ADD COLUMN locator VARCHAR2(20);
