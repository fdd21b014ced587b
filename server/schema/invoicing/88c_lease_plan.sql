-- The leasing company's invoice export: the dealer's supplier code at the leasing
-- company and the customers whose invoices the leasing company takes.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (8802, 100, 'lease_plan_supplierno', 'S', NULL, NULL, 'D10223344', 'Lease Plan szállító kód');
CREATE TABLE lease_plan_customer (
    cus_id INTEGER PRIMARY KEY
);
INSERT INTO lease_plan_customer VALUES (2);
