-- The Czech vehicle register as the reference server answers for it: the register's
-- values of a few VINs (used when "edatacz_register_url" is empty; with it set the
-- register is asked over HTTP(S) at <url><VIN>), and the record of each save of values
-- taken over from it. Only Czech installations offer the interface, so no
-- installed_interface row is seeded.
CREATE TABLE edatacz_register (
    vin   VARCHAR2(17) NOT NULL,
    code  VARCHAR2(60) NOT NULL,
    value VARCHAR2(255)
);
INSERT INTO edatacz_register (vin, code, value) VALUES
    ('WF0AXXWPMAKA12345', 'make', 'FORD'),
    ('WF0AXXWPMAKA12345', 'model', 'KUGA'),
    ('WF0AXXWPMAKA12345', 'first_registration_date', '01.10.2021'),
    ('WF0AXXWPMAKA12345', 'mot_validity_date', '01.10.2025'),
    ('WF0AXXWPMAKA12345', 'registration_license_number', 'UJ 552301'),
    ('WF0AXXWPMAKA12345', 'engine_cylinder_capacity', '1498'),
    ('WF0AXXWPMAKA12345', 'engine_power_kw', '110/5800'),
    ('WF0AXXWPMAKA12345', 'mass', '1608'),
    ('WF0AXXWPMAKA12345', 'fuel_consumption_combined', '5.6/6,1'),
    ('WF0AXXWPMAKA12345', 'colour', 'ŠEDÁ'),
    ('WF0AXXWPMAKA12345', 'vehicle_category', 'M1'),
    ('WF0AXXWPMAKA12345', 'body_type', 'AF VÍCEÚČELOVÉ');
CREATE TABLE edatacz_check (
    edatacz_check_id INTEGER PRIMARY KEY,
    car_id           INTEGER,
    vin              VARCHAR2(17),
    check_date       DATE,
    saved_values     VARCHAR2(4000)
);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (97901, 100, 'edatacz_register_url', 'S', NULL, NULL, NULL, 'Cseh járműnyilvántartás címe');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('SYSTEM_PARAMS', 1, 97901, 'Cseh járműnyilvántartás címe');
