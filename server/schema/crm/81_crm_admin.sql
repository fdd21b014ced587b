-- The history of record locks: a row per lock taken, closed when the lock is released.
CREATE TABLE lock_history (
    tran_id         INTEGER PRIMARY KEY AUTOINCREMENT,
    table_name      VARCHAR2(60) NOT NULL,
    record_id       VARCHAR2(60) NOT NULL,
    backend         VARCHAR2(30),
    info            VARCHAR2(255),
    user_id         INTEGER,
    username        VARCHAR2(64),
    session_id      VARCHAR2(64),
    lock_begin_date DATE NOT NULL,
    end_transaction DATE
);
CREATE INDEX lock_history_open ON lock_history (table_name, record_id, backend, end_transaction);
CREATE TRIGGER lock_history_begin AFTER INSERT ON lock_table
BEGIN
    INSERT INTO lock_history (table_name, record_id, backend, info, user_id, username, session_id, lock_begin_date)
    VALUES (NEW.table_name, NEW.record_id, NEW.backend, NEW.info, NEW.user_id, NEW.username, NEW.session_id,
            NEW.lock_begin_date);
END;
CREATE TRIGGER lock_history_end AFTER DELETE ON lock_table
BEGIN
    UPDATE lock_history SET end_transaction = SYSDATE()
    WHERE table_name = OLD.table_name AND record_id = OLD.record_id AND backend = OLD.backend
      AND session_id = OLD.session_id AND end_transaction IS NULL;
END;
INSERT INTO lock_history (table_name, record_id, backend, info, user_id, username, session_id, lock_begin_date,
                          end_transaction) VALUES
    ('CUSTOMER', '2', 'default', 'Partner - Kovács és Társa Kft.', 2, 'kissa', 'demo-1', '2026-12-01 09:12:40',
     '2026-12-01 09:20:05'),
    ('WORKFORM', '15', 'default', 'Munkalap - M-2026/0015', 3, 'nagyb', 'demo-2', '2026-12-02 14:03:11',
     '2026-12-02 14:41:57'),
    ('CUSTOMER', '5', 'default', 'Partner - Szabó Autóház Bt.', 1, 'admin', 'demo-3', '2026-12-03 08:00:00', NULL);

-- The function codes of the security system with a numeric key, named in params_name;
-- functions added later get theirs from the trigger.
CREATE TABLE sm_functioncode (
    functioncode_id INTEGER PRIMARY KEY,
    functioncode    VARCHAR2(100) NOT NULL UNIQUE COLLATE NOCASE
);
INSERT INTO sm_functioncode (functioncode) SELECT function_code FROM zsm_function ORDER BY function_code;
INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'SM_FUNCTIONCODE', 1, s.functioncode_id, coalesce(f.description, f.function_code)
    FROM sm_functioncode s, zsm_function f WHERE f.function_code = s.functioncode;
CREATE TRIGGER sm_functioncode_add AFTER INSERT ON zsm_function
BEGIN
    INSERT OR IGNORE INTO sm_functioncode (functioncode) VALUES (NEW.function_code);
    INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'SM_FUNCTIONCODE', 1, functioncode_id, coalesce(NEW.description, NEW.function_code)
    FROM sm_functioncode WHERE functioncode = NEW.function_code;
END;

-- RTF text blocks can be deleted and restored; a few more for the demo.
ALTER TABLE rtf_files ADD COLUMN deleted VARCHAR2(1);
INSERT INTO rtf_files (name, Width, Height, text) VALUES
    ('szerviz_lablec.rtf', 700, 40, '{\rtf1\ansi\deff0 {\fonttbl {\f0 Arial;}}\f0\fs16 Köszönjük, hogy szervizünket választotta! Nyitva: H-P 7-17 óráig.\par}'),
    ('ajanlat_megjegyzes.rtf', 600, 80, '{\rtf1\ansi\deff0 {\fonttbl {\f0 Arial;}}\f0\fs18 Az ajánlat \b 30 napig\b0  érvényes, az árak az ÁFÁ-t tartalmazzák.\par}'),
    ('regi_fejlec.rtf', 700, 60, '{\rtf1\ansi\deff0 {\fonttbl {\f0 Arial;}}\f0\fs20 Régi fejléc\par}');
UPDATE rtf_files SET deleted = 'y' WHERE name = 'regi_fejlec.rtf';
