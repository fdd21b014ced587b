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
-- They count back from the day the database is made, as the rest of the demo does; the
-- compare's window lists a year from its first day, so a line not booked in the exchange
-- seed's own days stays in the year the database is made (on its first day at the
-- earliest), and the opening item stands on that day.
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes,
                          kont_kontirdat, dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, cus_id) VALUES
    (31001, 'T', 'SZ-2026/00412', 1270000, 'K', 'Flotta szerviz október', datetime('now', 'start of day', '-85 days'), '311',
        datetime('now', 'start of day', '-85 days'), 'S', 2),
    (31002, 'K', 'BK-2026/0311', 800000, 'K', 'Átutalás OTP', max(datetime('now', 'start of day', '-64 days'), datetime('now', 'start of year')), '311',
        max(datetime('now', 'start of day', '-64 days'), datetime('now', 'start of year')), 'B', 2),
    (31003, 'T', 'SZ-2026/00477', 356000, 'K', 'Gumicsere', datetime('now', 'start of day', '-48 days'), '311',
        datetime('now', 'start of day', '-48 days'), 'S', 2),
    (31004, 'T', 'SZ-2026/00489', 89500, 'K', 'Olajcsere', datetime('now', 'start of day', '-40 days'), '311',
        datetime('now', 'start of day', '-40 days'), 'S', 6),
    (31005, 'K', 'P-2026/0217', 89500, 'K', 'Készpénzes befizetés', max(datetime('now', 'start of day', '-31 days'), datetime('now', 'start of year')), '311',
        max(datetime('now', 'start of day', '-31 days'), datetime('now', 'start of year')), 'P', 6),
    (31006, 'T', 'SZ-2026/00502', 47500, 'K', 'Műszaki vizsga', max(datetime('now', 'start of day', '-20 days'), datetime('now', 'start of year')), '311',
        max(datetime('now', 'start of day', '-20 days'), datetime('now', 'start of year')), 'S', 1),
    (31007, 'T', 'NY-2026/001', 15000, 'K', 'Nyitó tétel', datetime('now', 'start of year'), '311',
        datetime('now', 'start of year'), 'N', 1),
    (31008, 'K', 'NY-2026/001', 15000, 'K', 'Nyitó tétel', datetime('now', 'start of year'), '311',
        datetime('now', 'start of year'), 'N', 1),
    (31011, 'K', 'AT-88231', 2150000, 'K', 'Alkatrész beszerzés', max(datetime('now', 'start of day', '-48 days'), datetime('now', 'start of year')), '454',
        max(datetime('now', 'start of day', '-48 days'), datetime('now', 'start of year')), 'S', 3),
    (31012, 'T', 'BK-2026/0342', 1000000, 'K', 'Részfizetés', max(datetime('now', 'start of day', '-23 days'), datetime('now', 'start of year')), '454',
        max(datetime('now', 'start of day', '-23 days'), datetime('now', 'start of year')), 'B', 3);
