-- The attendance sheet and its entry dialog: the templates of a working day (up to three
-- consecutive slots, each with an attendance entry type), named per language, and the
-- number code of the mechanics' group the sheet shows first.
CREATE TABLE attandance_register_type (
    id     INTEGER PRIMARY KEY,
    start1 VARCHAR2(5),
    end1   VARCHAR2(5),
    type1  INTEGER,
    start2 VARCHAR2(5),
    end2   VARCHAR2(5),
    type2  INTEGER,
    start3 VARCHAR2(5),
    end3   VARCHAR2(5),
    type3  INTEGER
);
INSERT INTO attandance_register_type VALUES (1, '08:00', '12:00', 1, '12:00', '12:30', 4, '12:30', '16:30', 1);
INSERT INTO attandance_register_type VALUES (2, '08:00', '16:30', 2, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('ATTANDANCE_REGISTER_TYPE', 1, 1, 'Munkanap oktatással'),
    ('ATTANDANCE_REGISTER_TYPE', 1, 2, 'Szabadságos nap');
UPDATE custype SET code = '3' WHERE custype_id = 20;
