-- Payment reminders: the candidates of overdue account items (riasztasok), automatic ones
-- from the nightly job and generated ones from the reminder window, and the columns the
-- made reminders (ert_fej, ert_tet) keep about their items.

CREATE TABLE riasztasok (
    riasztas_id           INTEGER PRIMARY KEY,
    cus_id                INTEGER NOT NULL,
    felsz_tipus_id        INTEGER,
    vevo_szalloto         VARCHAR2(1),
    ert_tipus             VARCHAR2(1),
    ert_fej_id            INTEGER,
    nyomtatando           VARCHAR2(1),
    riaszt_date           DATE,
    bizszam               VARCHAR2(30),
    site_code             VARCHAR2(10),
    biz_tip               VARCHAR2(1),
    biz_id                INTEGER,
    kes_nap               INTEGER,
    kes_kamat             NUMBER(16,2),
    teljesosszeg          NUMBER(16,2),
    kintlevoseg           NUMBER(16,2),
    fiz_date              DATE,
    kesl_dat              DATE,
    invoice_document_guid VARCHAR2(40),
    usr_id                INTEGER
);
CREATE INDEX riasztasok_cus ON riasztasok (cus_id, felsz_tipus_id);

ALTER TABLE ert_fej ADD COLUMN bank_date DATE;
ALTER TABLE ert_tet ADD COLUMN foly_id INTEGER;
ALTER TABLE ert_tet ADD COLUMN bizszam VARCHAR2(30);
ALTER TABLE ert_tet ADD COLUMN kes_nap INTEGER;
ALTER TABLE ert_tet ADD COLUMN kes_kamat NUMBER(16,2);
ALTER TABLE ert_tet ADD COLUMN teljesosszeg NUMBER(16,2);
ALTER TABLE ert_tet ADD COLUMN kiegy_osszeg NUMBER(16,2);
ALTER TABLE ert_tet ADD COLUMN fiz_date DATE;
ALTER TABLE ert_tet ADD COLUMN nyomtatando VARCHAR2(1);
UPDATE ert_fej SET print_count = 1 WHERE id = 9301;
UPDATE ert_tet SET bizszam = 'SZ-2026/000412', kes_nap = 21, teljesosszeg = 45720, kiegy_osszeg = 0,
                   fiz_date = '2026-10-30 00:00:00' WHERE id = 9301;
UPDATE ert_tet SET bizszam = 'SZ-2026/000431', kes_nap = 12, teljesosszeg = 17780, kiegy_osszeg = 8890,
                   fiz_date = '2026-11-08 00:00:00' WHERE id = 9302;

-- The overdue items of the demo partners the nightly job found: Dunakanyar Flotta Kft.'s
-- two invoices (one already reminded) and a service invoice of Kovács János.
INSERT INTO riasztasok (riasztas_id, cus_id, felsz_tipus_id, vevo_szalloto, ert_tipus, ert_fej_id, riaszt_date,
                        bizszam, site_code, biz_tip, kes_nap, kes_kamat, teljesosszeg, kintlevoseg, fiz_date)
VALUES (31001, 2, 1, 'v', NULL, 9301, '2026-11-20 06:00:00', 'SZ-2026/000412', '001', 'S', 21, 0, 45720, 45720,
        '2026-10-30 00:00:00'),
       (31002, 2, 1, 'v', NULL, NULL, '2026-12-01 06:00:00', 'SZ-2026/000458', '001', 'S', 18, 0, 63500, 63500,
        '2026-11-13 00:00:00'),
       (31003, 1, 1, 'v', NULL, NULL, '2026-12-01 06:00:00', 'SZ-2026/000463', '001', 'S', 16, 0, 38100, 38100,
        '2026-11-15 00:00:00');
