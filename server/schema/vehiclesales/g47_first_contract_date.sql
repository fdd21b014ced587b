-- The date a deal's first contract was made; a deal whose status says it is contracted
-- but has none is listed as inconsistent.
ALTER TABLE vehicle_order ADD COLUMN first_contract_date DATE;
-- The pre-contract's date under the name the sales list reads; the deal card keeps it
-- as precontract_date.
ALTER TABLE vehicle_order ADD COLUMN eloszerzodes_date DATE GENERATED ALWAYS AS (precontract_date) VIRTUAL;
