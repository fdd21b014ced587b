-- The Ford WLTP interface's connection settings for the test and the production system
-- (empty until the dealer receives them); the service itself answers from the stand-in.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (8721, 100, 'ford_wltp_client_id_test', 'S', NULL, NULL, NULL, 'Ford WLTP client id (teszt)'),
    (8722, 100, 'ford_wltp_client_secret_test', 'S', NULL, NULL, NULL, 'Ford WLTP client secret (teszt)'),
    (8723, 100, 'ford_wltp_endpoint_url_test', 'S', NULL, NULL, NULL, 'Ford WLTP szolgáltatás címe (teszt)'),
    (8724, 100, 'ford_wltp_client_id_prod', 'S', NULL, NULL, NULL, 'Ford WLTP client id'),
    (8725, 100, 'ford_wltp_client_secret_prod', 'S', NULL, NULL, NULL, 'Ford WLTP client secret'),
    (8726, 100, 'ford_wltp_endpoint_url_prod', 'S', NULL, NULL, NULL, 'Ford WLTP szolgáltatás címe');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('SYSTEM_PARAMS', 1, 8721, 'Ford WLTP client id (teszt)'),
    ('SYSTEM_PARAMS', 1, 8722, 'Ford WLTP client secret (teszt)'),
    ('SYSTEM_PARAMS', 1, 8723, 'Ford WLTP szolgáltatás címe (teszt)'),
    ('SYSTEM_PARAMS', 1, 8724, 'Ford WLTP client id'),
    ('SYSTEM_PARAMS', 1, 8725, 'Ford WLTP client secret'),
    ('SYSTEM_PARAMS', 1, 8726, 'Ford WLTP szolgáltatás címe');
