-- The manufacturer's diagnostic server: its connection parameters for the test and the
-- production system (empty until the dealer receives them) and the parts lists the
-- catalogue made for the dealer's orders.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (8711, 100, 'mercedes_xentry_srsds_user_name_test', 'S', NULL, NULL, NULL, 'XENTRY felhasználó (teszt)'),
    (8712, 100, 'mercedes_xentry_srsds_user_pass_test', 'S', NULL, NULL, NULL, 'XENTRY jelszó (teszt)'),
    (8713, 100, 'mercedes_xentry_srsds_service_endpoint_url_test', 'S', NULL, NULL, NULL, 'XENTRY szolgáltatás címe (teszt)'),
    (8714, 100, 'mercedes_xentry_srsds_user_name_prod', 'S', NULL, NULL, NULL, 'XENTRY felhasználó'),
    (8715, 100, 'mercedes_xentry_srsds_user_pass_prod', 'S', NULL, NULL, NULL, 'XENTRY jelszó'),
    (8716, 100, 'mercedes_xentry_srsds_service_endpoint_url_prod', 'S', NULL, NULL, NULL, 'XENTRY szolgáltatás címe');
CREATE TABLE xentry_parts_list (
    partslistid VARCHAR2(40) PRIMARY KEY,
    site_id     INTEGER,
    order_id    INTEGER,
    deleted     VARCHAR2(1)
);
INSERT INTO xentry_parts_list VALUES ('PL-2025-0411', 1, NULL, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('SYSTEM_PARAMS', 1, 8711, 'XENTRY felhasználó (teszt)'),
    ('SYSTEM_PARAMS', 1, 8712, 'XENTRY jelszó (teszt)'),
    ('SYSTEM_PARAMS', 1, 8713, 'XENTRY szolgáltatás címe (teszt)'),
    ('SYSTEM_PARAMS', 1, 8714, 'XENTRY felhasználó'),
    ('SYSTEM_PARAMS', 1, 8715, 'XENTRY jelszó'),
    ('SYSTEM_PARAMS', 1, 8716, 'XENTRY szolgáltatás címe');
