-- Partner merge: one row per merge (the partner merged away and the one that
-- remained, by id and name, with the stamps of the merge), and the right to merge.
CREATE TABLE IF NOT EXISTS cus_osszevez (
    id                      INTEGER PRIMARY KEY,
    regi_cus_id             INTEGER NOT NULL,
    regi_cus_name           VARCHAR2(200),
    uj_cus_id               INTEGER NOT NULL,
    uj_cus_name             VARCHAR2(200),
    record_create_date      DATE,
    record_create_user_name VARCHAR2(64),
    record_create_site_code VARCHAR2(10)
);
CREATE INDEX IF NOT EXISTS cus_osszevez_uj ON cus_osszevez (uj_cus_id);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('customer_mix', 'Partnerek összevezetése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'customer_mix');

-- The partners the program itself uses (none set in the demo installation).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT (SELECT COALESCE(MAX(param_id), 0) FROM system_params) + p.n, 100, p.code, 'N', NULL, NULL, NULL, p.descr
  FROM (SELECT 1 n, 'def_sup' code, 'Alapértelmezett szállító' descr
        UNION ALL SELECT 2, 'receipt_customer', 'Nyugtás vevő'
        UNION ALL SELECT 3, 'def_finanszirozo', 'Alapértelmezett finanszírozó'
        UNION ALL SELECT 4, 'own_site_as_customer', 'Saját telephely mint partner'
        UNION ALL SELECT 5, 'QDP_QDL_customer', 'QDP/QDL partner') p
 WHERE NOT EXISTS (SELECT 1 FROM system_params s WHERE s.code = p.code);

-- Their display names, which a refused merge quotes.
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'SYSTEM_PARAMS', 1, s.param_id, s.description FROM system_params s
 WHERE s.code IN ('def_sup', 'receipt_customer', 'def_finanszirozo', 'own_site_as_customer', 'QDP_QDL_customer')
   AND NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'SYSTEM_PARAMS' AND p.record_id = s.param_id);
