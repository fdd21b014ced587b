-- The maker's registration of a repair order's vehicle (used-car or service warranty
-- contract) as the order keeps it: its kind ("SARA", "SAWA") and the state the maker
-- answered ("SUCCESS" once accepted).
ALTER TABLE workform ADD COLUMN esbol_reg_type VARCHAR2(4);
ALTER TABLE workform ADD COLUMN esbol_status VARCHAR2(20);
