-- The demo's books dated from the day the database is made. The accounting seed writes its
-- documents as a fortnight of March 2025 (the 10th to the 24th, the ledger's postings on the
-- 10th and the 12th); this moves them by whole days so that the fortnight ends on the day the
-- database is made, keeping every interval between a document's dates and between documents.
-- In the first days of January the fortnight ends a little later instead, so that the year's
-- journal already holds a posting on its first day. The closes then stand where a working
-- dealership has them on that day: the VAT closed to the month whose return is due (the last
-- month after the return's day, else the one before), the year closed to the end of last
-- year once its check day has passed, else to the end of the year before, and the ledger
-- months to the January after it. So every seeded document lies in an open period and the
-- start-up finds no close overdue.

-- The days the fortnight moves by, and the bounds of the seed's dates it moves (its due
-- dates run into April).
CREATE TEMP TABLE seed_days AS
SELECT CAST(julianday(max(date('now', '-12 days'), date('now', 'start of year'))) - julianday('2025-03-12')
            AS INTEGER) AS days,
       '2025-03-01' AS lo, '2025-04-30 23:59:59' AS hi;
CREATE TEMP VIEW seed_shift AS SELECT printf('%+d days', days) AS step, lo, hi FROM seed_days;


UPDATE talca_szamla_fej SET
    t_szlafej_kialldat = CASE WHEN t_szlafej_kialldat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_kialldat, s.step) ELSE t_szlafej_kialldat END,
    t_szlafej_teljdat = CASE WHEN t_szlafej_teljdat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_teljdat, s.step) ELSE t_szlafej_teljdat END,
    t_szlafej_keltdat = CASE WHEN t_szlafej_keltdat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_keltdat, s.step) ELSE t_szlafej_keltdat END,
    t_szlafej_fizhatdat = CASE WHEN t_szlafej_fizhatdat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_fizhatdat, s.step) ELSE t_szlafej_fizhatdat END,
    t_szlafej_afadat = CASE WHEN t_szlafej_afadat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_afadat, s.step) ELSE t_szlafej_afadat END,
    t_szlafej_iktatdat = CASE WHEN t_szlafej_iktatdat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_iktatdat, s.step) ELSE t_szlafej_iktatdat END,
    t_szlafej_beerkdat = CASE WHEN t_szlafej_beerkdat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_beerkdat, s.step) ELSE t_szlafej_beerkdat END
FROM seed_shift s;

UPDATE tmp_talca_szamla_fej SET
    t_szlafej_kialldat = CASE WHEN t_szlafej_kialldat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_kialldat, s.step) ELSE t_szlafej_kialldat END,
    t_szlafej_teljdat = CASE WHEN t_szlafej_teljdat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_teljdat, s.step) ELSE t_szlafej_teljdat END,
    t_szlafej_keltdat = CASE WHEN t_szlafej_keltdat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_keltdat, s.step) ELSE t_szlafej_keltdat END,
    t_szlafej_fizhatdat = CASE WHEN t_szlafej_fizhatdat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_fizhatdat, s.step) ELSE t_szlafej_fizhatdat END,
    t_szlafej_afadat = CASE WHEN t_szlafej_afadat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_afadat, s.step) ELSE t_szlafej_afadat END,
    t_szlafej_iktatdat = CASE WHEN t_szlafej_iktatdat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_iktatdat, s.step) ELSE t_szlafej_iktatdat END,
    t_szlafej_beerkdat = CASE WHEN t_szlafej_beerkdat BETWEEN s.lo AND s.hi THEN datetime(t_szlafej_beerkdat, s.step) ELSE t_szlafej_beerkdat END
FROM seed_shift s;

UPDATE talca_penztar_fej SET
    t_ptarfej_datum = CASE WHEN t_ptarfej_datum BETWEEN s.lo AND s.hi THEN datetime(t_ptarfej_datum, s.step) ELSE t_ptarfej_datum END,
    t_ptarfej_beerkdat = CASE WHEN t_ptarfej_beerkdat BETWEEN s.lo AND s.hi THEN datetime(t_ptarfej_beerkdat, s.step) ELSE t_ptarfej_beerkdat END,
    t_kialldat = CASE WHEN t_kialldat BETWEEN s.lo AND s.hi THEN datetime(t_kialldat, s.step) ELSE t_kialldat END
FROM seed_shift s;

UPDATE tmp_talca_penztar_fej SET
    t_ptarfej_datum = CASE WHEN t_ptarfej_datum BETWEEN s.lo AND s.hi THEN datetime(t_ptarfej_datum, s.step) ELSE t_ptarfej_datum END,
    t_ptarfej_beerkdat = CASE WHEN t_ptarfej_beerkdat BETWEEN s.lo AND s.hi THEN datetime(t_ptarfej_beerkdat, s.step) ELSE t_ptarfej_beerkdat END
FROM seed_shift s;

UPDATE talca_belsobiz_fej SET
    t_befej_teljdat = CASE WHEN t_befej_teljdat BETWEEN s.lo AND s.hi THEN datetime(t_befej_teljdat, s.step) ELSE t_befej_teljdat END,
    t_befej_kialldat = CASE WHEN t_befej_kialldat BETWEEN s.lo AND s.hi THEN datetime(t_befej_kialldat, s.step) ELSE t_befej_kialldat END,
    t_befej_beerkdat = CASE WHEN t_befej_beerkdat BETWEEN s.lo AND s.hi THEN datetime(t_befej_beerkdat, s.step) ELSE t_befej_beerkdat END
FROM seed_shift s;

UPDATE tmp_talca_belsobiz_fej SET
    t_befej_teljdat = CASE WHEN t_befej_teljdat BETWEEN s.lo AND s.hi THEN datetime(t_befej_teljdat, s.step) ELSE t_befej_teljdat END,
    t_befej_kialldat = CASE WHEN t_befej_kialldat BETWEEN s.lo AND s.hi THEN datetime(t_befej_kialldat, s.step) ELSE t_befej_kialldat END,
    t_befej_beerkdat = CASE WHEN t_befej_beerkdat BETWEEN s.lo AND s.hi THEN datetime(t_befej_beerkdat, s.step) ELSE t_befej_beerkdat END
FROM seed_shift s;

UPDATE talca_bank_fej SET
    t_kialldat = CASE WHEN t_kialldat BETWEEN s.lo AND s.hi THEN datetime(t_kialldat, s.step) ELSE t_kialldat END,
    t_bankfej_datum = CASE WHEN t_bankfej_datum BETWEEN s.lo AND s.hi THEN datetime(t_bankfej_datum, s.step) ELSE t_bankfej_datum END,
    t_bankfej_beerkdat = CASE WHEN t_bankfej_beerkdat BETWEEN s.lo AND s.hi THEN datetime(t_bankfej_beerkdat, s.step) ELSE t_bankfej_beerkdat END
FROM seed_shift s;

UPDATE tmp_talca_bank_fej SET
    t_bankfej_datum = CASE WHEN t_bankfej_datum BETWEEN s.lo AND s.hi THEN datetime(t_bankfej_datum, s.step) ELSE t_bankfej_datum END,
    t_bankfej_beerkdat = CASE WHEN t_bankfej_beerkdat BETWEEN s.lo AND s.hi THEN datetime(t_bankfej_beerkdat, s.step) ELSE t_bankfej_beerkdat END
FROM seed_shift s;

UPDATE talca_egyeb_fej SET
    t_egyebfej_datum = CASE WHEN t_egyebfej_datum BETWEEN s.lo AND s.hi THEN datetime(t_egyebfej_datum, s.step) ELSE t_egyebfej_datum END,
    t_egyebfej_beerkdat = CASE WHEN t_egyebfej_beerkdat BETWEEN s.lo AND s.hi THEN datetime(t_egyebfej_beerkdat, s.step) ELSE t_egyebfej_beerkdat END
FROM seed_shift s;

UPDATE tmp_talca_egyeb_fej SET
    t_egyebfej_datum = CASE WHEN t_egyebfej_datum BETWEEN s.lo AND s.hi THEN datetime(t_egyebfej_datum, s.step) ELSE t_egyebfej_datum END,
    t_egyebfej_beerkdat = CASE WHEN t_egyebfej_beerkdat BETWEEN s.lo AND s.hi THEN datetime(t_egyebfej_beerkdat, s.step) ELSE t_egyebfej_beerkdat END
FROM seed_shift s;

UPDATE talca_egyeb_torzs SET
    knyv_datum = CASE WHEN knyv_datum BETWEEN s.lo AND s.hi THEN datetime(knyv_datum, s.step) ELSE knyv_datum END,
    t_kialldat = CASE WHEN t_kialldat BETWEEN s.lo AND s.hi THEN datetime(t_kialldat, s.step) ELSE t_kialldat END
FROM seed_shift s;

UPDATE talca_kapcsolo SET
    t_kapcs_kiegydat = CASE WHEN t_kapcs_kiegydat BETWEEN s.lo AND s.hi THEN datetime(t_kapcs_kiegydat, s.step) ELSE t_kapcs_kiegydat END,
    t_kapcs_create = CASE WHEN t_kapcs_create BETWEEN s.lo AND s.hi THEN datetime(t_kapcs_create, s.step) ELSE t_kapcs_create END,
    t_kapcs_beerkdat = CASE WHEN t_kapcs_beerkdat BETWEEN s.lo AND s.hi THEN datetime(t_kapcs_beerkdat, s.step) ELSE t_kapcs_beerkdat END
FROM seed_shift s;

UPDATE fkv_forgalom SET
    kont_teljdat = CASE WHEN kont_teljdat BETWEEN s.lo AND s.hi THEN datetime(kont_teljdat, s.step) ELSE kont_teljdat END,
    kont_kialldat = CASE WHEN kont_kialldat BETWEEN s.lo AND s.hi THEN datetime(kont_kialldat, s.step) ELSE kont_kialldat END,
    kont_fizhatdat = CASE WHEN kont_fizhatdat BETWEEN s.lo AND s.hi THEN datetime(kont_fizhatdat, s.step) ELSE kont_fizhatdat END,
    kont_afadat = CASE WHEN kont_afadat BETWEEN s.lo AND s.hi THEN datetime(kont_afadat, s.step) ELSE kont_afadat END,
    kont_beerkdat = CASE WHEN kont_beerkdat BETWEEN s.lo AND s.hi THEN datetime(kont_beerkdat, s.step) ELSE kont_beerkdat END,
    kont_iktatdat = CASE WHEN kont_iktatdat BETWEEN s.lo AND s.hi THEN datetime(kont_iktatdat, s.step) ELSE kont_iktatdat END,
    kont_kontirdat = CASE WHEN kont_kontirdat BETWEEN s.lo AND s.hi THEN datetime(kont_kontirdat, s.step) ELSE kont_kontirdat END,
    dim2_kont_datum = CASE WHEN dim2_kont_datum BETWEEN s.lo AND s.hi THEN datetime(dim2_kont_datum, s.step) ELSE dim2_kont_datum END
FROM seed_shift s;

UPDATE vat_list_rec_item SET
    k_date = CASE WHEN k_date BETWEEN s.lo AND s.hi THEN datetime(k_date, s.step) ELSE k_date END
FROM seed_shift s;

-- A moved posting books on the account of its own year's chart: the chart of a year the
-- fortnight reaches that has none yet (the year before, when the database is made in the
-- first days of January) is the demo chart's copy.
INSERT INTO fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, fkv_gyujtoszam,
                             fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas, fkv_folyoszamla_dim_no,
                             fkv_afa, variable_symbol)
    SELECT 35000 + k.fkv_id, k.fkv_szamlaszam, k.fkv_megnevezes, y.ev, k.fkv_gyujtoszam, k.fkv_gyujtorekont,
           k.fkv_dimenzio_status, k.fkv_folyoszamlas, k.fkv_folyoszamla_dim_no, k.fkv_afa, k.variable_symbol
    FROM fokonyvi_karton k,
         (SELECT DISTINCT CAST(strftime('%Y', dim2_kont_datum) AS INTEGER) AS ev FROM fkv_forgalom) y
    WHERE k.fkv_ervenyessegiev = 2025 AND k.fkv_id < 1000 AND y.ev <> 2025
      AND y.ev = CAST(strftime('%Y', 'now', '-1 year') AS INTEGER)
      AND NOT EXISTS (SELECT 1 FROM fokonyvi_karton c WHERE c.fkv_szamlaszam = k.fkv_szamlaszam
                      AND c.fkv_ervenyessegiev = y.ev);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'FOKONYVI_KARTON', 1, fkv_id, NULL, fkv_megnevezes, NULL FROM fokonyvi_karton
    WHERE fkv_id BETWEEN 35001 AND 35999
      AND NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'FOKONYVI_KARTON' AND p.record_id = fkv_id);
UPDATE fkv_forgalom SET fkv_id = (
    SELECT k.fkv_id FROM fokonyvi_karton k
    WHERE k.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam
      AND k.fkv_ervenyessegiev = CAST(strftime('%Y', fkv_forgalom.dim2_kont_datum) AS INTEGER))
WHERE fkv_id IN (SELECT fkv_id FROM fokonyvi_karton WHERE fkv_ervenyessegiev = 2025)
  AND CAST(strftime('%Y', dim2_kont_datum) AS INTEGER) <> 2025
  AND EXISTS (SELECT 1 FROM fokonyvi_karton k WHERE k.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam
              AND k.fkv_ervenyessegiev = CAST(strftime('%Y', fkv_forgalom.dim2_kont_datum) AS INTEGER));

-- The closes of the day the database is made.
CREATE TEMP TABLE seed_closes AS
SELECT CASE WHEN CAST(strftime('%d', 'now') AS INTEGER) >
                 CAST(coalesce((SELECT str_value FROM system_params WHERE code = 'VAT_last_day'), '20') AS INTEGER)
            THEN date('now', 'start of month', '-1 day')
            ELSE date('now', 'start of month', '-1 month', '-1 day') END || ' 00:00:00' AS vat_close,
       CASE WHEN strftime('%m%d', 'now') >
                 coalesce((SELECT str_value FROM system_params WHERE code = 'kontyear_chk_day'), '0131')
            THEN CAST(strftime('%Y', 'now') AS INTEGER) - 1
            ELSE CAST(strftime('%Y', 'now') AS INTEGER) - 2 END AS closed_year;
-- The ledger months are closed to the January after the closed year, the month of its
-- year-end transfers; in the first half of February the close stays before the fortnight's
-- first day, so that no seeded document lies in a closed month.
ALTER TABLE seed_closes ADD COLUMN period_close DATE;
UPDATE seed_closes SET period_close =
    min(date((closed_year + 1) || '-01-31'),
        date('2025-03-10', (SELECT step FROM seed_shift), '-1 day')) || ' 00:00:00';
UPDATE acc_close_date SET c_date = CASE type
        WHEN 5 THEN (SELECT vat_close FROM seed_closes)
        WHEN 6 THEN (SELECT period_close FROM seed_closes)
        ELSE (SELECT closed_year FROM seed_closes) || '-12-31 00:00:00' END
WHERE type IN (5, 6, 7);
-- Each close was made some days after the day it closes to, never after today.
UPDATE acc_close_date SET last_mode_d = min(datetime(c_date, '+15 days', '+16 hours'), datetime('now', 'start of day'))
WHERE type IN (5, 6, 7);
UPDATE acc_close_date_log SET
    c_date = (SELECT d.c_date FROM acc_close_date d WHERE d.type = acc_close_date_log.type),
    last_mode_d = (SELECT d.last_mode_d FROM acc_close_date d WHERE d.type = acc_close_date_log.type)
WHERE id = type AND type IN (5, 6, 7);
UPDATE acc_module_close_date SET c_date = (SELECT vat_close FROM seed_closes) WHERE type = 5;

-- The ledger years: the closed year and the ones before it closed, the later ones open.
DELETE FROM acc_year;
INSERT INTO acc_year (ev, status, opening_date)
    SELECT c.closed_year + n.i, CASE WHEN n.i <= 0 THEN 'Z' ELSE 'E' END,
           (c.closed_year + n.i) || '-01-02 00:00:00'
    FROM seed_closes c, (SELECT -1 AS i UNION ALL SELECT 0 UNION ALL SELECT 1 UNION ALL SELECT 2) n
    WHERE c.closed_year + n.i <= CAST(strftime('%Y', 'now') AS INTEGER);

DROP VIEW seed_shift;
DROP TABLE seed_days;
DROP TABLE seed_closes;
