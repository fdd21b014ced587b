-- The payment type and deadline the advisor set on the repair order's head for its payer;
-- none means the prefix's fixed ones, else the payer's defaults.
ALTER TABLE workform ADD COLUMN def_wkf_paytype_id INTEGER;
ALTER TABLE workform ADD COLUMN def_wkf_deadline INTEGER;
