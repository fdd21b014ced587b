-- The task's links to a marketing action, a buyer order and a customer type, beside
-- its vehicle and repair-order links; the task write stores every link it is given.
-- Like the repair order, the buyer order is kept by its number.
ALTER TABLE task ADD COLUMN link_action INTEGER;
ALTER TABLE task ADD COLUMN link_order VARCHAR2(20);
ALTER TABLE task ADD COLUMN link_cus_type INTEGER;
