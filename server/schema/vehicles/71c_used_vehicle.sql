-- Used-vehicle intake: the order's model year, the right to take vehicles in (the
-- administrator holds it), the prefix of the used vehicles' own order numbers and the
-- names of the used-vehicle order states.
ALTER TABLE vehicle_order ADD COLUMN model_year VARCHAR2(20);

INSERT INTO zsm_function (function_code, description) VALUES ('ucar_func_create', 'Használt gépkocsi felvitele');
INSERT INTO zsm_user_right (user_id, function_code) VALUES (1, 'ucar_func_create');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (7100, 100, 'ucar_order_prefix', 'S', NULL, NULL, 'HV-', 'Használt gépkocsi rendelésszám előtag');

INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('UCAR_CUSTOMER_STATUS', 1, 0, 'Beérkezés alatt'), ('UCAR_CUSTOMER_STATUS', 2, 0, 'Arriving'),
    ('UCAR_CUSTOMER_STATUS', 1, 1, 'Szabad'), ('UCAR_CUSTOMER_STATUS', 2, 1, 'Free'),
    ('UCAR_CUSTOMER_STATUS', 1, 2, 'Foglalt'), ('UCAR_CUSTOMER_STATUS', 2, 2, 'Reserved'),
    ('UCAR_CUSTOMER_STATUS', 1, 3, 'Eladott, nem átadott'), ('UCAR_CUSTOMER_STATUS', 2, 3, 'Sold, not handed over'),
    ('UCAR_CUSTOMER_STATUS', 1, 4, 'Javítás alatt'), ('UCAR_CUSTOMER_STATUS', 2, 4, 'Under repair'),
    ('UCAR_CUSTOMER_STATUS', 1, 6, 'Lezárt'), ('UCAR_CUSTOMER_STATUS', 2, 6, 'Closed'),
    ('UCAR_CUSTOMER_STATUS', 1, 99, 'Törölt'), ('UCAR_CUSTOMER_STATUS', 2, 99, 'Deleted');
