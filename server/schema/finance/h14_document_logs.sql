-- The change logs of the cash documents and the bank statements: one head per saved
-- change (who, when, from which workstation), one item per changed field (D deleted, I
-- inserted, anything else modified; no item number for a head field).
CREATE TABLE cash_document_log_head (
    guid                 VARCHAR2(40) PRIMARY KEY,
    cash_document_number VARCHAR2(30) NOT NULL,
    usr_id               INTEGER NOT NULL,
    terminal_id          INTEGER,
    modify_date          DATE NOT NULL
);
CREATE TABLE cash_document_log_item (
    id            INTEGER PRIMARY KEY,
    log_head_guid VARCHAR2(40) NOT NULL REFERENCES cash_document_log_head (guid),
    action        VARCHAR2(1) NOT NULL,
    item_no       INTEGER,
    fieldname     VARCHAR2(60) NOT NULL,
    old_value     VARCHAR2(400),
    new_value     VARCHAR2(400)
);
CREATE TABLE bank_document_log_head (
    guid                 VARCHAR2(40) PRIMARY KEY,
    bank_document_number VARCHAR2(30) NOT NULL,
    usr_id               INTEGER NOT NULL,
    terminal_id          INTEGER,
    modify_date          DATE NOT NULL
);
CREATE TABLE bank_document_log_item (
    id            INTEGER PRIMARY KEY,
    log_head_guid VARCHAR2(40) NOT NULL REFERENCES bank_document_log_head (guid),
    action        VARCHAR2(1) NOT NULL,
    item_no       INTEGER,
    fieldname     VARCHAR2(60) NOT NULL,
    old_value     VARCHAR2(400),
    new_value     VARCHAR2(400)
);
INSERT INTO qiro_sequences (name, value) VALUES ('CASH_DOCUMENT_LOG_ITEM_SEQ', 100000);
-- The log shows the workstation's name under the name the log reads.
ALTER TABLE terminal ADD COLUMN computer VARCHAR2(16) GENERATED ALWAYS AS (computer_name) VIRTUAL;

-- The field names of the logs in the languages.
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TABLE_FIELDS', 1, NULL, 'CASH_DOCUMENT_ITEM.MEMO', 'Megjegyzés', NULL),
    ('TABLE_FIELDS', 1, NULL, 'CASH_DOCUMENT_ITEM.STORNO_GUID', 'Stornó bizonylat', NULL),
    ('TABLE_FIELDS', 1, NULL, 'BANK_DOCUMENT_ITEM.ITEM_AMOUNT', 'Összeg', NULL);

-- The demo: the memo of an office-supplies payment corrected, a statement's item amount
-- corrected and an item added.
INSERT INTO cash_document_log_head VALUES
    ('{30000005-0000-4000-8000-000000030001}', 'PK-2025/000044', 11001, NULL, '2025-11-04 15:20:00');
INSERT INTO cash_document_log_item VALUES
    (30001, '{30000005-0000-4000-8000-000000030001}', 'U', NULL, 'memo', 'Irodaszer', 'Irodaszer, nyomtatópapír');
INSERT INTO bank_document_log_head VALUES
    ('{30000005-0000-4000-8000-000000030002}', 'BK-2025/0001', 1, NULL, '2025-11-03 16:30:00');
INSERT INTO bank_document_log_item VALUES
    (30002, '{30000005-0000-4000-8000-000000030002}', 'U', 2, 'item_amount', '18000', '180000'),
    (30003, '{30000005-0000-4000-8000-000000030002}', 'I', 1, 'item_amount', NULL, '426000');
