-- The chart of accounts of the accounting master data: who may see and keep it, the
-- statement breakdown of an account, and a chart for the current year (the demo's chart
-- of the year before, so that the register opens on the working year with something in
-- it) with a few booked postings.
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

-- Booked postings of the current year on the domestic customers and new-car sales.
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes,
                          kont_kontirdat, fkv_id, dim1_kont_fkv_szam, dim12_k_jogc_id, dim31_ktg_telephely,
                          bizonylattipus)
    SELECT v.id, v.tk, v.biz, v.osszeg, 'K', v.megj, datetime('now', 'start of year', v.nap), v.fkv, v.szam,
           v.jogc, '001', 'V'
    FROM (SELECT 33001 id, 'T' tk, 'V-33001' biz, 12700000 osszeg, 'Skoda Octavia eladás' megj,
                 '+14 days' nap, 33003 fkv, '311' szam, '911001' jogc
          UNION ALL SELECT 33002, 'K', 'V-33001', 10000000, 'Skoda Octavia eladás', '+14 days', 33024, '911',
                 '911001'
          UNION ALL SELECT 33003, 'T', 'V-33002', 254000, 'Szervizszámla Kovács Péter', '+20 days', 33003,
                 '311', NULL) v
    WHERE EXISTS (SELECT 1 FROM fokonyvi_karton WHERE fkv_id = v.fkv);
