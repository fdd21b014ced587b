-- Claims and costs of a vehicle as their list and its actions read and write them: the
-- dates under their full names, the claim-or-cost sign, the site, who changed a claim
-- last, the discount-base flag and the percentage; the claim kinds of a decision
-- (awaiting, refused, deleted, approved), the claim types' category and booking prefix,
-- the dealer's claim files, and the internal vouchers written for claims.
ALTER TABLE vhc_claim RENAME COLUMN record_date TO recording_date;
ALTER TABLE vhc_claim RENAME COLUMN send_date TO sendin_date;
ALTER TABLE vhc_claim RENAME COLUMN plan_perform_date TO plan_performance_date;
ALTER TABLE vhc_claim RENAME COLUMN fact_perform_date TO fact_performance_date;
ALTER TABLE vhc_claim RENAME COLUMN fix_rate_date TO claim_fixed_rate_date;
-- A closed claim carries 'y'.
ALTER TABLE vhc_claim ADD COLUMN status_flag VARCHAR2(1);
UPDATE vhc_claim SET status_flag = CASE WHEN status IS NULL THEN NULL ELSE 'y' END;
ALTER TABLE vhc_claim DROP COLUMN status;
ALTER TABLE vhc_claim RENAME COLUMN status_flag TO status;
ALTER TABLE vhc_claim ADD COLUMN claim_cost INTEGER;
ALTER TABLE vhc_claim ADD COLUMN site_id INTEGER;
ALTER TABLE vhc_claim ADD COLUMN last_modify_date DATE;
ALTER TABLE vhc_claim ADD COLUMN last_modify_usr_id INTEGER;
ALTER TABLE vhc_claim ADD COLUMN last_modify_usr_name VARCHAR2(100);
ALTER TABLE vhc_claim ADD COLUMN vhc_discount_base_mod_item VARCHAR2(1);
ALTER TABLE vhc_claim ADD COLUMN percentage_for_calculation NUMBER;
-- The divided amount under the name the invoice side gives it.
ALTER TABLE vhc_claim_divide ADD COLUMN netto_price NUMBER GENERATED ALWAYS AS (amount) VIRTUAL;

ALTER TABLE vhc_claim_type ADD COLUMN claim_type_cat_id INTEGER;
ALTER TABLE vhc_claim_type ADD COLUMN prefix_id INTEGER;

INSERT OR IGNORE INTO vhc_claim_kind VALUES (5), (6), (7);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('VHC_CLAIM_KIND', 1, 5, 'Elutasított'), ('VHC_CLAIM_KIND', 1, 6, 'Törölt (igény)'),
    ('VHC_CLAIM_KIND', 1, 7, 'Jóváhagyott');

CREATE TABLE IF NOT EXISTS dealer_ncar_document (
    dealer_ncar_document_id INTEGER PRIMARY KEY,
    ncar_basic_data_id      VARCHAR2(40),
    file_name               VARCHAR2(200)
);

-- One row per internal voucher written for a claim.
CREATE TABLE vhc_claim_int_voucher (
    voucher_id   INTEGER PRIMARY KEY,
    claim_id     INTEGER NOT NULL,
    book_id      INTEGER,
    voucher_date DATE,
    memo         VARCHAR2(2000),
    netto_price  NUMBER,
    usr_id       INTEGER,
    cre_date     DATE
);
-- The closing date no claim voucher may fall on or before.
INSERT OR IGNORE INTO close_dates (type, c_date) VALUES (5, '2025-12-31 00:00:00');

-- Demo: claims and costs of two new-vehicle deals and of the demo quotation's vehicle.
UPDATE vhc_claim_type SET claim_type_cat_id = 1 WHERE claim_type_id IN (16001, 16002, 16003);
UPDATE vhc_claim_type SET claim_type_cat_id = 2 WHERE claim_type_id = 16004;
INSERT INTO vhc_claim (claim_id, claim_guid, description, claim_type_id, claim_kind_id, claim_cost, in_out,
                       netto_price, netto_price_fact, ncar_basic_data_id, site_id, cus_id, currency_id,
                       recording_date, sendin_date, plan_performance_date, fact_performance_date, memo,
                       last_modify_date, last_modify_usr_name) VALUES
    (16101, 'C1A1F000-0000-4000-8000-000000016101', 'Finanszírozási jutalék', 16001, 1, 1, 1, 250000, 0,
     '16004', 1, 6, 1, '2026-01-12 00:00:00', '2026-01-15 00:00:00', '2026-02-28 00:00:00', NULL,
     'Bank bónusz', '2026-01-15 00:00:00', 'Kiss Péter'),
    (16102, 'C1A1F000-0000-4000-8000-000000016102', 'Casco jutalék', 16003, 7, 1, 1, 80000, 80000, '16004', 1,
     6, 1, '2026-01-12 00:00:00', '2026-01-15 00:00:00', '2026-01-31 00:00:00', '2026-01-30 00:00:00', NULL,
     '2026-01-30 00:00:00', 'Kiss Péter'),
    (16103, 'C1A1F000-0000-4000-8000-000000016103', 'Szállítási költség Győrből', 16004, 1, 2, 2, 45000, 45000,
     '16004', 2, NULL, 1, '2026-01-20 00:00:00', NULL, NULL, '2026-01-22 00:00:00', 'Trailer', NULL, NULL),
    (16104, 'C1A1F000-0000-4000-8000-000000016104', 'KGFB jutalék', 16002, 5, 1, 1, 30000, 0, '16005', 1, 5, 1,
     '2026-02-02 00:00:00', '2026-02-03 00:00:00', '2026-03-31 00:00:00', NULL, NULL, NULL, NULL),
    (16105, 'C1A1F000-0000-4000-8000-000000016105', 'Finanszírozási jutalék', 16001, 1, 1, 1, 120000, 0,
     '6501', 1, 6, 1, '2026-02-10 00:00:00', NULL, '2026-04-30 00:00:00', NULL, NULL, NULL, NULL),
    (16106, 'C1A1F000-0000-4000-8000-000000016106', 'Felkészítés költsége', 16004, 1, 2, 2, 38000, 0, '6501', 1,
     NULL, 1, '2026-02-10 00:00:00', NULL, NULL, NULL, NULL, NULL, NULL);

-- The demo administrator works with the claims.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'NCAR_FUNC_CLAIM_VIEW'), (1, 'NCAR_FUNC_CLAIM_INSERT'), (1, 'NCAR_FUNC_CLAIM_UPDATE');
