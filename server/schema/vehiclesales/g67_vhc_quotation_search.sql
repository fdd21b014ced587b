-- The vehicle order columns the quotation search lists: the supplier invoice of the vehicle
-- (its invoice id and the site code it was booked at) and the suspension mark.
ALTER TABLE vehicle_order ADD COLUMN factory_invoice_site_inv_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN factory_invoice_site_code VARCHAR2(20);
ALTER TABLE vehicle_order ADD COLUMN suspended_indicator VARCHAR2(1);
-- The demo charges registration tax and lets the quotation choose how its discounts are
-- worked out.
INSERT INTO system_params (code, params_type, flag, description) VALUES
    ('ncar_registration_vat_enabled', 'F', 'y', 'Regisztrációs adó az új jármű árában'),
    ('ncar_discount_calc_dif', 'F', 'y', 'Engedmény számítási módszer választható');
