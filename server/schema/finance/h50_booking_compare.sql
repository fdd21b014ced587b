-- The reconciliation of the customer accounts with the general ledger: the partner of a
-- ledger line (its customer), and the comparison runs the users prepared, by end date.
-- Customer accounts are the ledger accounts 31..., supplier accounts 45....
ALTER TABLE fkv_forgalom ADD COLUMN cus_id INTEGER;

CREATE TABLE booking_compare_run (
    user_id INTEGER NOT NULL,
    end_text VARCHAR2(20) NOT NULL,
    prepared_date DATE,
    PRIMARY KEY (user_id, end_text)
);

-- The ledger lines of the account items of the start-up data: the autumn invoices and
-- payments agree, the December invoice of Kovács is booked with another amount, and an
-- opening item of Kovács balances to zero.
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes,
                          kont_kontirdat, dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, cus_id) VALUES
    (31001, 'T', 'SZ-2026/00412', 1270000, 'K', 'Flotta szerviz október', '2026-10-05 00:00:00', '311', '2026-10-05 00:00:00', 'S', 2),
    (31002, 'K', 'BK-2026/0311', 800000, 'K', 'Átutalás OTP', '2026-10-18 00:00:00', '311', '2026-10-18 00:00:00', 'B', 2),
    (31003, 'T', 'SZ-2026/00477', 356000, 'K', 'Gumicsere', '2026-11-12 00:00:00', '311', '2026-11-12 00:00:00', 'S', 2),
    (31004, 'T', 'SZ-2026/00489', 89500, 'K', 'Olajcsere', '2026-11-20 00:00:00', '311', '2026-11-20 00:00:00', 'S', 6),
    (31005, 'K', 'P-2026/0217', 89500, 'K', 'Készpénzes befizetés', '2026-11-20 00:00:00', '311', '2026-11-20 00:00:00', 'P', 6),
    (31006, 'T', 'SZ-2026/00502', 47500, 'K', 'Műszaki vizsga', '2026-12-01 00:00:00', '311', '2026-12-01 00:00:00', 'S', 1),
    (31007, 'T', 'NY-2026/001', 15000, 'K', 'Nyitó tétel', '2026-01-01 00:00:00', '311', '2026-01-01 00:00:00', 'N', 1),
    (31008, 'K', 'NY-2026/001', 15000, 'K', 'Nyitó tétel', '2026-01-01 00:00:00', '311', '2026-01-01 00:00:00', 'N', 1),
    (31011, 'K', 'AT-88231', 2150000, 'K', 'Alkatrész beszerzés', '2026-11-03 00:00:00', '454', '2026-11-03 00:00:00', 'S', 3),
    (31012, 'T', 'BK-2026/0342', 1000000, 'K', 'Részfizetés', '2026-11-28 00:00:00', '454', '2026-11-28 00:00:00', 'B', 3);
