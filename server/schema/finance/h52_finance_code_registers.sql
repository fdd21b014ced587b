-- The code registers of cash, bank and the store's bookings: cost centres, payment types,
-- move types with their booking titles, internal cost centres, article booking groups,
-- and the module close dates with who set them and their history.

-- Cost centres: new ones are numbered from the sequence; the demo has one of a body shop,
-- one of used vehicles and a deleted fleet one.
INSERT OR IGNORE INTO qiro_sequences (name, value) VALUES ('COSTCOVER_SEQ', 100000);
INSERT INTO costcover (costcover_id, costcover_code, name, deleted, site_id, agazat_id) VALUES
    (4, 'KAROS', 'Karosszéria javítás', NULL, 1, 2),
    (5, 'HASZN', 'Használtautó értékesítés', NULL, 1, 1),
    (6, 'FLOTTA', 'Flotta értékesítés', 'y', 1, 3);
UPDATE costcover SET site_id = 1 WHERE site_id IS NULL;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'COSTCOVER', 1, c.costcover_id, NULL, c.name,
           CASE c.costcover_id WHEN 4 THEN 'Fényezés és karosszéria munkák' END
    FROM costcover c
    WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'COSTCOVER' AND p.lang_id = 1
                      AND p.record_id = c.costcover_id);
-- A code is unique among all cost centres, deleted ones too, whatever its letter case.
CREATE TRIGGER costcover_code_unique BEFORE INSERT ON costcover
WHEN EXISTS (SELECT 1 FROM costcover c WHERE upper(c.costcover_code) = upper(NEW.costcover_code))
BEGIN
    SELECT RAISE(ABORT, 'ORA-20001: A kód már létezik!');
END;
CREATE TRIGGER costcover_code_unique_upd BEFORE UPDATE OF costcover_code ON costcover
WHEN EXISTS (SELECT 1 FROM costcover c WHERE upper(c.costcover_code) = upper(NEW.costcover_code)
             AND c.costcover_id <> NEW.costcover_id)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20001: A kód már létezik!');
END;
-- A default cost centre is never marked deleted.
CREATE TRIGGER costcover_default_kept BEFORE UPDATE OF deleted ON costcover
WHEN NEW.deleted IS NOT NULL AND OLD.deleted IS NULL AND OLD.zentho_code_flag IS NOT NULL
BEGIN
    SELECT RAISE(ABORT, 'ORA-20001: Alapértelmezett rekord nem törölhető!');
END;

-- Payment types: their names per language; one default at a time (the writer that sets
-- the mark clears it elsewhere); the default one is never deleted.
INSERT OR IGNORE INTO qiro_sequences (name, value) VALUES ('PAYTYPE_SEQ', 100000);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'PAYTYPE', 1, t.paytype_id, NULL, t.description, NULL FROM paytype t
    WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'PAYTYPE' AND p.lang_id = 1
                      AND p.record_id = t.paytype_id);
CREATE TRIGGER paytype_default_ins AFTER INSERT ON paytype WHEN NEW.default_flg IS NOT NULL
BEGIN
    UPDATE paytype SET default_flg = NULL WHERE paytype_id <> NEW.paytype_id AND default_flg IS NOT NULL;
END;
CREATE TRIGGER paytype_default_upd AFTER UPDATE OF default_flg ON paytype WHEN NEW.default_flg IS NOT NULL
BEGIN
    UPDATE paytype SET default_flg = NULL WHERE paytype_id <> NEW.paytype_id AND default_flg IS NOT NULL;
END;
CREATE TRIGGER paytype_default_kept BEFORE UPDATE OF deleted ON paytype
WHEN NEW.deleted IS NOT NULL AND OLD.default_flg IS NOT NULL
BEGIN
    SELECT RAISE(ABORT, 'ORA-20001: Az alapértelmezett fizetési mód nem törölhető!');
END;

-- Move types: the cost centre and the four booking titles a posting of the move takes.
ALTER TABLE movetype ADD COLUMN costcover_id INTEGER;
ALTER TABLE movetype ADD COLUMN inv_booking_code INTEGER;
ALTER TABLE movetype ADD COLUMN inv_1_booking_code INTEGER;
ALTER TABLE movetype ADD COLUMN stock_booking_code INTEGER;
ALTER TABLE movetype ADD COLUMN intv_booking_code INTEGER;
ALTER TABLE movetype ADD COLUMN deleted VARCHAR2(1);
DROP VIEW movetypes;
CREATE VIEW movetypes AS
    SELECT movetype_id, in_out, in_out def_in_out, description, storetype_id, movetype_flag, costcover_id,
           inv_booking_code, inv_1_booking_code, stock_booking_code, intv_booking_code, deleted
    FROM movetype;
UPDATE movetype SET costcover_id = 3, inv_booking_code = 1, stock_booking_code = 7 WHERE movetype_id = 1;
UPDATE movetype SET costcover_id = 3, stock_booking_code = 6 WHERE movetype_id = 2;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'MOVETYPES', 1, m.movetype_id, NULL, m.description, NULL FROM movetype m
    WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'MOVETYPES' AND p.lang_id = 1
                      AND p.record_id = m.movetype_id);

-- Internal cost centres: a code of at most three letters, unique in any letter case among
-- all of them, deleted ones too.
CREATE TABLE belso_kts (
    b_kts_id   INTEGER PRIMARY KEY,
    b_kts_code VARCHAR2(3) NOT NULL,
    deleted    VARCHAR2(1)
);
CREATE UNIQUE INDEX belso_kts_code ON belso_kts (upper(b_kts_code));
INSERT INTO qiro_sequences (name, value) VALUES ('BELSO_KTS_SEQ', 100000);
INSERT INTO belso_kts (b_kts_id, b_kts_code, deleted) VALUES (1, 'ADM', NULL), (2, 'MKT', NULL), (3, 'IT', 'y');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('BELSO_KTS', 1, 1, NULL, 'Adminisztráció', NULL),
    ('BELSO_KTS', 1, 2, NULL, 'Marketing', 'Kiállítások, hirdetések'),
    ('BELSO_KTS', 1, 3, NULL, 'Informatika', NULL);
INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, flag, description)
    SELECT coalesce(max(param_id), 0) + 1, 100, 'belso_kts', 'F', 'Y', 'Belső költséghelyek kezelése' FROM system_params;

-- Article booking groups: numbered from the sequence; one in use stays live.
INSERT OR IGNORE INTO qiro_sequences (name, value) VALUES ('ART_BOOKING_GROUP_SEQ', 100000);
INSERT INTO art_booking_group (artgroup_id, code, description, booking_number) VALUES
    (3, 'GUMI', 'Gumiabroncs értékesítés', '9131');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('ART_BOOKING_GROUP', 1, 3, NULL, 'Gumiabroncs értékesítés', NULL);
-- A code is compared exactly as typed: "ab1" and "AB1" are two codes.
CREATE TRIGGER art_booking_group_code_unique BEFORE INSERT ON art_booking_group
WHEN EXISTS (SELECT 1 FROM art_booking_group g WHERE g.code = NEW.code)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20001: A kód már létezik!');
END;
CREATE TRIGGER art_booking_group_code_unique_upd BEFORE UPDATE OF code ON art_booking_group
WHEN EXISTS (SELECT 1 FROM art_booking_group g WHERE g.code = NEW.code AND g.artgroup_id <> NEW.artgroup_id)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20001: A kód már létezik!');
END;
CREATE TRIGGER art_booking_group_in_use BEFORE UPDATE OF deleted ON art_booking_group
WHEN NEW.deleted IS NOT NULL AND OLD.deleted IS NULL
 AND EXISTS (SELECT 1 FROM article a WHERE a.art_booking_group_id = OLD.artgroup_id)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20001: A könyvelési csoportot cikk használja, nem törölhető!');
END;

-- The module close dates: the kind's name, who set the date and when, and every change.
CREATE TABLE acc_close_type (
    type INTEGER PRIMARY KEY,
    name VARCHAR2(60) NOT NULL
);
INSERT INTO acc_close_type VALUES (1, 'Pénztár'), (2, 'Bank'), (3, 'Számlázás'), (4, 'Raktár'),
    (5, 'ÁFA'), (6, 'Főkönyv'), (7, 'Év');
ALTER TABLE acc_module_close_date ADD COLUMN username VARCHAR2(60);
ALTER TABLE acc_module_close_date ADD COLUMN last_mode_d DATE;
UPDATE acc_module_close_date SET username = 'Szabó Katalin', last_mode_d = '2024-07-05 09:12:00' WHERE type = 5;
INSERT INTO acc_module_close_date (type, c_date, username, last_mode_d) VALUES
    (1, '2024-05-31 00:00:00', 'Kiss Anna', '2024-06-03 08:40:00'),
    (4, '2024-04-30 00:00:00', 'Varga Éva', '2024-05-02 14:05:00');
CREATE TABLE acc_module_close_date_log (
    log_id      INTEGER PRIMARY KEY,
    type        INTEGER NOT NULL,
    c_date      DATE,
    username    VARCHAR2(60),
    last_mode_d DATE
);
INSERT INTO acc_module_close_date_log (type, c_date, username, last_mode_d) VALUES
    (5, '2024-03-31 00:00:00', 'Szabó Katalin', '2024-04-08 10:30:00'),
    (5, '2024-06-30 00:00:00', 'Szabó Katalin', '2024-07-05 09:12:00');
CREATE TRIGGER acc_module_close_date_logged AFTER UPDATE OF c_date ON acc_module_close_date
BEGIN
    INSERT INTO acc_module_close_date_log (type, c_date, username, last_mode_d)
    VALUES (NEW.type, NEW.c_date, NEW.username, NEW.last_mode_d);
END;

-- The demo administrator keeps these registers and sees the close dates.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'costcovers'), (1, 'costcovers_view'), (1, 'movetypes_edit'), (1, 'movetypes_view'),
    (1, 'internal_costcovers'), (1, 'close_dates_view'), (1, 'close_dates');

-- The booking titles and the cost centre the small-balance write-off books under.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, description)
    SELECT m.id + v.n, 100, v.code, 'N', NULL, v.value, v.description
    FROM (SELECT max(param_id) id FROM system_params) m,
         (SELECT 1 n, 'account_booking_aut_v' code, 31001 value, 'Kis összeg leírás jogcíme, vevő' description
          UNION ALL SELECT 2, 'account_booking_aut_v_minus', 31002, 'Kis összeg leírás jogcíme, vevő, több kiegyenlítés'
          UNION ALL SELECT 3, 'account_booking_aut_s', 31003, 'Kis összeg leírás jogcíme, szállító'
          UNION ALL SELECT 4, 'account_booking_aut_s_minus', 31004, 'Kis összeg leírás jogcíme, szállító, több kiegyenlítés'
          UNION ALL SELECT 5, 'account_booking_aut_costc', 1, 'Kis összeg leírás költséghelye') v;

-- A miscellaneous account document is deleted by its mark (its account item goes) or
-- cancelled (storno); either keeps it from being changed.
ALTER TABLE misc_document ADD COLUMN deleted VARCHAR2(1);
ALTER TABLE misc_document ADD COLUMN storno_flag VARCHAR2(1);
