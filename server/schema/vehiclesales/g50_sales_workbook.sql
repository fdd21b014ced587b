-- The vehicle sales workbook: the purchase prefix of new vehicles and the extra-warranty
-- accessory it counts by, set for the demo.
INSERT INTO system_params (code, params_type, str_value, description) VALUES
    ('new_car_buying_prefix', 'S', 'UJB', 'Új jármű beszerzés előtag');
INSERT INTO system_params (code, params_type, num_value, description) VALUES
    ('extra_warranty', 'N', 1, 'Extra garancia');
