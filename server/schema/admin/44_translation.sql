-- Translation: the texts of the program that the proofreading serves (loaded from the
-- program's language file when the server starts with one), the translators' rights
-- per language id (0: adding text ids), and the key of each table whose record names
-- the name translator edits.

CREATE TABLE corrix_text (
    text_id INTEGER NOT NULL,
    lang_id INTEGER NOT NULL,
    text    VARCHAR2(1024),
    PRIMARY KEY (text_id, lang_id)
);
CREATE TABLE corrix_right (
    user_id INTEGER NOT NULL,
    lang_id INTEGER NOT NULL,
    r       INTEGER NOT NULL DEFAULT 1,
    PRIMARY KEY (user_id, lang_id)
);
-- The administrator translates every language and may add ids.
INSERT INTO corrix_right (user_id, lang_id, r) VALUES (1, 0, 1);
INSERT INTO corrix_right (user_id, lang_id, r) VALUES (1, 1, 1);
INSERT INTO corrix_right (user_id, lang_id, r) VALUES (1, 2, 1);

ALTER TABLE tables ADD COLUMN key_column VARCHAR2(60);
ALTER TABLE tables ADD COLUMN key_type VARCHAR2(30);
ALTER TABLE tables ADD COLUMN has_deleted VARCHAR2(1);
UPDATE tables SET key_column = log_key_column, key_type = 'NUMBER'
 WHERE modifiable IS NOT NULL AND log_key_column IS NOT NULL;
UPDATE tables SET has_deleted = 'y'
 WHERE upper(table_name) IN ('CUSTYPE', 'TAXCODE', 'STOCK', 'COUNTRY_CODE', 'COPY_TEXT');
