-- The new-vehicle type catalogue: a type's manufacturer code, vehicle class, statistical
-- (KSH) number, margins and, for selling, purchase and the registration tax, its VAT code,
-- currency, fixed rate (empty for the daily rate) and net and gross amounts. A type is
-- edited on a working copy of the same columns, keyed by its head id.

ALTER TABLE ncar_basic_type ADD COLUMN type_code VARCHAR2(30);
ALTER TABLE ncar_basic_type ADD COLUMN fajta INTEGER;
ALTER TABLE ncar_basic_type ADD COLUMN ksh_id INTEGER;
ALTER TABLE ncar_basic_type ADD COLUMN arres_lent NUMBER;
ALTER TABLE ncar_basic_type ADD COLUMN arres_fent NUMBER;
ALTER TABLE ncar_basic_type ADD COLUMN allow_variable_margin VARCHAR2(1);
ALTER TABLE ncar_basic_type ADD COLUMN sell_tax_id INTEGER;
ALTER TABLE ncar_basic_type ADD COLUMN sell_currency_id INTEGER;
ALTER TABLE ncar_basic_type ADD COLUMN sell_currency_rate NUMBER;
ALTER TABLE ncar_basic_type ADD COLUMN sell_price_ne NUMBER;
ALTER TABLE ncar_basic_type ADD COLUMN sell_price_br NUMBER;
ALTER TABLE ncar_basic_type ADD COLUMN purc_tax_id INTEGER;
ALTER TABLE ncar_basic_type ADD COLUMN purc_currency_id INTEGER;
ALTER TABLE ncar_basic_type ADD COLUMN purc_currency_rate NUMBER;
ALTER TABLE ncar_basic_type ADD COLUMN purc_price_ne NUMBER;
ALTER TABLE ncar_basic_type ADD COLUMN purc_price_br NUMBER;
ALTER TABLE ncar_basic_type ADD COLUMN reg_vat_tax_id INTEGER;
ALTER TABLE ncar_basic_type ADD COLUMN reg_vat_currency_id INTEGER;
ALTER TABLE ncar_basic_type ADD COLUMN reg_vat_currency_rate NUMBER;
ALTER TABLE ncar_basic_type ADD COLUMN reg_vat_price_ne NUMBER;
ALTER TABLE ncar_basic_type ADD COLUMN reg_vat_price_br NUMBER;
INSERT INTO qiro_sequences (name, value)
    SELECT 'NCAR_BASIC_TYPE_SEQ', 100000 WHERE NOT EXISTS (SELECT 1 FROM qiro_sequences WHERE name = 'NCAR_BASIC_TYPE_SEQ');

CREATE TABLE ncar_basic_type_tmp (
    head_id               INTEGER PRIMARY KEY,
    basic_type_id         INTEGER,
    brand_id              INTEGER,
    model_id              INTEGER,
    model_year_id         INTEGER,
    car_type_id           INTEGER,
    gear_id               INTEGER,
    design_id             INTEGER,
    ncar_motortype_id     INTEGER,
    drive_id              INTEGER,
    rendelheto            VARCHAR2(1),
    type_code             VARCHAR2(30),
    fajta                 INTEGER,
    ksh_id                INTEGER,
    arres_lent            NUMBER,
    arres_fent            NUMBER,
    allow_variable_margin VARCHAR2(1),
    sell_tax_id           INTEGER,
    sell_currency_id      INTEGER,
    sell_currency_rate    NUMBER,
    sell_price_ne         NUMBER,
    sell_price_br         NUMBER,
    purc_tax_id           INTEGER,
    purc_currency_id      INTEGER,
    purc_currency_rate    NUMBER,
    purc_price_ne         NUMBER,
    purc_price_br         NUMBER,
    reg_vat_tax_id        INTEGER,
    reg_vat_currency_id   INTEGER,
    reg_vat_currency_rate NUMBER,
    reg_vat_price_ne      NUMBER,
    reg_vat_price_br      NUMBER
);
INSERT INTO qiro_sequences (name, value) VALUES ('NCAR_BASIC_TYPE_TMP_SEQ', 100000);

-- An option's price rows (of a type, of a type's working copy, of an order's working copy)
-- carry its note and its second code, which the grids show and an order code is made of.
ALTER TABLE ncar_options_price2 ADD COLUMN options_note VARCHAR2(200);
ALTER TABLE ncar_options_price2 ADD COLUMN options_code2 VARCHAR2(20);
ALTER TABLE ncar_options_price2_tmp ADD COLUMN options_note VARCHAR2(200);
ALTER TABLE ncar_options_price2_tmp ADD COLUMN options_code2 VARCHAR2(20);
ALTER TABLE ncar_options_price_tmp ADD COLUMN options_note VARCHAR2(200);
ALTER TABLE ncar_options_price_tmp ADD COLUMN options_code2 VARCHAR2(20);
