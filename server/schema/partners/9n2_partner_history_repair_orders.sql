-- The call-back after a repair: when the customer was called and whether satisfied
-- ('y' yes, 'n' no answer, empty: not satisfied). The fleet's Kuga was called back a
-- week after its warranty repair.
ALTER TABLE workform ADD COLUMN callback_date DATE;
ALTER TABLE workform ADD COLUMN customer_satisfied VARCHAR2(1);
UPDATE workform SET callback_date = '2025-02-10 00:00:00', customer_satisfied = 'y',
       cus_memo = 'Kuplung csúszik, garanciális javítás.'
 WHERE wkf_id = 2;
