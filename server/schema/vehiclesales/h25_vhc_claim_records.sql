-- The claim and cost record of a vehicle: the claim a line of an internal voucher books,
-- and the status of a claim credited above its plan.
ALTER TABLE internal_voucher_item ADD COLUMN claim_id INTEGER;

INSERT OR IGNORE INTO vhc_claim_kind VALUES (4);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('VHC_CLAIM_KIND', 1, 4, 'Terv felett jóváírt');

-- Demo: the bank's financing commission of deal UJ-2025-0205, credited by two lines of
-- the bank's invoice and booked on an internal voucher; a later credit note of the bank
-- for the same deal is still to be linked.
INSERT INTO invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, cus_id, filing_prefix, create_date,
                     perform_date, site_id, currency_id, rate, order_no)
VALUES (19501, 4, 'BSZ', 2026, 19501, 6, 'BE-2026/019501', '2026-03-10 10:00:00', '2026-03-10 00:00:00', 1, 1, 1,
        'UJ-2025-0205'),
       (19502, 4, 'BSZ', 2026, 19502, 6, 'BE-2026/019502', '2026-04-02 09:00:00', '2026-04-02 00:00:00', 1, 1, 1,
        'UJ-2025-0205');
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, q_multiplayer, price, netto,
                      curr_netto, tax_rate, order_no)
VALUES (1950101, 19501, 2, 1, 'Finanszírozási jutalék 2026. I. negyedév', 1, 1, 120000, 120000, 120000, 27,
        'UJ-2025-0205'),
       (1950102, 19501, 2, 2, 'Finanszírozási jutalék kiegészítés', 1, 1, 60000, 60000, 60000, 27, 'UJ-2025-0205'),
       (1950201, 19502, 2, 1, 'Jutalék helyesbítés (jóváíró)', 1, 1, -15000, -15000, -15000, 27, 'UJ-2025-0205');
INSERT INTO vhc_claim (claim_id, claim_guid, description, claim_type_id, claim_kind_id, claim_cost, in_out,
                       netto_price, netto_price_fact, ncar_basic_data_id, site_id, cus_id, currency_id,
                       recording_date, sendin_date, plan_performance_date, fact_performance_date, memo,
                       last_modify_date, last_modify_usr_name)
VALUES (19501, 'C1A1F000-0000-4000-8000-000000019501', 'Erste Bank finanszírozási jutalék', 19101, 3, 1, 1, 180000,
        0, '16005', 1, 6, 1, '2026-02-20 00:00:00', '2026-02-25 00:00:00', '2026-03-31 00:00:00',
        '2026-03-10 00:00:00', 'Negyedéves elszámolás', '2026-03-10 00:00:00', 'Kiss Péter');
INSERT INTO vhc_claim_divide (claim_id, invitem_id, amount) VALUES (19501, 1950101, 120000), (19501, 1950102, 60000);
INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, prefix_id, voucher_year, voucher_serial, voucher_date,
                                   internal_voucher_type_id, in_out_flag, site_id, memo, user_id, order_no,
                                   record_date)
VALUES (19501, 'BK', 9761, 2026, 19501, '2026-03-15 00:00:00', 5, 1, 1, 'Finanszírozási jutalék könyvelése', 1,
        'UJ-2025-0205', '2026-03-15 10:00:00');
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, temptype_id, description, quantity, q_multiplayer,
                                   price, value, order_no, book_id, claim_id)
VALUES (1950101, 19501, 1, 2, 'Erste Bank finanszírozási jutalék', 1, 1, 180000, 180000, 'UJ-2025-0205', 5, 19501);
