-- The date a deal's first contract was made; a deal whose status says it is contracted
-- but has none is listed as inconsistent.
ALTER TABLE vehicle_order ADD COLUMN first_contract_date DATE;
