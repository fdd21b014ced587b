-- A booked tray document that arrives again, changed, waits in the temporary tray; the
-- search of its differences writes one row per differing data item here, and the
-- accountant's window reads them and removes them on closing.
CREATE TABLE IF NOT EXISTS alter_data_table (
    alter_id INTEGER PRIMARY KEY,
    data_type VARCHAR2(1) NOT NULL,
    rec_id VARCHAR2(30) NOT NULL,
    alter_col INTEGER NOT NULL,
    alter_scol VARCHAR2(80),
    alter_data_sold VARCHAR2(200),
    alter_data_snew VARCHAR2(200),
    torzs_rec_id VARCHAR2(30)
);
CREATE INDEX IF NOT EXISTS alter_data_table_doc ON alter_data_table (data_type, rec_id);

-- The names of the compared columns in the users' languages (a language without its own
-- name takes the first language's); a column without a name here shows as itself.
CREATE TABLE IF NOT EXISTS alter_data_caption (
    column_name TEXT NOT NULL,
    lang_id INTEGER NOT NULL,
    caption TEXT NOT NULL,
    PRIMARY KEY (column_name, lang_id)
);
INSERT OR IGNORE INTO alter_data_caption (column_name, lang_id, caption) VALUES
    ('t_szlafej_teljdat', 1, 'Teljesítés dátuma'),
    ('t_szlafej_kialldat', 1, 'Kiállítás dátuma'),
    ('t_szlafej_fizhatdat', 1, 'Fizetési határidő'),
    ('t_szlafej_afadat', 1, 'ÁFA dátum'),
    ('t_szlafej_bizszama', 1, 'Számlaszám'),
    ('t_szlafej_megjegyzes1', 1, 'Megjegyzés'),
    ('fizmod_id', 1, 'Fizetési mód'),
    ('knyvcim_id', 1, 'Partner'),
    ('t_sztorzs_megnevezes', 1, 'Tétel megnevezése'),
    ('t_sztorzs_netto', 1, 'Tétel nettó'),
    ('fkv_osszeg', 1, 'Tétel bruttó'),
    ('netto', 1, 'Nettó'),
    ('k_jogc_id', 1, 'Jogcím'),
    ('k_afakod_id', 1, 'ÁFA kód'),
    ('t_ptarfej_datum', 1, 'Pénztár dátum'),
    ('t_bankfej_datum', 1, 'Kivonat dátuma'),
    ('t_egyebfej_datum', 1, 'Bizonylat dátuma'),
    ('tetel', 1, 'Tétel');

-- A booked workshop invoice whose corrected copy came in again: the
-- received copy moves the fulfilment date and raises the labour line.
INSERT OR IGNORE INTO talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, beki_tipus,
                                        t_biz_all_azonosito, knyvcim_id, fizmod_id, t_szlafej_kialldat,
                                        t_szlafej_teljdat, t_szlafej_fizhatdat, t_szlafej_afadat, t_szlafej_bizszama,
                                        k_ugyi_id, t_szlafej_iktatszam)
VALUES ('001.S0033', '001', 'S0033', 'K', 'K', 1, 2, '2025-03-12 00:00:00', '2025-03-12 00:00:00',
        '2025-03-20 00:00:00', '2025-03-12 00:00:00', 'SZ-2025/00133', 1, 'K-2025/0133');
INSERT OR IGNORE INTO tmp_talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, beki_tipus,
                                            t_biz_all_azonosito, knyvcim_id, fizmod_id, t_szlafej_kialldat,
                                            t_szlafej_teljdat, t_szlafej_fizhatdat, t_szlafej_afadat,
                                            t_szlafej_bizszama, k_ugyi_id, t_szlafej_iktatszam)
VALUES ('001.S0033', '001', 'S0033', 'K', 'K', 1, 2, '2025-03-12 00:00:00', '2025-03-13 00:00:00',
        '2025-03-20 00:00:00', '2025-03-13 00:00:00', 'SZ-2025/00133', 1, 'K-2025/0133');
INSERT OR IGNORE INTO talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_telephely, t_sztorzs_megnevezes,
                                          t_sztorzs_netto, k_jogc_id, fkv_osszeg, netto, k_afakod_id) VALUES
    ('001.S0033.1', '001.S0033', '001', 'Szerviz munkadíj', 20000, '914001', 25400, 20000, 1);
INSERT OR IGNORE INTO tmp_talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_telephely, t_sztorzs_megnevezes,
                                              t_sztorzs_netto, k_jogc_id, fkv_osszeg, netto, k_afakod_id) VALUES
    ('001.S0033.1', '001.S0033', '001', 'Szerviz munkadíj', 24000, '914001', 30480, 24000, 1);
INSERT OR IGNORE INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes,
                                    fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim10_k_afakod_id, dim12_k_jogc_id,
                                    bizonylattipus, k_ugyi_id_kontirozo, t_szlafej_id, t_sztorzs_id) VALUES
    (33700, 'T', 'SZ-2025/00133', 25400, 'K', 'Vevő követelés', 3, '311', '2025-03-12 00:00:00', 1, '311001', 'S', 1,
     '001.S0033', NULL),
    (33701, 'K', 'SZ-2025/00133', 25400, 'K', 'Szerviz munkadíj', 27, '914', '2025-03-12 00:00:00', 1, '914001', 'S',
     1, '001.S0033', '001.S0033.1');
