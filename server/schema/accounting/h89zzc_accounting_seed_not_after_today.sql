-- The demo's documents are never dated after the day the database is made. In the year's
-- first days the seed's fortnight ends a little later than that day (so that the year's
-- journal starts on its first day); a document it would date later is dated on the day
-- itself, and the tray lists nothing that has not happened yet. Due dates stay where the
-- fortnight puts them.
CREATE TEMP VIEW seed_today AS
SELECT date('now') || ' 00:00:00' AS day, date('now') || ' 23:59:59' AS last;

UPDATE talca_szamla_fej SET
    t_szlafej_kialldat = CASE WHEN t_szlafej_kialldat > d.last THEN d.day ELSE t_szlafej_kialldat END,
    t_szlafej_teljdat = CASE WHEN t_szlafej_teljdat > d.last THEN d.day ELSE t_szlafej_teljdat END,
    t_szlafej_keltdat = CASE WHEN t_szlafej_keltdat > d.last THEN d.day ELSE t_szlafej_keltdat END,
    t_szlafej_afadat = CASE WHEN t_szlafej_afadat > d.last THEN d.day ELSE t_szlafej_afadat END,
    t_szlafej_iktatdat = CASE WHEN t_szlafej_iktatdat > d.last THEN d.day ELSE t_szlafej_iktatdat END,
    t_szlafej_beerkdat = CASE WHEN t_szlafej_beerkdat > d.last THEN d.day ELSE t_szlafej_beerkdat END
FROM seed_today d;

UPDATE tmp_talca_szamla_fej SET
    t_szlafej_kialldat = CASE WHEN t_szlafej_kialldat > d.last THEN d.day ELSE t_szlafej_kialldat END,
    t_szlafej_teljdat = CASE WHEN t_szlafej_teljdat > d.last THEN d.day ELSE t_szlafej_teljdat END,
    t_szlafej_keltdat = CASE WHEN t_szlafej_keltdat > d.last THEN d.day ELSE t_szlafej_keltdat END,
    t_szlafej_afadat = CASE WHEN t_szlafej_afadat > d.last THEN d.day ELSE t_szlafej_afadat END,
    t_szlafej_iktatdat = CASE WHEN t_szlafej_iktatdat > d.last THEN d.day ELSE t_szlafej_iktatdat END,
    t_szlafej_beerkdat = CASE WHEN t_szlafej_beerkdat > d.last THEN d.day ELSE t_szlafej_beerkdat END
FROM seed_today d;

UPDATE talca_penztar_fej SET
    t_ptarfej_datum = CASE WHEN t_ptarfej_datum > d.last THEN d.day ELSE t_ptarfej_datum END,
    t_ptarfej_beerkdat = CASE WHEN t_ptarfej_beerkdat > d.last THEN d.day ELSE t_ptarfej_beerkdat END,
    t_kialldat = CASE WHEN t_kialldat > d.last THEN d.day ELSE t_kialldat END
FROM seed_today d;

UPDATE tmp_talca_penztar_fej SET
    t_ptarfej_datum = CASE WHEN t_ptarfej_datum > d.last THEN d.day ELSE t_ptarfej_datum END,
    t_ptarfej_beerkdat = CASE WHEN t_ptarfej_beerkdat > d.last THEN d.day ELSE t_ptarfej_beerkdat END
FROM seed_today d;

UPDATE talca_belsobiz_fej SET
    t_befej_teljdat = CASE WHEN t_befej_teljdat > d.last THEN d.day ELSE t_befej_teljdat END,
    t_befej_kialldat = CASE WHEN t_befej_kialldat > d.last THEN d.day ELSE t_befej_kialldat END,
    t_befej_beerkdat = CASE WHEN t_befej_beerkdat > d.last THEN d.day ELSE t_befej_beerkdat END
FROM seed_today d;

UPDATE tmp_talca_belsobiz_fej SET
    t_befej_teljdat = CASE WHEN t_befej_teljdat > d.last THEN d.day ELSE t_befej_teljdat END,
    t_befej_kialldat = CASE WHEN t_befej_kialldat > d.last THEN d.day ELSE t_befej_kialldat END,
    t_befej_beerkdat = CASE WHEN t_befej_beerkdat > d.last THEN d.day ELSE t_befej_beerkdat END
FROM seed_today d;

UPDATE talca_bank_fej SET
    t_kialldat = CASE WHEN t_kialldat > d.last THEN d.day ELSE t_kialldat END,
    t_bankfej_datum = CASE WHEN t_bankfej_datum > d.last THEN d.day ELSE t_bankfej_datum END,
    t_bankfej_beerkdat = CASE WHEN t_bankfej_beerkdat > d.last THEN d.day ELSE t_bankfej_beerkdat END
FROM seed_today d;

UPDATE tmp_talca_bank_fej SET
    t_bankfej_datum = CASE WHEN t_bankfej_datum > d.last THEN d.day ELSE t_bankfej_datum END,
    t_bankfej_beerkdat = CASE WHEN t_bankfej_beerkdat > d.last THEN d.day ELSE t_bankfej_beerkdat END
FROM seed_today d;

UPDATE talca_egyeb_fej SET
    t_egyebfej_datum = CASE WHEN t_egyebfej_datum > d.last THEN d.day ELSE t_egyebfej_datum END,
    t_egyebfej_beerkdat = CASE WHEN t_egyebfej_beerkdat > d.last THEN d.day ELSE t_egyebfej_beerkdat END
FROM seed_today d;

UPDATE tmp_talca_egyeb_fej SET
    t_egyebfej_datum = CASE WHEN t_egyebfej_datum > d.last THEN d.day ELSE t_egyebfej_datum END,
    t_egyebfej_beerkdat = CASE WHEN t_egyebfej_beerkdat > d.last THEN d.day ELSE t_egyebfej_beerkdat END
FROM seed_today d;

UPDATE talca_egyeb_torzs SET
    knyv_datum = CASE WHEN knyv_datum > d.last THEN d.day ELSE knyv_datum END,
    t_kialldat = CASE WHEN t_kialldat > d.last THEN d.day ELSE t_kialldat END
FROM seed_today d;

UPDATE talca_kapcsolo SET
    t_kapcs_kiegydat = CASE WHEN t_kapcs_kiegydat > d.last THEN d.day ELSE t_kapcs_kiegydat END,
    t_kapcs_create = CASE WHEN t_kapcs_create > d.last THEN d.day ELSE t_kapcs_create END,
    t_kapcs_beerkdat = CASE WHEN t_kapcs_beerkdat > d.last THEN d.day ELSE t_kapcs_beerkdat END
FROM seed_today d;

UPDATE fkv_forgalom SET
    kont_teljdat = CASE WHEN kont_teljdat > d.last THEN d.day ELSE kont_teljdat END,
    kont_kialldat = CASE WHEN kont_kialldat > d.last THEN d.day ELSE kont_kialldat END,
    kont_afadat = CASE WHEN kont_afadat > d.last THEN d.day ELSE kont_afadat END,
    kont_beerkdat = CASE WHEN kont_beerkdat > d.last THEN d.day ELSE kont_beerkdat END,
    kont_iktatdat = CASE WHEN kont_iktatdat > d.last THEN d.day ELSE kont_iktatdat END,
    kont_kontirdat = CASE WHEN kont_kontirdat > d.last THEN d.day ELSE kont_kontirdat END,
    dim2_kont_datum = CASE WHEN dim2_kont_datum > d.last THEN d.day ELSE dim2_kont_datum END
FROM seed_today d;

UPDATE vat_list_rec_item SET
    k_date = CASE WHEN k_date > d.last THEN d.day ELSE k_date END
FROM seed_today d;

DROP VIEW seed_today;
