-- Articles as the parts windows name them: the unit of measure, names per language,
-- the supplier's references, a customer's own part numbers and the margin groups'
-- percentages.

ALTER TABLE article RENAME COLUMN unit_id TO art_unit_id;
ALTER TABLE article ADD COLUMN unit_id INTEGER GENERATED ALWAYS AS (art_unit_id) VIRTUAL;
ALTER TABLE article ADD COLUMN site_id INTEGER;

CREATE TABLE art_name (
    art_id   INTEGER NOT NULL,
    language INTEGER NOT NULL,
    name     VARCHAR2(100),
    nls_name VARCHAR2(100),
    PRIMARY KEY (art_id, language)
);

-- A supplier's part numbers and names (price lists received from suppliers).
CREATE TABLE supplier_ref (
    supplier_ref_id INTEGER PRIMARY KEY,
    cus_id          INTEGER NOT NULL,
    artnumber       VARCHAR2(40) NOT NULL,
    e_part_number   VARCHAR2(40),
    art_descripion  VARCHAR2(100),
    price           NUMBER(16,4),
    currency_id     INTEGER,
    deleted         VARCHAR2(1),
    UNIQUE (cus_id, artnumber)
);

-- A customer's own number of a part.
CREATE TABLE cus_article (
    cus_id          INTEGER NOT NULL,
    art_id          INTEGER NOT NULL,
    cus_part_number VARCHAR2(30),
    PRIMARY KEY (cus_id, art_id)
);

ALTER TABLE margin ADD COLUMN margin_value NUMBER(8,4);
