-- Invoice booking codes ("Számla jogcím"): the six booking categories, the codes of
-- each with their direction and booking attributes, the repair-order item types and
-- cost centres the codes name, the codes' rights, and the checks that refuse deleting
-- a code delivered with the system or still used by a voucher prefix.

CREATE TABLE booking_category (
    booking_category_id INTEGER PRIMARY KEY
);
INSERT INTO booking_category VALUES (1), (2), (3), (4), (5), (6);
INSERT INTO params_name VALUES ('BOOKING_CATEGORY', 1, 1, NULL, 'Számla', NULL);
INSERT INTO params_name VALUES ('BOOKING_CATEGORY', 1, 2, NULL, 'Raktári mozgás', NULL);
INSERT INTO params_name VALUES ('BOOKING_CATEGORY', 1, 3, NULL, 'Belső bizonylat', NULL);
INSERT INTO params_name VALUES ('BOOKING_CATEGORY', 1, 4, NULL, 'Bank', NULL);
INSERT INTO params_name VALUES ('BOOKING_CATEGORY', 1, 5, NULL, 'Pénztár', NULL);
INSERT INTO params_name VALUES ('BOOKING_CATEGORY', 1, 6, NULL, 'Vegyes folyószámla', NULL);

-- Repair-order item types (parts, labour, external work, consumables, lump sums).
CREATE TABLE workitem_type (
    witype_id INTEGER PRIMARY KEY,
    code      VARCHAR2(1) NOT NULL
);
INSERT INTO workitem_type VALUES (1, 'P'), (2, 'A'), (3, 'H'), (4, 'C'), (5, 'L'), (6, 'X');
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 1, NULL, 'Alkatrész', NULL);
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 2, NULL, 'Munkadíj', NULL);
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 3, NULL, 'Idegen munka', NULL);
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 4, NULL, 'Anyag', NULL);
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 5, NULL, 'Átalány', NULL);
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 6, NULL, 'Belső tétel', NULL);

-- Cost centres, as far as the booking codes name them.
CREATE TABLE costcover (
    costcover_id   INTEGER PRIMARY KEY,
    costcover_code VARCHAR2(20) NOT NULL,
    name           VARCHAR2(60) NOT NULL,
    deleted        VARCHAR2(1)
);
INSERT INTO costcover VALUES (1, 'ERT', 'Értékesítés', NULL);
INSERT INTO costcover VALUES (2, 'SZERV', 'Szerviz', NULL);
INSERT INTO costcover VALUES (3, 'ALK', 'Alkatrész', NULL);

CREATE TABLE inv_booking_codes (
    book_id               INTEGER PRIMARY KEY,
    booking_category_id   INTEGER NOT NULL REFERENCES booking_category (booking_category_id),
    booking_code          VARCHAR2(9) NOT NULL,
    k_jogc_id             VARCHAR2(6),
    in_out_flag           INTEGER NOT NULL CHECK (in_out_flag IN (1, 2)),
    description           VARCHAR2(80),
    memo                  VARCHAR2(1000),
    def_ksh               INTEGER,
    def_tax_id            INTEGER,
    costcover_id          INTEGER,
    witype_id             INTEGER,
    utolagos_elszam       VARCHAR2(1),
    szlat_valaszthat      VARCHAR2(1),
    vevo_szall            VARCHAR2(1),
    nyito                 VARCHAR2(1),
    system_code           VARCHAR2(1),
    not_costcover_to_book VARCHAR2(1),
    hatosagi_dij          VARCHAR2(1),
    termtype              VARCHAR2(1),
    ncarclaimdivide       VARCHAR2(1),
    ucarclaimdivide       VARCHAR2(1),
    ref_id_f              INTEGER,
    ref_id_p              INTEGER,
    ref_id_f_out          INTEGER,
    ref_id_p_out          INTEGER,
    zentho_code_flag      VARCHAR2(1),
    deleted               VARCHAR2(1)
);
-- The demo's codes: invoice titles with a structured code (main titles of three
-- characters, sub-titles of six under them), a code of the system's own, store,
-- bank, cash-desk and mixed-account codes.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               def_tax_id, costcover_id, witype_id, system_code, zentho_code_flag, vevo_szall,
                               szlat_valaszthat)
VALUES (1, 1, 'ALKERT', '101', 2, 'Alkatrész értékesítés', 1, 3, 1, NULL, NULL, NULL, NULL),
       (2, 1, 'OLAJ', '101001', 2, 'Olaj értékesítés', 1, 3, 1, NULL, NULL, NULL, NULL),
       (3, 1, 'MUNKA', '102', 2, 'Munkadíj', 1, 2, 2, NULL, NULL, NULL, NULL),
       (4, 1, 'ANYAG', '201', 1, 'Anyagbeszerzés', 1, 3, NULL, NULL, NULL, NULL, NULL),
       (5, 1, 'ELOLEG', '900', 2, 'Előleg', 1, NULL, NULL, 'y', 'y', NULL, NULL),
       (6, 2, 'BEVET', 'BEV', 1, 'Raktári bevételezés', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
       (7, 2, 'KIADAS', 'KIA', 2, 'Raktári kiadás', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
       (8, 4, 'JOVAIR', 'B01', 1, 'Vevői jóváírás', NULL, NULL, NULL, NULL, NULL, 'V', 'k'),
       (9, 4, 'TERHEL', 'B02', 2, 'Szállítói terhelés', NULL, NULL, NULL, NULL, NULL, 'S', 'y'),
       (10, 5, 'BEFIZ', 'P01', 1, 'Készpénz befizetés', NULL, NULL, NULL, NULL, NULL, 'V', NULL),
       (11, 5, 'KIFIZ', 'P02', 2, 'Készpénz kifizetés', NULL, NULL, NULL, NULL, NULL, 'S', NULL),
       (12, 6, 'VEGYKI', 'V01', 1, 'Vegyes kivét', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
       (13, 6, 'VEGYBE', 'V02', 2, 'Vegyes befizetés', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
       (14, 1, 'REGI', '103', 2, 'Régi szolgáltatás', 1, NULL, NULL, NULL, NULL, NULL, NULL);
UPDATE inv_booking_codes SET deleted = 'y' WHERE book_id = 14;
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'INV_BOOKING_CODES', 1, book_id, description, NULL FROM inv_booking_codes;

-- A code of the system's own is never deleted, nor is one a voucher prefix uses.
CREATE TRIGGER inv_booking_codes_in_use BEFORE UPDATE OF deleted ON inv_booking_codes
WHEN NEW.deleted IS NOT NULL AND OLD.deleted IS NULL
 AND (OLD.system_code IS NOT NULL
      OR EXISTS (SELECT 1 FROM prefix WHERE def_inv_book_id = NEW.book_id AND deleted IS NULL))
BEGIN
    SELECT RAISE(ABORT, 'ORA-20966: A jogcímet bizonylat előtag használja, nem törölhető!');
END;

-- The BMI car categories a code may be kept away from (the choosers' letter filter).
CREATE TABLE car_bmi_book_category (
    bmi_car_category INTEGER PRIMARY KEY,
    typ              VARCHAR2(1) NOT NULL
);
CREATE TABLE bmi_book_category_link (
    book_id      INTEGER NOT NULL,
    bmi_category INTEGER NOT NULL
);
INSERT INTO car_bmi_book_category VALUES (1, 'N'), (2, 'U');
INSERT INTO bmi_book_category_link VALUES (3, 2);

-- The rights that open the bank, cash-desk and mixed-account codes beside the codes' own.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('account_mod_customer', 'Vevő folyószámla módosítás');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('account_mod_supplier', 'Szállító folyószámla módosítás');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('bank_account_number_view', 'Bankszámlák megtekintése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('bank_torzs_karb', 'Bank törzsadatok karbantartása');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('cash_desk_view', 'Pénztárak megtekintése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('penzt_torzs_karb', 'Pénztár törzsadatok karbantartása');


-- Codes split into main and sub-titles, statistical numbers in use, and the longest
-- plain code.
INSERT OR IGNORE INTO system_params (ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (100, 'jogcim_bontas', 'F', 'y', NULL, NULL, 'Jogcímek bontása fő- és aljogcímre'),
    (100, 'use_KSH', 'F', 'y', NULL, NULL, 'KSH számok használata'),
    (100, 'jogcim_hossz', 'N', NULL, 9, NULL, 'Jogcím kód hossza');
