-- The own site's dealer-code suffix of the start-up data (the Ford GWE file's dealer
-- suffix).
ALTER TABLE site ADD COLUMN self_dealer_code_suffix VARCHAR2(10);
