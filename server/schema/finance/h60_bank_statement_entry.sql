-- Bank statements under entry: what the statement entry types goes at once into these
-- two tables, so that a statement survives a closed window or a lost client; closing it
-- turns them into a booked bank document. The cashier (Varga Éva) keeps the statements
-- of the own accounts, and the demo keeps one of hers under entry (OTP, statement 6).
CREATE TABLE bank_fej_rogz_temp (
    bankfej_id                 INTEGER PRIMARY KEY,
    bank_id                    INTEGER NOT NULL REFERENCES bank_rogz (bank_id),
    bankfej_bszamlaszam        VARCHAR2(40),
    bankfej_bizszama           VARCHAR2(20) NOT NULL,
    bankfej_ev                 INTEGER NOT NULL,
    bankfej_datum              DATE,
    bankfej_nyitoegyenleg      NUMBER(18,2) NOT NULL DEFAULT 0,
    bankfej_terheles           NUMBER(18,2) NOT NULL DEFAULT 0,
    bankfej_jovairas           NUMBER(18,2) NOT NULL DEFAULT 0,
    bankfej_nyitoegyenleg_curr NUMBER(18,2) NOT NULL DEFAULT 0,
    bankfej_terheles_curr      NUMBER(18,2) NOT NULL DEFAULT 0,
    bankfej_jovairas_curr      NUMBER(18,2) NOT NULL DEFAULT 0,
    kontroll                   NUMBER(18,2) NOT NULL DEFAULT 0,
    currency_id                INTEGER,
    biz_all_azonosito          VARCHAR2(1),
    allapot                    VARCHAR2(20) NOT NULL DEFAULT 'ROGZITES_ALATT',
    ugyi_id                    INTEGER NOT NULL,
    bank_document_guid         VARCHAR2(40),
    ebank_head_id              INTEGER NOT NULL DEFAULT 0,
    UNIQUE (bank_id, bankfej_ev, bankfej_bizszama)
);
INSERT INTO qiro_sequences (name, value) VALUES ('BANK_FEJ_ROGZ_TEMP_SEQ', 100000);

CREATE TABLE bank_torzs_rogz_temp (
    btorzs_id            INTEGER PRIMARY KEY,
    btorzs_id_t          INTEGER GENERATED ALWAYS AS (btorzs_id) VIRTUAL,
    bankfej_id           INTEGER NOT NULL REFERENCES bank_fej_rogz_temp (bankfej_id) ON DELETE CASCADE,
    sorsz                INTEGER NOT NULL,
    gyujto_sorsz         INTEGER,
    gy                   VARCHAR2(1),
    beki_tipus           VARCHAR2(1) NOT NULL,
    jogcim_id            INTEGER,
    jogc_id              VARCHAR2(20),
    btorzs_jogcim_szoveg VARCHAR2(100),
    btorzs_megnevezes    VARCHAR2(200),
    btorzs_osszeg        NUMBER(18,2) NOT NULL DEFAULT 0,
    fkv_osszeg           NUMBER(18,2),
    btorzs_dev_osszeg    NUMBER(18,2) NOT NULL DEFAULT 0,
    devizanem_id         INTEGER,
    devizanem            VARCHAR2(3),
    rate                 NUMBER(18,6) NOT NULL DEFAULT 1,
    manual               VARCHAR2(1),
    knyvcim_id           INTEGER,
    partnernev           VARCHAR2(100),
    szlafej_id           INTEGER,
    szamlasz             VARCHAR2(30),
    inv_value            NUMBER(18,2),
    inv_iso_code         VARCHAR2(3),
    foly_id              INTEGER,
    technikai            VARCHAR2(1),
    telep_id             INTEGER,
    site_code            VARCHAR2(20),
    inv_site_code        VARCHAR2(20),
    ktg_id               INTEGER,
    ktg_nev              VARCHAR2(60),
    brand_id             INTEGER,
    order_no             VARCHAR2(30),
    projectguid          VARCHAR2(40),
    variable_symbol      VARCHAR2(30),
    specific_symbol      VARCHAR2(30),
    constant_symbol      VARCHAR2(30),
    item_date            DATE,
    ebank_item_id        INTEGER,
    ugyi_id              INTEGER
);
INSERT INTO qiro_sequences (name, value) VALUES ('BANK_TORZS_ROGZ_TEMP_SEQ', 100000);

-- A booked item's booking title, partner and invoice, which the item window shows again.
ALTER TABLE bank_document_item ADD COLUMN jogcim_id INTEGER;
ALTER TABLE bank_document_item ADD COLUMN partner_name VARCHAR2(100);
ALTER TABLE bank_document_item ADD COLUMN inv_id INTEGER;
ALTER TABLE bank_document_item ADD COLUMN rate NUMBER(18,6);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('bank_karbant', 'Bank adatok rögzítése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (11001, 'bank_karbant');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (31601, 100, 'bank_enabled', 'F', 'y', NULL, NULL, 'Bankkivonatok rögzítése'),
    (31602, 100, 'bank_date_on_item', 'F', 'y', NULL, NULL, 'Bank tételen saját dátum');

-- The cashier's statement under entry is yesterday's, in the open year whatever day the demo
-- is made on, as the closes are: its items may be added.
INSERT INTO bank_fej_rogz_temp (bankfej_id, bank_id, bankfej_bszamlaszam, bankfej_bizszama, bankfej_ev, bankfej_datum,
                                bankfej_nyitoegyenleg, bankfej_terheles, bankfej_jovairas,
                                bankfej_nyitoegyenleg_curr, bankfej_terheles_curr, bankfej_jovairas_curr,
                                currency_id, biz_all_azonosito, allapot, ugyi_id)
    SELECT 31601, 1, bank_teljes_szam, '6', CAST(strftime('%Y', 'now', '-1 day') AS INTEGER),
           date('now', '-1 day') || ' 00:00:00', 1711000, 48000, 250000, 1711000, 48000,
           250000, 1, 'r', 'ROGZITES_ALATT', 11001 FROM bank_rogz WHERE bank_id = 1;
INSERT INTO bank_torzs_rogz_temp (btorzs_id, bankfej_id, sorsz, gyujto_sorsz, gy, beki_tipus, btorzs_jogcim_szoveg,
                                  btorzs_megnevezes, btorzs_osszeg, fkv_osszeg, btorzs_dev_osszeg, devizanem_id,
                                  devizanem, rate, knyvcim_id, partnernev, item_date, ugyi_id) VALUES
    (31601, 31601, 1, 1, 'N', 'J', NULL, 'Szervizszámla kiegyenlítés', 250000, 250000, 250000, 1, 'HUF', 1, 2,
     'Kovács Péter', date('now', '-1 day') || ' 00:00:00', 11001);

-- The bank's own titles that settle no invoice: interest received and the bank's charges.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description)
VALUES (31611, 4, 'BANKKAMAT', 'B11', 1, 'Bankkamat jóváírás'),
       (31612, 4, 'BANKKTG', 'B12', 2, 'Bankköltség');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'INV_BOOKING_CODES', 1, book_id, description, NULL FROM inv_booking_codes WHERE book_id IN (31611, 31612);
