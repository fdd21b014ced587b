-- The accounting titles as the titles register keeps them: a status of their own ("E"
-- live, "N" deleted, kept in step with the earlier deleted mark), a validity period, a
-- technical flag; who may see and keep them; and a few more demo titles by kind, one of
-- them with a sub-title; the rights of the cash desk and bank account registers; and the
-- accounting prefixes.
ALTER TABLE k_jogcimek ADD COLUMN status VARCHAR2(1) NOT NULL DEFAULT 'E';
ALTER TABLE k_jogcimek ADD COLUMN valid_date_from DATE;
ALTER TABLE k_jogcimek ADD COLUMN valid_date_to DATE;
ALTER TABLE k_jogcimek ADD COLUMN k_jogc_technikai VARCHAR2(1) NOT NULL DEFAULT 'N';
UPDATE k_jogcimek SET status = 'N' WHERE torolt IS NOT NULL;

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_jogcimek_lek', 'Jogcímek megtekintése'),
    ('konyvfunc_jogcimek_edit', 'Jogcímek szerkesztése');
INSERT INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_jogcimek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_jogcimek_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_jogcimek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_jogcimek_edit');

INSERT INTO k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus, k_jogc_fkvszam,
                        k_jogc_fkvszam_k, k_jogc_dimenziok, alternativ_enabled, k_alternativ_enabled, vevo_szall)
VALUES
    ('381001', 'Pénztári befizetés', 'P', 5, 'B', '381', NULL, 'KKNKNNNN', 'N', 'N', NULL),
    ('384001', 'Banki jóváírás', 'B', 4, 'B', '384', NULL, 'KKNKNNNN', 'N', 'N', NULL),
    ('912001', 'Használt gépjármű eladás', 'S', 1, 'B', '912', NULL, 'KKKKKNNN', 'Y', 'N', 'V'),
    ('912001A', 'Használt gépjármű eladás - bizományos', 'S', 1, 'B', '912', NULL, 'KKKKKNNN', 'N', 'N', 'V'),
    ('468001', 'ÁFA átvezetés', 'E', 6, 'K', '467', '468', 'KKNKNNNN', 'N', 'N', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_JOGCIMEK', 1, k_jogc_id, NULL, k_jogc_megnevezes, NULL FROM k_jogcimek
    WHERE k_jogc_id IN ('381001', '384001', '912001', '912001A', '468001');
-- The cash desk's own income and expense titles (the booking codes VEGYBV and VEGYKV name
-- them): a cash-in or payout under them is posted to their account, not to the payer's.
INSERT INTO k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus, k_jogc_fkvszam,
                        k_jogc_fkvszam_k, k_jogc_dimenziok, alternativ_enabled, k_alternativ_enabled, vevo_szall)
VALUES
    ('P03', 'Egyéb pénztári bevétel', 'P', 5, 'B', '96', NULL, 'KKNKNNNN', 'N', 'N', NULL),
    ('P04', 'Egyéb pénztári kiadás', 'P', 5, 'K', '53', NULL, 'KKNKKNNN', 'N', 'N', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_JOGCIMEK', 1, k_jogc_id, NULL, k_jogc_megnevezes, NULL FROM k_jogcimek
    WHERE k_jogc_id IN ('P03', 'P04');

-- The cash desks and bank accounts of accounting: who may see them and give them their
-- ledger accounts.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_ptarhelyek_lek', 'Pénztárhelyek megtekintése'),
    ('konyvfunc_ptarhelyek_edit', 'Pénztárhelyek szerkesztése'),
    ('konyvfunc_bankszamlak_lek', 'Bankszámlák megtekintése'),
    ('konyvfunc_bankszamlak_edit', 'Bankszámlák szerkesztése');
INSERT INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_ptarhelyek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_ptarhelyek_edit'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_bankszamlak_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_bankszamlak_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_ptarhelyek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_ptarhelyek_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_bankszamlak_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_bankszamlak_edit');

-- The accounting prefixes of the own miscellaneous documents, and who keeps them.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_szla_kontirozhat', 'Számlák kontírozása');
INSERT INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_szla_kontirozhat'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_szla_kontirozhat');
INSERT INTO prefix (prefix_id, prefix_value, description, k_ugyi_id, acc_status) VALUES
    (33001, 'VK', 'Vegyes könyvelés', NULL, 'E'),
    (33002, 'VKA', 'Vegyes könyvelés - Kiss Anna', 12, 'E'),
    (33003, 'ZAR', 'Zárás', NULL, 'N');
