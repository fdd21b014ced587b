-- The accounting switches the client reads by code that had no row yet, and a few that
-- show each editor of the switches window: a colour, a picked number, a site and a
-- project chosen from their lists, a value only shown, and an internal one never listed.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description, sql_str,
                           listfield, keyfield, readonly, invisible) VALUES
    (34511, 900, 'folyamatos_aranyositas', 'F', NULL, NULL, NULL, 'Folyamatos áfa arányosítás', NULL, NULL, NULL,
     NULL, NULL),
    (34512, 900, 'vat_report_without_storno', 'F', NULL, NULL, NULL, 'Áfa bevallás stornó bizonylatok nélkül', NULL,
     NULL, NULL, NULL, NULL),
    (34513, 900, 'nyito_vegyes_modosithato', 'F', NULL, NULL, NULL, 'Nyitó vegyes bizonylat módosítható', NULL, NULL,
     NULL, NULL, NULL),
    (34514, 900, 'disable_db_orderby_for_universal_accounting_queries', 'F', NULL, NULL, NULL,
     'Lekérdezések rendezése a kliensen', NULL, NULL, NULL, NULL, 'y'),
    (34525, 900, 'kont_hiba_szin', 'C', NULL, 255, NULL, 'Hibás kontírozás színe', NULL, NULL, NULL, NULL, NULL),
    (34526, 900, 'kont_alap_ugyintezo', 'E', NULL, NULL, NULL, 'Alapértelmezett kontírozó azonosító', NULL, NULL, NULL,
     NULL, NULL),
    (34527, 900, 'kont_alap_telephely', 'S', NULL, NULL, '001', 'Alapértelmezett könyvelési telephely',
     'select telephely, telephely || '' - '' || nev nev from k_telephely where status = ''E'' order by telephely',
     'nev', 'telephely', NULL, NULL),
    (34528, 900, 'kont_alap_projekt', 'N', NULL, 32001, NULL, 'Alapértelmezett projekt',
     'select u.id, p.description megnev from k_ugylet u join params_name p on p.table_id = get_table_id(''K_UGYLET'') and p.lang_id = :langid and p.record_id = u.id where u.status = ''E'' order by 2',
     'megnev', 'id', NULL, NULL),
    (34529, 900, 'konyv_adatbazis_verzio', 'R', NULL, NULL, '2026.4', 'Könyvelési adatbázis verziója', NULL, NULL,
     NULL, NULL, NULL),
    (34530, 900, 'konyv_belso_allapot', 'I', NULL, 1, NULL, 'Belső állapotjelző', NULL, NULL, NULL, NULL, NULL),
    (34531, 900, 'konyv_zaras_tiltas', 'F', NULL, NULL, NULL, 'Könyvelési zárás tiltása', NULL, NULL, NULL, 'y',
     NULL);

-- The fixed-asset car accounts are account numbers (texts), not colours.
UPDATE system_params SET params_type = 'S' WHERE code IN ('targyi_tech', 'targyi_nyer', 'targyi_veszt')
    AND params_type = 'C';
