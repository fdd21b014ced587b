-- The chart of accounts of the accounting master data: who may see and keep it, the
-- statement breakdown of an account, and a chart for the current year (the demo's chart
-- of the year before, so that the register opens on the working year with something in
-- it; the demo's postings stay on the accounts of their own year).
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_szlatuk_fut', 'Számlatükör megtekintése'),
    ('konyvfunc_szlatuk_edit', 'Számlatükör szerkesztése');
INSERT INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_szlatuk_fut'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_szlatuk_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_szlatuk_fut'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_szlatuk_edit');

-- The dimensions an account's statement is broken down by, in their order.
CREATE TABLE fkv_kartondim (
    fkv_id INTEGER NOT NULL REFERENCES fokonyvi_karton (fkv_id),
    dim    INTEGER NOT NULL,
    sorsz  INTEGER NOT NULL
);
CREATE INDEX fkv_kartondim_account ON fkv_kartondim (fkv_id, sorsz);

INSERT INTO fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, fkv_gyujtoszam,
                             fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas, fkv_folyoszamla_dim_no,
                             fkv_afa, variable_symbol)
    SELECT 33000 + k.fkv_id, k.fkv_szamlaszam, k.fkv_megnevezes, CAST(strftime('%Y', 'now') AS INTEGER),
           k.fkv_gyujtoszam, k.fkv_gyujtorekont, k.fkv_dimenzio_status, k.fkv_folyoszamlas,
           k.fkv_folyoszamla_dim_no, k.fkv_afa, k.variable_symbol
    FROM fokonyvi_karton k
    WHERE k.fkv_ervenyessegiev = 2025 AND k.fkv_id < 1000
      AND NOT EXISTS (SELECT 1 FROM fokonyvi_karton c WHERE c.fkv_szamlaszam = k.fkv_szamlaszam
                      AND c.fkv_ervenyessegiev = CAST(strftime('%Y', 'now') AS INTEGER));
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'FOKONYVI_KARTON', 1, fkv_id, NULL, fkv_megnevezes, NULL FROM fokonyvi_karton
    WHERE fkv_id BETWEEN 33000 AND 33999;
INSERT INTO fkv_kartondim (fkv_id, dim, sorsz)
    SELECT fkv_id, 4, 0 FROM fokonyvi_karton WHERE fkv_id IN (33003, 33010, 33024)
    UNION ALL SELECT fkv_id, 3, 1 FROM fokonyvi_karton WHERE fkv_id IN (33003, 33010);

-- Cost centres: who may see and keep them. The demo dealer keeps its accounting master
-- data itself (not taken over from a central company), so the registers are open to change.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_ktghelyek_lek', 'Költséghelyek megtekintése'),
    ('konyvfunc_ktghelyek_edit', 'Költséghelyek szerkesztése');
INSERT INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_ktghelyek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_ktghelyek_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_ktghelyek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_ktghelyek_edit');
UPDATE system_params SET flag = NULL WHERE code = 'torzsek_masterbol';
INSERT INTO k_koltseghely (k_ktg_id, k_ktg_megnevezes, k_ktg_rovidnev, agazat_id, valid_date_from) VALUES
    ('0102', 'Használt autó értékesítés', 'HASZNÁLT', 1, '2025-01-01 00:00:00'),
    ('0201', 'Szerviz Budapest', 'SZ-BP', 2, '2025-01-01 00:00:00'),
    ('0202', 'Szerviz Győr', 'SZ-GY', 2, '2025-01-01 00:00:00'),
    ('03', 'Alkatrész', 'ALK', NULL, '2025-01-01 00:00:00');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_KOLTSEGHELY', 1, k_ktg_id, NULL, k_ktg_megnevezes, NULL FROM k_koltseghely
    WHERE k_ktg_id IN ('0102', '0201', '0202', '03');

-- Accounting customers: who may see and keep them, and the log of their changes (an insert
-- "I" or an update "U" with the values it left).
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_partnerek_lek', 'Könyvelési ügyfelek megtekintése'),
    ('konyvfunc_partnerek_edit', 'Könyvelési ügyfelek szerkesztése');
INSERT INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_partnerek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_partnerek_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_partnerek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_partnerek_edit');
CREATE TABLE konyv_cim_log (
    log_id          INTEGER PRIMARY KEY AUTOINCREMENT,
    knyvcim_id      INTEGER NOT NULL,
    knyvcim_nev     VARCHAR2(100),
    knyvcim_varos   VARCHAR2(40),
    knyvcim_irszam  VARCHAR2(10),
    knyvcim_utca    VARCHAR2(60),
    knyvcim_adoszam VARCHAR2(40),
    knyvcim_telefon VARCHAR2(40),
    knyvcim_status  VARCHAR2(1),
    muvelet         VARCHAR2(1) NOT NULL,
    user_id         INTEGER,
    modify_date     DATE NOT NULL
);
INSERT INTO konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_varos, knyvcim_irszam, knyvcim_utca, knyvcim_adoszam,
                              country_iso_kod, szall_fkv_szam, vevo_fkv_szam, ugyftip_id) VALUES
    (33001, 'Szabó Autóalkatrész Kft.', 'Debrecen', '4031', 'Kishegyesi út 20.', '45678901-2-09', 'HU', '454', '311',
     32002),
    (33002, 'Nagy Erzsébet', 'Szeged', '6724', 'Kossuth Lajos sugárút 41.', NULL, 'HU', NULL, '311', 32001),
    (33003, 'Alpen Autoteile GmbH', 'Wien', '1100', 'Favoritenstraße 88.', NULL, 'AT', '454', NULL, 32003);

-- The accounting sites register is the accountants' as well.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_telephelyek_lek', 'Telephelyek megtekintése'),
    ('konyvfunc_telephelyek_edit', 'Telephelyek szerkesztése');
INSERT INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_telephelyek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_telephelyek_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_telephelyek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_telephelyek_edit');
