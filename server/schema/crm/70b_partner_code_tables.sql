-- Partner relation types (names per language), salutation templates (the text is its
-- own key) and e-mail roles (keyed by their code, names per language by the code).

CREATE TABLE cus_contact_type (
    id      INTEGER PRIMARY KEY,
    guid    VARCHAR2(40) DEFAULT (upper(hex(randomblob(16)))),
    code    VARCHAR2(40),
    deleted VARCHAR2(1)
);
INSERT INTO cus_contact_type (id, guid, code, deleted) VALUES
    (1, 'A3F1C2D4E5B6478899AABBCCDDEEFF01', 'TULAJDONOS', NULL),
    (2, 'A3F1C2D4E5B6478899AABBCCDDEEFF02', 'ALKALMAZOTT', NULL),
    (3, 'A3F1C2D4E5B6478899AABBCCDDEEFF03', 'ROKON', 'y'),
    (4, '5068958EAE49D93AE050030ABD126498', 'TELEPHELY', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('CUS_CONTACT_TYPE', 1, 1, 'Tulajdonos', 'A cég tulajdonosa'),
    ('CUS_CONTACT_TYPE', 1, 2, 'Alkalmazott', NULL),
    ('CUS_CONTACT_TYPE', 1, 3, 'Rokon', NULL),
    ('CUS_CONTACT_TYPE', 1, 4, 'Telephely', NULL),
    ('CUS_CONTACT_TYPE', 2, 1, 'Owner', NULL),
    ('CUS_CONTACT_TYPE', 2, 2, 'Employee', NULL);

CREATE TABLE cus_salution (
    salution_str VARCHAR2(50) PRIMARY KEY
);
INSERT INTO cus_salution (salution_str) VALUES ('Kedves %l!'), ('Tisztelt %f %l!'), ('Tisztelt Ügyfelünk!');

CREATE TABLE email_role (
    code    VARCHAR2(40) PRIMARY KEY,
    deleted VARCHAR2(1)
);
INSERT INTO email_role (code, deleted) VALUES ('SZAMLA', NULL), ('MUNKA', NULL), ('HIRLEVEL', 'y');
INSERT INTO params_name (table_id, lang_id, record_guid, description) VALUES
    ('EMAIL_ROLE', 1, 'SZAMLA', 'Számla értesítő'), ('EMAIL_ROLE', 1, 'MUNKA', 'Munkalap értesítő'),
    ('EMAIL_ROLE', 1, 'HIRLEVEL', 'Hírlevél');
