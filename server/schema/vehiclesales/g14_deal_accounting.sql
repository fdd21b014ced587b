-- The deal card's customer settlement: the trade-in flag, the settlement's own amounts,
-- the separately invoiced accessories and the trade-in's agreed price, debt and
-- over-valuation, with the demo's contracted fleet deal settled.

ALTER TABLE vehicle_order ADD COLUMN trade_in VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN cus_ac_official_dues_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN cus_ac_payment_voucher_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN cus_ac_other_incomings_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN cus_ac_other_outgoings_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN vehicle_property_tax_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN acc_price_excluded_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN vhc_comp_agreed_price NUMBER;
ALTER TABLE vehicle_order ADD COLUMN vhc_comp_credit_price NUMBER;
ALTER TABLE vehicle_order ADD COLUMN vhc_comp_overvaluation_price NUMBER;

UPDATE vehicle_order SET ins_tpi_amount_initial = 17100, cus_ac_official_dues_amount = 46500,
       vehicle_property_tax_amount = 18000, vhc_comp_agreed_price = 2000000, vhc_comp_credit_price = 500000,
       vhc_comp_overvaluation_price = 150000, trade_in = 'y'
 WHERE vehicle_order_id = 16004;
