-- The registers that the cash, bank and accounting windows share: cost centres with their
-- sector and system codes, the sectors, article booking groups with their types, the cash
-- desks and the own bank accounts.

-- A cost centre with a system code keeps its sector and site and merges only into one of
-- the same code; a default one (zentho_code_flag) is neither deleted nor merged away.
ALTER TABLE costcover ADD COLUMN ref_id INTEGER;
ALTER TABLE costcover ADD COLUMN agazat_id INTEGER;
ALTER TABLE costcover ADD COLUMN zentho_code VARCHAR2(30);
ALTER TABLE costcover ADD COLUMN zentho_code_flag VARCHAR2(1);
UPDATE costcover SET agazat_id = CASE costcover_id WHEN 1 THEN 1 ELSE 2 END WHERE costcover_id IN (1, 2, 3);
UPDATE costcover SET zentho_code_flag = 'y' WHERE costcover_id = 1;
UPDATE costcover SET zentho_code = 'SZERVIZ' WHERE costcover_id = 2;
-- The names are lingual; every cost centre made before keeps its name in the first language.
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'COSTCOVER', 1, c.costcover_id, NULL, c.name, NULL FROM costcover c
    WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'COSTCOVER' AND p.lang_id = 1
                      AND p.record_id = c.costcover_id);

-- The sectors under the names the accounting lists read.
ALTER TABLE agazat ADD COLUMN id INTEGER GENERATED ALWAYS AS (agazat_id) VIRTUAL;
ALTER TABLE agazat ADD COLUMN torolt VARCHAR2(1) GENERATED ALWAYS AS (CASE WHEN deleted IS NOT NULL THEN 'Y' END) VIRTUAL;

-- An article booking group books a sale on its booking number; its type is a row of
-- art_booking_group_type by code. The earlier type table answers as a view.
ALTER TABLE art_booking_group ADD COLUMN booking_number VARCHAR2(10);
ALTER TABLE art_booking_group ADD COLUMN art_booking_group_type VARCHAR2(10);
CREATE TABLE art_booking_group_type (
    id      INTEGER PRIMARY KEY,
    code    VARCHAR2(10) NOT NULL UNIQUE,
    deleted VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('ART_BOOKING_GROUP_TYPE_SEQ', 100000);
INSERT INTO art_booking_group_type (id, code) VALUES (1, 'A'), (2, 'K');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('ART_BOOKING_GROUP_TYPE', 1, 1, NULL, 'Alkatrész', NULL),
    ('ART_BOOKING_GROUP_TYPE', 1, 2, NULL, 'Kenőanyag', NULL);
UPDATE art_booking_group SET art_booking_group_type =
    (SELECT t.art_booking_group_type FROM art_booking_group_types t WHERE t.artgroup_id = art_booking_group.artgroup_id);
UPDATE art_booking_group SET booking_number = '913' WHERE artgroup_id IN (1, 2);
DROP TABLE art_booking_group_types;
CREATE VIEW art_booking_group_types AS
    SELECT artgroup_id, art_booking_group_type FROM art_booking_group WHERE art_booking_group_type IS NOT NULL;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'ART_BOOKING_GROUP', 1, g.artgroup_id, NULL, g.description, NULL FROM art_booking_group g
    WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'ART_BOOKING_GROUP' AND p.lang_id = 1
                      AND p.record_id = g.artgroup_id);

-- A cash desk kept in a currency (dev_tip), its payment prefix beside the receipt one, a cash
-- automat, the cash machine's file, and its EET codes.
ALTER TABLE ptar_rogz ADD COLUMN dev_tip VARCHAR2(1);
ALTER TABLE ptar_rogz ADD COLUMN prefix_out INTEGER;
ALTER TABLE ptar_rogz ADD COLUMN automata VARCHAR2(1);
ALTER TABLE ptar_rogz ADD COLUMN file_name VARCHAR2(40);
ALTER TABLE ptar_rogz ADD COLUMN eet_cashdesk_id VARCHAR2(20);
ALTER TABLE ptar_rogz ADD COLUMN eet_cashdesk_name VARCHAR2(255);
ALTER TABLE ptar_rogz ADD COLUMN eet_site_id VARCHAR2(6);
UPDATE ptar_rogz SET dev_tip = 'y' WHERE deviza <> 1;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'PTAR_ROGZ', 1, r.ptar_id, NULL, r.ptar_nev, NULL FROM ptar_rogz r
    WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'PTAR_ROGZ' AND p.lang_id = 1
                      AND p.record_id = r.ptar_id);

-- The own bank accounts: the earlier bank table becomes bank_rogz, its account the full
-- account number; the earlier name stays as a view that the built windows still read and
-- write.
ALTER TABLE bank RENAME TO bank_rogz;
ALTER TABLE bank_rogz RENAME COLUMN account TO bank_teljes_szam;
ALTER TABLE bank_rogz ADD COLUMN bank_vezeto VARCHAR2(40);
ALTER TABLE bank_rogz ADD COLUMN alap_ert VARCHAR2(1);
ALTER TABLE bank_rogz ADD COLUMN dev_tip VARCHAR2(1);
ALTER TABLE bank_rogz ADD COLUMN lehet_szamla VARCHAR2(1);
ALTER TABLE bank_rogz ADD COLUMN fifo VARCHAR2(1);
ALTER TABLE bank_rogz ADD COLUMN swift_code VARCHAR2(11);
ALTER TABLE bank_rogz ADD COLUMN iban_number VARCHAR2(40);
ALTER TABLE bank_rogz ADD COLUMN bank_prefix VARCHAR2(10);
ALTER TABLE bank_rogz ADD COLUMN eb_imp_format_id INTEGER;
ALTER TABLE bank_rogz ADD COLUMN eb_imp_dir VARCHAR2(200);
ALTER TABLE bank_rogz ADD COLUMN imp_ext VARCHAR2(10);
ALTER TABLE bank_rogz ADD COLUMN eb_exp_format_id INTEGER;
ALTER TABLE bank_rogz ADD COLUMN eb_exp_dir VARCHAR2(200);
ALTER TABLE bank_rogz ADD COLUMN exp_ext VARCHAR2(10);
ALTER TABLE bank_rogz ADD COLUMN guid VARCHAR2(40);
INSERT INTO qiro_sequences (name, value) VALUES ('BANK_ROGZ_SEQ', 100000);
CREATE VIEW bank AS
    SELECT bank_id, code, name, bank_teljes_szam account, site_id, deleted, deviza FROM bank_rogz;
CREATE TRIGGER bank_view_insert INSTEAD OF INSERT ON bank
BEGIN
    INSERT INTO bank_rogz (bank_id, code, name, bank_teljes_szam, site_id, deleted, deviza, dev_tip)
    VALUES (NEW.bank_id, NEW.code, NEW.name, NEW.account, NEW.site_id, NEW.deleted, NEW.deviza, 'y');
END;
CREATE TRIGGER bank_view_update INSTEAD OF UPDATE ON bank
BEGIN
    UPDATE bank_rogz SET bank_id = NEW.bank_id, code = NEW.code, name = NEW.name, bank_teljes_szam = NEW.account,
                         site_id = NEW.site_id, deleted = NEW.deleted, deviza = NEW.deviza
    WHERE bank_id = OLD.bank_id;
END;
CREATE TRIGGER bank_view_delete INSTEAD OF DELETE ON bank
BEGIN
    DELETE FROM bank_rogz WHERE bank_id = OLD.bank_id;
END;
-- The account dialog stores every account as one kept in its currency.
UPDATE bank_rogz SET dev_tip = 'y';
UPDATE bank_rogz SET guid = '{7C1A0004-0000-4000-8000-00000000000' || bank_id || '}' WHERE bank_id IN (1, 2, 3);
UPDATE bank_rogz SET bank_vezeto = 'OTP Bank Nyrt.', alap_ert = 'y', lehet_szamla = 'y', swift_code = 'OTPVHUHB',
                     iban_number = 'HU42 1170 0000 1234 5678 0000 0000', bank_prefix = 'OTP'
    WHERE bank_id = 1;
UPDATE bank_rogz SET bank_vezeto = 'K&H Bank Zrt.', lehet_szamla = 'y', swift_code = 'OKHBHUHB',
                     iban_number = 'HU93 1040 0000 8765 4321 0000 0000', bank_prefix = 'KH'
    WHERE bank_id = 2;
UPDATE bank_rogz SET bank_vezeto = 'MBH Bank Nyrt.' WHERE bank_id = 3;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'BANK_ROGZ', 1, b.bank_id, NULL, b.name, NULL FROM bank_rogz b
    WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'BANK_ROGZ' AND p.lang_id = 1
                      AND p.record_id = b.bank_id);
