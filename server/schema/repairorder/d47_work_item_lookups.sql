-- The Slovak Ford importer's GWE labour data, which the work item editor looks up when a
-- warranty labour's description is typed as its 9-character GWE code (the importer's
-- connection stands in here): the labour's name in a language, its hours, the
-- manufacturer's labour code and the old six-character code, for a labour-catalogue model
-- (0: every model).
CREATE TABLE gwe_labour (
    gwe_code     VARCHAR2(9) NOT NULL,
    lang_id      NUMBER(4) NOT NULL,
    labour_model NUMBER(10) DEFAULT 0 NOT NULL,
    labourname   VARCHAR2(200),
    hours        NUMBER(10, 2),
    code         VARCHAR2(20),
    old_lon6     VARCHAR2(6),
    PRIMARY KEY (gwe_code, lang_id, labour_model)
);
INSERT INTO gwe_labour VALUES ('1201A00SK', 1, 0, 'Fékbetét csere elöl', 1.2, 'FO1201A', '120100');
INSERT INTO gwe_labour VALUES ('1201A00SK', 2, 0, 'Front brake pads replace', 1.2, 'FO1201A', '120100');

-- The demo's labour categories invoice their labour under the labour booking title.
UPDATE labour_category SET book_id = 3 WHERE cat_id IN (1, 2, 3) AND book_id IS NULL;
