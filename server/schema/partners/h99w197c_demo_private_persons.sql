-- Demo partners written with the flag of another system ('M' for "magánszemély", 'N' for
-- "natural person") are private persons: the partner register, the card and the
-- invoices read a private person by an empty flag, and any other as a company.
UPDATE customer SET cus_firm_flg = NULL WHERE cus_id IN (202, 7101, 7161, 12803) AND cus_firm_flg IN ('M', 'N');
