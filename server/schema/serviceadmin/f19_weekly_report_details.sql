-- The weekly report's detail lists: a repair order's reception marks (a tender made, the
-- customer satisfied, the invoice explained) and a buyer order's reservation day.
ALTER TABLE workform ADD COLUMN tender_exist VARCHAR2(1);
ALTER TABLE workform ADD COLUMN repair_ok_date VARCHAR2(1);
ALTER TABLE workform ADD COLUMN inv_explained VARCHAR2(1);
ALTER TABLE buyer_order ADD COLUMN total_reserve_date DATE;
