-- The bank codes of Czech and Slovak account numbers (the four digits after the slash),
-- kept by the bank code register with a name and remark per language. A code is four
-- characters at most, digits only, and never 0; it keeps its leading zeros.
ALTER TABLE bankcode ADD COLUMN memo VARCHAR2(400);
CREATE TRIGGER bankcode_code_insert BEFORE INSERT ON bankcode
WHEN length(NEW.bank_code) > 4 OR NEW.bank_code GLOB '*[^0-9]*' OR cast(NEW.bank_code AS INTEGER) = 0
BEGIN
    SELECT RAISE(ABORT, 'ORA-20900: A bank kód 1-4 számjegy, és nem lehet 0');
END;
CREATE TRIGGER bankcode_code_update BEFORE UPDATE OF bank_code ON bankcode
WHEN length(NEW.bank_code) > 4 OR NEW.bank_code GLOB '*[^0-9]*' OR cast(NEW.bank_code AS INTEGER) = 0
BEGIN
    SELECT RAISE(ABORT, 'ORA-20900: A bank kód 1-4 számjegy, és nem lehet 0');
END;
INSERT INTO qiro_sequences (name, value) VALUES ('BANKCODE_SEQ', 100000);
INSERT INTO bankcode (bank_id, bank_code, description) VALUES
    (30001, '0900', 'Slovenská sporiteľňa'), (30002, '1100', 'Tatra banka'), (30003, '0200', 'VÚB banka');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'BANKCODE', 1, b.bank_id, NULL, b.description, NULL FROM bankcode b
    WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'BANKCODE' AND p.lang_id = 1
                      AND p.record_id = b.bank_id);
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'bank_torzs_karb');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'bank_account_number_view');
