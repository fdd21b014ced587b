-- The payment reminder types: identifier, days past the deadline, the sides and channels
-- they serve, their document prefix (prefix group 10, one type per prefix), the letter's print
-- format or its head and footer templates; every stored change kept in the log. And the
-- workers who receive each type's reminders.
CREATE TABLE felszolitas_tipus (
    felsz_tipus_id    INTEGER PRIMARY KEY,
    azonosito         VARCHAR2(2) NOT NULL,
    kesedelmes_napok  INTEGER,
    vevo              VARCHAR2(1),
    szallito          VARCHAR2(1),
    e_mail            VARCHAR2(1),
    ziz               VARCHAR2(1),
    prefix_id         INTEGER,
    default_format_id INTEGER,
    sablon_fej_id     INTEGER,
    sablon_lab_id     INTEGER,
    ugyint_id         INTEGER,
    mod_date          DATE,
    deleted           VARCHAR2(1)
);
CREATE UNIQUE INDEX felszolitas_tipus_azonosito ON felszolitas_tipus (azonosito);
CREATE UNIQUE INDEX felszolitas_tipus_prefix ON felszolitas_tipus (prefix_id);
INSERT INTO qiro_sequences (name, value) VALUES ('FELSZOLITAS_TIPUS_SEQ', 100000);
CREATE TABLE felszolitas_tipus_log (
    log_id            INTEGER PRIMARY KEY,
    felsz_tipus_id    INTEGER NOT NULL,
    azonosito         VARCHAR2(2),
    kesedelmes_napok  INTEGER,
    vevo              VARCHAR2(1),
    szallito          VARCHAR2(1),
    e_mail            VARCHAR2(1),
    ziz               VARCHAR2(1),
    prefix_id         INTEGER,
    default_format_id INTEGER,
    sablon_fej_id     INTEGER,
    sablon_lab_id     INTEGER,
    ugyint_id         INTEGER,
    mod_date          DATE,
    deleted           VARCHAR2(1)
);
CREATE TRIGGER felszolitas_tipus_logged_ins AFTER INSERT ON felszolitas_tipus
BEGIN
    INSERT INTO felszolitas_tipus_log (felsz_tipus_id, azonosito, kesedelmes_napok, vevo, szallito, e_mail, ziz,
        prefix_id, default_format_id, sablon_fej_id, sablon_lab_id, ugyint_id, mod_date, deleted)
    VALUES (NEW.felsz_tipus_id, NEW.azonosito, NEW.kesedelmes_napok, NEW.vevo, NEW.szallito, NEW.e_mail, NEW.ziz,
        NEW.prefix_id, NEW.default_format_id, NEW.sablon_fej_id, NEW.sablon_lab_id, NEW.ugyint_id, NEW.mod_date,
        NEW.deleted);
END;
CREATE TRIGGER felszolitas_tipus_logged_upd AFTER UPDATE ON felszolitas_tipus
BEGIN
    INSERT INTO felszolitas_tipus_log (felsz_tipus_id, azonosito, kesedelmes_napok, vevo, szallito, e_mail, ziz,
        prefix_id, default_format_id, sablon_fej_id, sablon_lab_id, ugyint_id, mod_date, deleted)
    VALUES (NEW.felsz_tipus_id, NEW.azonosito, NEW.kesedelmes_napok, NEW.vevo, NEW.szallito, NEW.e_mail, NEW.ziz,
        NEW.prefix_id, NEW.default_format_id, NEW.sablon_fej_id, NEW.sablon_lab_id, NEW.ugyint_id, NEW.mod_date,
        NEW.deleted);
END;
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description, prefix_group_id, ser_length,
                    default_format_id)
    VALUES (10601, 'FSZ1', 1, 2, 'Első fizetési felszólítás', 10, 6, 7351),
           (10602, 'FSZ2', 1, 2, 'Második fizetési felszólítás', 10, 6, 7351),
           (10603, 'FSZU', 1, 2, 'Ügyvédi felszólítás', 10, 6, NULL),
           (10604, 'FSZE', 1, 2, 'Egyenlegközlő', 10, 6, 7352);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
    VALUES ('PREFIX', 1, 10601, 'Első fizetési felszólítás', NULL), ('PREFIX', 1, 10602, 'Második fizetési felszólítás', NULL),
           ('PREFIX', 1, 10603, 'Ügyvédi felszólítás', NULL), ('PREFIX', 1, 10604, 'Egyenlegközlő', NULL);
INSERT INTO felszolitas_tipus (felsz_tipus_id, azonosito, kesedelmes_napok, vevo, szallito, e_mail, ziz, prefix_id,
                               default_format_id, mod_date)
    VALUES (1, '1', 15, 'y', NULL, 'y', NULL, 10601, 7351, '2026-01-05 09:00:00'),
           (2, '2', 45, 'y', NULL, NULL, NULL, 10602, 7351, '2026-01-05 09:05:00'),
           (3, 'UG', 90, 'y', 'y', NULL, NULL, 10603, NULL, '2026-01-05 09:10:00');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
    VALUES ('FELSZOLITAS_TIPUS', 1, 1, 'Első fizetési felszólítás', NULL),
           ('FELSZOLITAS_TIPUS', 1, 2, 'Második fizetési felszólítás', 'Ajánlott levélben'),
           ('FELSZOLITAS_TIPUS', 1, 3, 'Ügyvédi felszólítás', NULL);

CREATE TABLE felsz_cus (
    id             INTEGER PRIMARY KEY,
    felsz_tipus_id INTEGER NOT NULL REFERENCES felszolitas_tipus (felsz_tipus_id),
    usr_id         INTEGER NOT NULL,
    deleted        VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('FELSZ_CUS_SEQ', 100000);
INSERT INTO felsz_cus (id, felsz_tipus_id, usr_id) VALUES (1, 1, 2), (2, 3, 1);
