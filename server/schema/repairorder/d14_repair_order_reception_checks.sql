-- What the reception notes on a repair order: the check list (Y handed in / done, N not,
-- empty not asked yet) and the discounts and surcharge the advisor applies.
ALTER TABLE workform ADD COLUMN vhc_licence VARCHAR2(1);
ALTER TABLE workform ADD COLUMN szervizfuzet VARCHAR2(1);
ALTER TABLE workform ADD COLUMN return_part VARCHAR2(1);
ALTER TABLE workform ADD COLUMN beszallitas VARCHAR2(1);
ALTER TABLE workform ADD COLUMN rent_car VARCHAR2(1);
ALTER TABLE workform ADD COLUMN supply_to_home VARCHAR2(1);
ALTER TABLE workform ADD COLUMN prewiew VARCHAR2(1);
ALTER TABLE workform ADD COLUMN extra_guar VARCHAR2(1);
ALTER TABLE workform ADD COLUMN re_repair VARCHAR2(1);
ALTER TABLE workform ADD COLUMN advice_telephone VARCHAR2(1);
ALTER TABLE workform ADD COLUMN waiter_indicator VARCHAR2(1);
ALTER TABLE workform ADD COLUMN order_discount VARCHAR2(1);
ALTER TABLE workform ADD COLUMN ageing_discont VARCHAR2(1);
ALTER TABLE workform ADD COLUMN marketing_discount VARCHAR2(1);
ALTER TABLE workform ADD COLUMN rust_fee VARCHAR2(1);
-- The demo's arrived Kuga came with its registration document and service booklet; the
-- customer waits.
UPDATE workform SET vhc_licence = 'Y', szervizfuzet = 'Y', waiter_indicator = 'Y' WHERE wkf_id = 12004;
-- The kind marks of the order: PDI, warranty by the dealer, goodwill, paintwork and
-- parts warranty (Y ticked, empty not).
ALTER TABLE workform ADD COLUMN pdi VARCHAR2(1);
ALTER TABLE workform ADD COLUMN jotallas VARCHAR2(1);
ALTER TABLE workform ADD COLUMN meltanyossag VARCHAR2(1);
ALTER TABLE workform ADD COLUMN fenyezes VARCHAR2(1);
ALTER TABLE workform ADD COLUMN alkatresz_gar VARCHAR2(1);
