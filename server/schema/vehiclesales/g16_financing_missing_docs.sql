-- The financing documents a financier may still ask for, and their links to the deals
-- (new-vehicle deals by ncar_basic_data_id, used ones by ucar_basic_data_id).

CREATE TABLE IF NOT EXISTS financing_missing_doc (
    id      INTEGER PRIMARY KEY,
    code    VARCHAR2(20),
    deleted VARCHAR2(1)
);
CREATE TABLE IF NOT EXISTS financing_missing_doc_link (
    id                       INTEGER PRIMARY KEY,
    financing_missing_doc_id INTEGER NOT NULL,
    ncar_basic_data_id       VARCHAR2(40),
    ucar_basic_data_id       VARCHAR2(40),
    deleted                  VARCHAR2(1)
);
INSERT INTO financing_missing_doc (id, code) VALUES (16001, 'JOVEDELEM'), (16002, 'LAKCIM'), (16003, 'MUNKALTATOI'),
    (16004, 'BANKSZAMLA');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FINANCING_MISSING_DOC', 1, 16001, 'Jövedelemigazolás'), ('FINANCING_MISSING_DOC', 1, 16002, 'Lakcímkártya másolat'),
    ('FINANCING_MISSING_DOC', 1, 16003, 'Munkáltatói igazolás'), ('FINANCING_MISSING_DOC', 1, 16004, 'Bankszámlakivonat');
-- The contracted fleet deal still owes its income certificate.
INSERT INTO financing_missing_doc_link (id, financing_missing_doc_id, ncar_basic_data_id) VALUES (16001, 16001, '16004');
