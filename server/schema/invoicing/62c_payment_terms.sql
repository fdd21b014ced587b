-- Payment terms of the pay types: the days a transfer gives by default and the pay type
-- a receipt takes by default (cash).
ALTER TABLE paytype ADD COLUMN def_deadline INTEGER;
ALTER TABLE paytype ADD COLUMN default_flg VARCHAR2(1);
UPDATE paytype SET def_deadline = 0, default_flg = 'y' WHERE paytype_id = 1;
UPDATE paytype SET def_deadline = 8 WHERE paytype_id = 2;
UPDATE paytype SET def_deadline = 0 WHERE paytype_id = 3;
UPDATE paytype SET def_deadline = 30 WHERE paytype_id = 4;
