-- What the partner search's criteria read: removable discount heads and the repair
-- orders' creation date.

ALTER TABLE discount_head ADD COLUMN deleted VARCHAR2(1);
ALTER TABLE workform ADD COLUMN cre_date DATE;
UPDATE workform SET cre_date = visit_date;
