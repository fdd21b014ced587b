-- The part window's list: replacement groups of part numbers, the parts' check errors,
-- each brand's title of its factory code, and the record of part number and name
-- changes (written by a trigger the server makes at every start).

-- A replacement group holds part numbers (a number need not be a part yet) in their
-- order: the highest priority is the newest number.
CREATE TABLE artnumber_change_group (
    change_group_id INTEGER NOT NULL,
    art_number      VARCHAR2(40) NOT NULL UNIQUE,
    priority        INTEGER NOT NULL,
    supplier_id     INTEGER
);

CREATE TABLE article_error (
    art_id     INTEGER NOT NULL,
    language   INTEGER NOT NULL,
    error      INTEGER NOT NULL DEFAULT 1,
    error_text VARCHAR2(200),
    PRIMARY KEY (art_id, language)
);

CREATE TABLE article_name_change (
    article_name_change_id INTEGER PRIMARY KEY,
    art_id                 INTEGER NOT NULL,
    old_art_number         VARCHAR2(40),
    new_art_number         VARCHAR2(40),
    old_name               VARCHAR2(100),
    new_name               VARCHAR2(100),
    mod_date               DATE NOT NULL,
    usr_id                 INTEGER
);

ALTER TABLE ncar_brand ADD COLUMN factory_statcode VARCHAR2(40);
UPDATE ncar_brand SET factory_statcode = 'MLI kód' WHERE brand = 'FORD';

-- The front brake pad was renumbered: the old number leads to the new one.
INSERT INTO artnumber_change_group (change_group_id, art_number, priority) VALUES
    (10101, '6R0698451A', 1), (10101, '6R0698451', 2);
INSERT INTO article_name_change (art_id, old_art_number, new_art_number, old_name, new_name, mod_date, usr_id)
VALUES (10001, '6R0698451A', '6R0698451', 'Fékbetét első (régi)', 'Fékbetét első', '2026-11-03', 1),
       (10003, '03C115561H', '03C115561H', 'Olajszűrő', 'Olajszűrő betét', '2026-12-01', 1);
