-- The periods of the books: one close date per kind with the history of its changes, the
-- accounting years, the VAT lists of the VAT periods, and the system parameters of
-- accounting.

-- Close-date kinds: 1 customer invoices, 2 supplier invoices, 3 stock, 4 the whole module,
-- 5 VAT, 6 accounting period, 7 year close. A document dated on or before its kind's date
-- may no longer be made or changed. Kinds 1 to 5 are the dates the session's start-up data
-- hands out.
CREATE TABLE acc_close_date (
    type        INTEGER PRIMARY KEY CHECK (type BETWEEN 1 AND 7),
    c_date      DATE NOT NULL,
    last_mode_d DATE,
    k_ugyi_id   INTEGER
);
CREATE TABLE acc_close_date_log (
    id          INTEGER PRIMARY KEY,
    type        INTEGER NOT NULL REFERENCES acc_close_date (type),
    c_date      DATE NOT NULL,
    last_mode_d DATE NOT NULL,
    k_ugyi_id   INTEGER
);
INSERT INTO qiro_sequences (name, value) VALUES ('ACC_CLOSE_DATE_LOG_SEQ', 100000);
INSERT INTO acc_close_date (type, c_date, last_mode_d, k_ugyi_id) VALUES
    (1, '2023-12-31 00:00:00', '2024-01-15 09:12:00', 1),
    (2, '2023-12-31 00:00:00', '2024-01-15 09:13:00', 1),
    (3, '2023-12-31 00:00:00', '2024-01-15 09:14:00', 1),
    (4, '2023-06-30 00:00:00', '2023-07-20 10:00:00', 1),
    (5, '2023-12-31 00:00:00', '2024-02-20 14:30:00', 1),
    (6, '2025-01-31 00:00:00', '2025-02-28 16:45:00', 1),
    (7, '2024-12-31 00:00:00', '2025-02-28 16:40:00', 1);
INSERT INTO acc_close_date_log (id, type, c_date, last_mode_d, k_ugyi_id)
    SELECT type, type, c_date, last_mode_d, k_ugyi_id FROM acc_close_date;

-- The years of the general ledger: 'E' open, 'Z' closed.
CREATE TABLE acc_year (
    ev           INTEGER PRIMARY KEY,
    status       VARCHAR2(1) NOT NULL DEFAULT 'E' CHECK (status IN ('E', 'Z')),
    opening_date DATE
);
INSERT INTO acc_year (ev, status, opening_date) VALUES
    (2024, 'Z', '2024-01-02 00:00:00'),
    (2025, 'E', '2025-01-03 00:00:00');

-- The VAT lists of the VAT periods: a general list (tax_head_id 0) or one of a return form,
-- a self-revision naming the list it revises. 'O' open, 'C' closed.
CREATE TABLE vat_list_rec (
    list_id       INTEGER PRIMARY KEY,
    main_list_id  INTEGER REFERENCES vat_list_rec (list_id),
    from_date     DATE NOT NULL,
    to_date       DATE NOT NULL,
    status        VARCHAR2(1) NOT NULL DEFAULT 'O' CHECK (status IN ('O', 'C')),
    record_create DATE,
    revizionalt   INTEGER NOT NULL DEFAULT 0,
    reviziokell   INTEGER NOT NULL DEFAULT 0,
    check_vat     INTEGER NOT NULL DEFAULT 0,
    tax_head_id   INTEGER NOT NULL DEFAULT 0,
    tax_head_name VARCHAR2(100)
);
INSERT INTO qiro_sequences (name, value) VALUES ('VAT_LIST_REC_SEQ', 100000);
INSERT INTO vat_list_rec (list_id, from_date, to_date, status, record_create, tax_head_id, tax_head_name) VALUES
    (1, '2025-01-01 00:00:00', '2025-01-31 00:00:00', 'O', '2025-02-18 11:00:00', 0, NULL),
    (2, '2025-02-01 00:00:00', '2025-02-28 00:00:00', 'O', '2025-03-18 11:00:00', 1, '2565 ÁFA bevallás'),
    (3, '2025-03-01 00:00:00', '2025-03-31 00:00:00', 'O', NULL, 0, NULL);

-- The system parameters accounting reads by code, under one group. Codes are unique across
-- all groups (system_num_value and the client read a parameter by its code alone), so
-- accounting takes the installation's own def_currency instead of a second one here.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (900, NULL, 'konyveles', NULL, NULL, NULL, NULL, 'Könyvelés'),
    (901, 900, 'fillerek szama', 'N', NULL, 2, NULL, 'Fillérek száma'),
    (903, 900, 'afa_kiegyenlites', 'F', NULL, NULL, NULL, 'Pénzforgalmi ÁFA kiegyenlítéskor'),
    (904, 900, 'biz_sz', 'F', 'y', NULL, NULL, 'Bizonylatszám kötelező'),
    (905, 900, 'ikt_sz', 'F', 'y', NULL, NULL, 'Iktatószám kötelező'),
    (906, 900, 'jogc_ir', 'F', NULL, NULL, NULL, 'Jogcím írható'),
    (907, 900, 'kont_dim_all_write', 'F', NULL, NULL, NULL, 'Dimenziók minden tételre'),
    (908, 900, 'nyito_egyenlegesitve', 'F', NULL, NULL, NULL, 'Nyitó tételek egyenlegesítve'),
    (909, 900, 'virtualis_nyito_hasznalat', 'F', NULL, NULL, NULL, 'Virtuális nyitás'),
    (910, 900, 'enable_VAT_date_chk', 'F', 'y', NULL, NULL, 'ÁFA dátum ellenőrzés'),
    (911, 900, 'not_enabled_konyvzar_message', 'F', NULL, NULL, NULL, 'Zárási üzenet tiltva'),
    (912, 900, 'VAT_last_day', 'S', NULL, NULL, '20', 'ÁFA bevallás utolsó napja'),
    (913, 900, 'kontyear_chk_day', 'S', NULL, NULL, '01.31', 'Főkönyvi év ellenőrzési napja'),
    (914, 900, 'kontyear_last_day', 'S', NULL, NULL, '05.31', 'Főkönyvi év utolsó napja'),
    (915, 900, 'TK_2_columns', 'F', 'y', NULL, NULL, 'Tartozik és követel két oszlopban'),
    (916, 900, 'bizben_elabetkont', 'F', NULL, NULL, NULL, 'ELÁBÉ kontírozás a bizonylatban'),
    (917, 900, 'forditva_kontiroz_enabled', 'F', NULL, NULL, NULL, 'Fordított kontírozás'),
    (918, 900, 'kont_negativ_enabled', 'F', NULL, NULL, NULL, 'Negatív kontírozás'),
    (919, 900, 'kont_sablon_enabled', 'F', 'y', NULL, NULL, 'Kontírozási sablonok'),
    (920, 900, 'torzsek_masterbol', 'F', 'y', NULL, NULL, 'Törzsadatok a központi rendszerből'),
    (921, 900, 'enabled_chk_folykontir', 'F', 'y', NULL, NULL, 'Folyószámla kontírozás ellenőrzése');
