-- The partner balance report reads the ledger lines booked ('K') on accounts that keep
-- variable symbols: the partner's customer in the dealer database, and the reversal marks
-- of the tray invoices (a vehicle's sale date is that of its last invoice not reversed).
ALTER TABLE konyvelesi_cimek ADD COLUMN t_cim_kulsoid INTEGER;
ALTER TABLE talca_szamla_fej ADD COLUMN t_kistornoz VARCHAR2(1);
ALTER TABLE talca_szamla_fej ADD COLUMN t_kitstornoz VARCHAR2(1);
UPDATE konyvelesi_cimek SET t_cim_kulsoid = 2 WHERE knyvcim_id = 1;
UPDATE konyvelesi_cimek SET t_cim_kulsoid = 6 WHERE knyvcim_id = 2;

-- Two invoices of Kovács és Társa (one partly paid), one of Rába Logisztika booked with
-- another amount than its account item, and a settled one; dated from today backwards.
-- Each line names its partner's customer, as booked lines do.
INSERT INTO talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, knyvcim_id, t_szlafej_kialldat,
                              t_szlafej_teljdat, t_szlafej_fizhatdat, t_szlafej_bizszama, inv_type_id) VALUES
    ('37501', '001', '37501', 1, datetime('now', 'start of day', '-85 days'), datetime('now', 'start of day', '-85 days'),
     datetime('now', 'start of day', '-70 days'), 'SZ-2026/00412', 1),
    ('37503', '001', '37503', 1, datetime('now', 'start of day', '-48 days'), datetime('now', 'start of day', '-48 days'),
     datetime('now', 'start of day', '-33 days'), 'SZ-2026/00477', 1),
    ('37506', '002', '37506', 2, datetime('now', 'start of day', '-40 days'), datetime('now', 'start of day', '-40 days'),
     datetime('now', 'start of day', '-25 days'), 'SZ-2026/00489', 1);
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_tipus, kont_megjegyzes, fkv_id,
                          dim1_kont_fkv_szam, dim2_kont_datum, dim3_k_ktg_id, dim9_knyvcim_id, bizonylattipus,
                          variable_symbol, t_szlafej_id, t_bankfej_id, cus_id) VALUES
    (37501, 'T', 'SZ-2026/00412', 1270000, 'K', 'N', 'Flotta szerviz', 3, '311',
     datetime('now', 'start of day', '-85 days'), '0201', 1, 'S', '2026412', '37501', NULL, 2),
    (37502, 'K', 'BK-2026/0311', 800000, 'K', 'N', 'Átutalás OTP', 3, '311',
     datetime('now', 'start of day', '-72 days'), NULL, 1, 'B', '2026412', NULL, '37502', 2),
    (37503, 'T', 'SZ-2026/00477', 356000, 'K', 'N', 'Gumicsere', 3, '311',
     datetime('now', 'start of day', '-48 days'), '0201', 1, 'S', '2026477', '37503', NULL, 2),
    (37504, 'T', 'SZ-2026/00489', 98000, 'K', 'N', 'Olajcsere', 3, '311',
     datetime('now', 'start of day', '-40 days'), '0202', 2, 'S', '2026489', '37506', NULL, 6),
    (37505, 'T', 'SZ-2026/00455', 64000, 'K', 'N', 'Alkatrész', 3, '311',
     datetime('now', 'start of day', '-60 days'), '03', 2, 'S', '2026455', NULL, NULL, 6),
    (37506, 'K', 'P-2026/0201', 64000, 'K', 'N', 'Készpénzes befizetés', 3, '311',
     datetime('now', 'start of day', '-60 days'), NULL, 2, 'P', '2026455', NULL, NULL, 6);
