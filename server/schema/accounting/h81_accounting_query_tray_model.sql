-- The tray as the accounting query window browses it: every document received on the
-- temporary tray, one row per item (a head without items once), under the names of the
-- turnover columns the query kinds' dimensions filter and show. kakuk_id_oszlop is the
-- tray document (the head), tetel_id the item; the posting window opens the same
-- documents from the same tables.
CREATE VIEW lek_talca_tetel AS
SELECT 'S' bizonylattipus, 'N' kont_status, h.t_szlafej_id kakuk_id_oszlop, t.t_sztorzs_id tetel_id,
       h.t_szlafej_bizszama kont_bizszam, j.k_jogc_fkvszam dim1_kont_fkv_szam, h.t_szlafej_teljdat dim2_kont_datum,
       h.t_szlafej_telephely dim4_kont_telephely, t.fkv_osszeg kont_osszeg, t.t_sztorzs_megnevezes kont_megjegyzes
FROM tmp_talca_szamla_fej h
LEFT JOIN tmp_talca_szamla_torzs t ON t.t_szlafej_id = h.t_szlafej_id
LEFT JOIN k_jogcimek j ON j.k_jogc_id = t.k_jogc_id
UNION ALL
SELECT 'P', 'N', h.t_ptarfej_id, t.t_ptorzs_id, h.t_ptarfej_bizszama, j.k_jogc_fkvszam, h.t_ptarfej_datum,
       h.t_ptarfej_telephely, t.fkv_osszeg, t.t_ptorzs_megnevezes
FROM tmp_talca_penztar_fej h
LEFT JOIN tmp_talca_penztar_torzs t ON t.t_ptarfej_id = h.t_ptarfej_id
LEFT JOIN k_jogcimek j ON j.k_jogc_id = t.k_jogc_id
UNION ALL
SELECT 'B', 'N', h.t_bankfej_id, t.t_btorzs_id, h.t_bankfej_bizszama, j.k_jogc_fkvszam, h.t_bankfej_datum,
       h.t_bankfej_telephely, t.fkv_osszeg, t.t_btorzs_megnevezes
FROM tmp_talca_bank_fej h
LEFT JOIN tmp_talca_bank_torzs t ON t.t_bankfej_id = h.t_bankfej_id
LEFT JOIN k_jogcimek j ON j.k_jogc_id = t.k_jogc_id
UNION ALL
SELECT 'L', 'N', h.t_befej_id, t.t_betorz_id, h.t_befej_bizszama, j.k_jogc_fkvszam, h.t_befej_teljdat,
       h.t_befej_telephely, t.fkv_osszeg, t.t_betorzs_megnevezes
FROM tmp_talca_belsobiz_fej h
LEFT JOIN tmp_talca_belsobiz_torzs t ON t.t_befej_id = h.t_befej_id
LEFT JOIN k_jogcimek j ON j.k_jogc_id = t.k_jogc_id
UNION ALL
SELECT 'E', 'N', h.t_egyebfej_id, t.t_etorzs_id, h.t_egyebfej_bizszama, j.k_jogc_fkvszam,
       coalesce(t.knyv_datum, h.t_egyebfej_datum), h.t_egyebfej_telephely, t.t_etorzs_osszeg, t.t_etorzs_megnevezes
FROM tmp_talca_egyeb_fej h
LEFT JOIN tmp_talca_egyeb_torzs t ON t.t_egyebfej_id = h.t_egyebfej_id
LEFT JOIN k_jogcimek j ON j.k_jogc_id = t.k_jogc_id;

-- The tray kinds' dimensions list their values from the tray.
UPDATE dimenzio_leiro SET tablanev = 'LEK_TALCA_TETEL', where_table = 'LEK_TALCA_TETEL'
WHERE fo_tipus = '14' AND where_table = 'FKV_FORGALOM';

-- The two invoices the tray kinds showed as waiting turnover rows arrive as tray documents
-- instead: a parts sale to a private customer and a car sold to a company.
DELETE FROM fkv_forgalom WHERE kont_id BETWEEN 34767 AND 34772 AND kont_status = 'N';
INSERT INTO tmp_talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, beki_tipus,
                                  t_biz_all_azonosito, knyvcim_id, t_szlafej_kialldat, t_szlafej_teljdat,
                                  t_szlafej_afadat, t_szlafej_bizszama, t_szlafej_megjegyzes1, k_ugyi_id,
                                  t_szlafej_beerkdat) VALUES
    ('001.S34761', '001', 'S34761', 'K', 'N', 1, '2026-12-02 00:00:00', '2026-12-02 00:00:00', '2026-12-02 00:00:00',
     'SZ-2026/00431', 'Nagy Erzsébet - alkatrész', 1, '2026-12-02 17:40:00'),
    ('002.S34762', '002', 'S34762', 'K', 'N', 1, '2026-12-09 00:00:00', '2026-12-09 00:00:00', '2026-12-09 00:00:00',
     'SZ-2026/00436', 'Kovács és Társa Kft. - gépkocsi', 1, '2026-12-09 16:05:00');
INSERT INTO tmp_talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_telephely, t_sztorzs_megnevezes,
                                    t_sztorzs_jogcim_szoveg, t_sztorzs_netto, k_jogc_id, fkv_osszeg, netto,
                                    k_afakod_id, iso_code, rate, curr_value, foly_type) VALUES
    ('001.S34761.1', '001.S34761', '001', 'Fékbetét készlet', 'Alkatrész eladás', 50000, '913001', 63500, 50000, 1,
     'HUF', 1, 63500, 'VT'),
    ('002.S34762.1', '002.S34762', '002', 'Új személygépkocsi', 'Gépkocsi eladás', 1500000, '913001', 1905000,
     1500000, 1, 'HUF', 1, 1905000, 'VT');

-- A tray document deleted from the query window waits here until the same deletion is
-- asked for once more, which brings it back (the window's Ctrl+Z); the next deletion of
-- the same document replaces what waits. Each row is kept whole (its columns as a JSON
-- object) with the table it came from.
CREATE TABLE torolt_talca_sor (
    tabla       VARCHAR2(40) NOT NULL,
    bizonylat   VARCHAR2(30) NOT NULL,
    tipus       VARCHAR2(1) NOT NULL,
    tmp         VARCHAR2(1) NOT NULL,
    sor         TEXT NOT NULL
);
