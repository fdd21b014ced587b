-- Kovács János, the demo's first partner, is a private person: the partner card and the
-- search read a private person by an empty kind ('M' reads as a company there) and keep
-- the surname and forename apart, as every later private partner of the demo has them.
UPDATE customer SET cus_firm_flg = NULL, surname = 'Kovács', forename = 'János' WHERE cus_id = 1;
