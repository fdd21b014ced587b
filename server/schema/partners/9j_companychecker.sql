-- The online company data check: off in the demo, and no outside register set up.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (97401, 100, 'companychecker_enabled', 'F', NULL, NULL, NULL, 'Cégadatok online ellenőrzése'),
    (97402, 100, 'companychecker_url', 'S', NULL, NULL, NULL, 'Cégadat-ellenőrző szolgáltatás címe');
