-- The daily finance list: the right to print it; the cashier (Varga Éva) and the
-- administrator have it.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('penzugyi_napi_gyorsr', 'Pénzügyi napi gyorsriport');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (11001, 'penzugyi_napi_gyorsr');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'penzugyi_napi_gyorsr');
