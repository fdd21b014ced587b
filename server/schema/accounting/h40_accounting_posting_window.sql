-- The posting window: the fixed titles of the invoice directions (a posting line carrying
-- its direction's fixed title needs no VAT code when the invoice is booked).

CREATE TABLE IF NOT EXISTS fix_jogcimek (
    kod TEXT PRIMARY KEY,
    k_jogc_id TEXT,
    megnevezes TEXT
);
INSERT OR IGNORE INTO fix_jogcimek (kod, k_jogc_id, megnevezes) VALUES
    ('SV', '311001', 'Vevő követelés (kimenő számla)'),
    ('SS', '454001', 'Szállítói kötelezettség (bejövő számla)');

-- Bookings begun and not finished, per document: a booking the server's check refused
-- leaves its mark until the booking succeeds or the accountant withdraws it on closing.
CREATE TABLE IF NOT EXISTS konyv_folyamat (
    biz_tipus TEXT NOT NULL,
    biz_id TEXT NOT NULL,
    k_ugyi_id INTEGER,
    kezdet DATE,
    PRIMARY KEY (biz_tipus, biz_id)
);

-- The VAT rows of the posting lines (the VAT list of a period is built from them), in the
-- tray proper and, for documents still in the temporary tray, in its twin. afa_irany 1 is
-- the VAT direction whose date is the invoice's VAT date.
CREATE TABLE IF NOT EXISTS vat_list_rec_item (
    id INTEGER PRIMARY KEY,
    kont_id INTEGER NOT NULL,
    k_afakod_id INTEGER,
    afa_tip VARCHAR2(60),
    afa_irany INTEGER,
    biz_szam VARCHAR2(30),
    adoszam VARCHAR2(20),
    eu_adosz VARCHAR2(20),
    k_date DATE,
    netto NUMBER(18,2) DEFAULT 0,
    vat NUMBER(18,2) DEFAULT 0
);
CREATE TABLE IF NOT EXISTS tmp_vat_list_rec_item (
    id INTEGER PRIMARY KEY,
    kont_id INTEGER NOT NULL,
    k_afakod_id INTEGER,
    afa_tip VARCHAR2(60),
    afa_irany INTEGER,
    biz_szam VARCHAR2(30),
    adoszam VARCHAR2(20),
    eu_adosz VARCHAR2(20),
    k_date DATE,
    netto NUMBER(18,2) DEFAULT 0,
    vat NUMBER(18,2) DEFAULT 0
);
-- The demo invoice's VAT rows (its VAT posting lines 3 and 6).
INSERT OR IGNORE INTO vat_list_rec_item (id, kont_id, k_afakod_id, afa_tip, afa_irany, biz_szam, adoszam, k_date, netto, vat)
VALUES (33001, 3, 1, 'Fizetendő ÁFA', 1, 'SZ-2025/00112', '12345678-2-41', '2025-03-10 00:00:00', 100000, 27000),
       (33002, 6, 1, 'Fizetendő ÁFA', 1, 'SZ-2025/00112', '12345678-2-41', '2025-03-10 00:00:00', 40000, 10800);
