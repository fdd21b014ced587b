-- The demo's companies as the partner card writes and reads them: a company is 'T'
-- (a sole trader 'E', a public body 'K', a private person none).
UPDATE customer SET cus_firm_flg = 'T' WHERE cus_firm_flg IN ('Y', 'y');
