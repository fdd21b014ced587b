-- The ledger's change logs: every insertion, change and deletion of a turnover line with
-- the line as it was logged (the server keeps it through its triggers on fkv_forgalom),
-- and the conditions with which accounting queries were run.
CREATE TABLE fkv_forg_log (
    log_id              INTEGER PRIMARY KEY AUTOINCREMENT,
    kont_id             INTEGER NOT NULL,
    muvelet             VARCHAR2(1) NOT NULL, -- 'I' inserted, 'U' changed, 'D' deleted
    fkv_id              INTEGER,
    fkv_szam            VARCHAR2(12),
    osszeg              NUMBER(18,2),
    t_k                 VARCHAR2(1),
    bizszam             VARCHAR2(30),
    dim2_kont_datum     DATE,
    dim4_kont_telephely VARCHAR2(10),
    dim9_knyvcim_id     INTEGER,
    bizonylattipus      VARCHAR2(1),
    bizonylatfej_id     VARCHAR2(40),
    biz_torzs_id        VARCHAR2(40),
    megjegyzes          VARCHAR2(200),
    datetime            DATE NOT NULL,
    del_ugyi_id         INTEGER
);
CREATE INDEX fkv_forg_log_datum ON fkv_forg_log (dim2_kont_datum);

CREATE TABLE k_riport_where_temp_log (
    lk_id        INTEGER NOT NULL,
    sor          INTEGER NOT NULL,
    cre_date     DATE NOT NULL,
    nev          VARCHAR2(100),
    ugyi_id      INTEGER,
    ugyi_id_sid  VARCHAR2(40),
    dimenzio_id  INTEGER,
    kepernyonev1 VARCHAR2(200),
    kepernyonev2 VARCHAR2(200),
    PRIMARY KEY (lk_id, sor)
);
INSERT INTO qiro_sequences (name, value) VALUES ('K_RIPORT_WHERE_TEMP_LOG_SEQ', 100000);

-- Yesterday's and today's query runs of the demo accountant, and one of the administrator.
INSERT INTO k_riport_where_temp_log (lk_id, sor, cre_date, nev, ugyi_id, ugyi_id_sid, dimenzio_id, kepernyonev1,
                                     kepernyonev2)
SELECT l.lk, l.sor, strftime('%Y-%m-%d 09:%M:%S', 'now', 'start of day', l.days), l.nev,
       (SELECT k_ugyi_id FROM k_ugyintezok WHERE login_name = l.login), l.sid, l.dim, l.v, l.n
FROM (SELECT 34501 lk, 1 sor, '-1 days' days, 'Vevő folyószámla' nev, 'kissa' login, '7731' sid, 1 dim, '311' v,
             'Főkönyvi szám' n
      UNION ALL SELECT 34501, 2, '-1 days', 'Vevő folyószámla', 'kissa', '7731', 3, 'Kovács és Társa Bt.', 'Partner'
      UNION ALL SELECT 34502, 1, '+0 days', 'Szállítói egyenlegek', 'kissa', '7790', 1, '454', 'Főkönyvi szám'
      UNION ALL SELECT 34503, 1, '+0 days', 'Költséghely forgalom', 'admin', '7802', 4, '002 - Győr', 'Telephely') l;

-- The log of the current year's settlement demo lines: their insertion, a line moved from
-- another account to 311 (listed), and an amount correction on the same account (not
-- listed: the account stayed).
INSERT INTO fkv_forg_log (kont_id, muvelet, fkv_id, fkv_szam, osszeg, t_k, bizszam, dim2_kont_datum,
                          dim4_kont_telephely, dim9_knyvcim_id, bizonylattipus, bizonylatfej_id, megjegyzes, datetime,
                          del_ugyi_id)
SELECT f.kont_id, l.op, CASE WHEN l.other = 1 THEN o.fkv_id ELSE f.fkv_id END,
       CASE WHEN l.other = 1 THEN o.fkv_szamlaszam ELSE f.dim1_kont_fkv_szam END, f.kont_osszeg + l.diff, f.kont_t_k,
       f.kont_bizszam, f.dim2_kont_datum, f.dim4_kont_telephely, f.dim9_knyvcim_id, f.bizonylattipus,
       coalesce(f.t_szlafej_id, f.t_bankfej_id, f.t_ptarfej_id, f.t_egyebfej_id), l.memo,
       datetime(f.dim2_kont_datum, l.later), (SELECT k_ugyi_id FROM k_ugyintezok WHERE login_name = 'kissa')
FROM (SELECT 34201 id, 'I' op, 0 other, 0 diff, '+1 days' later, 'Könyvelés' memo
      UNION ALL SELECT 34203, 'I', 0, 0, '+1 days', 'Könyvelés'
      UNION ALL SELECT 34203, 'U', 1, 0, '+3 days', 'Főkönyvi szám javítása'
      UNION ALL SELECT 34204, 'U', 0, 5000, '+2 days', 'Összeg javítása') l
JOIN fkv_forgalom f ON f.kont_id = l.id
LEFT JOIN fokonyvi_karton o ON o.fkv_id = (SELECT min(k.fkv_id) FROM fokonyvi_karton k
                                           WHERE k.fkv_ervenyessegiev = CAST(strftime('%Y', f.dim2_kont_datum) AS INTEGER)
                                           AND k.fkv_szamlaszam <> f.dim1_kont_fkv_szam);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_rendszkapcs_fut', 'Könyvelési rendszerkapcsolók megtekintése'),
    ('konyvfunc_rendszkapcs_edit', 'Rendszerkapcsolatok szerkesztése');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_rendszkapcs_fut'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_rendszkapcs_fut'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_rendszkapcs_edit');
