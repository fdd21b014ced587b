-- The service categories (work types) as their register keeps them: a default labour
-- category, the booking title of their work items and a cost cover; names per language
-- in params_name under 'WORK_TYPE'.

ALTER TABLE work_type ADD COLUMN def_category INTEGER;
ALTER TABLE work_type ADD COLUMN book_id INTEGER;
ALTER TABLE work_type ADD COLUMN costcover_id INTEGER;
UPDATE work_type SET def_category = 1, costcover_id = 2,
       book_id = (SELECT min(book_id) FROM inv_booking_codes WHERE in_out_flag = 2);
