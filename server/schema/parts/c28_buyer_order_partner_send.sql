-- Buyer orders sent to the partner system: when the order was last sent and under which
-- order number (the stand-in records the send; no partner system answers here).
ALTER TABLE buyer_order_head ADD COLUMN plv_sent_date DATE;
ALTER TABLE buyer_order_head ADD COLUMN plv_order_number VARCHAR2(40);
