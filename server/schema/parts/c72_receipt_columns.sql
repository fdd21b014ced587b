-- The receipt's checked quantity of a temporary line (a hidden column of its item grid).
ALTER TABLE move_temp_item ADD COLUMN complete_quantity NUMBER(14,4);
