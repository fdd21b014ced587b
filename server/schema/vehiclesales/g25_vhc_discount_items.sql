-- The discount items of a vehicle deal: ordered steps of its sale price calculation (a
-- discount, an action discount, the dealer margin, or a modifier of the base the
-- discounts are computed from), each computed from the items it names.
CREATE TABLE vhc_discount_type (
    id INTEGER PRIMARY KEY
);
INSERT INTO vhc_discount_type (id) VALUES (1), (2), (3), (4), (5), (6), (7), (8);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('VHC_DISCOUNT_TYPE', 1, 1, 'Általános engedmény'), ('VHC_DISCOUNT_TYPE', 1, 2, 'Kereskedői engedmény'),
    ('VHC_DISCOUNT_TYPE', 1, 3, 'Akciós engedmény'), ('VHC_DISCOUNT_TYPE', 1, 4, 'Kereskedői árrés'),
    ('VHC_DISCOUNT_TYPE', 1, 5, 'Alap módosító (kézi)'), ('VHC_DISCOUNT_TYPE', 1, 6, 'Alap módosító (extrák)'),
    ('VHC_DISCOUNT_TYPE', 1, 7, 'Alap módosító (regisztrációs adó)'),
    ('VHC_DISCOUNT_TYPE', 1, 8, 'Alap módosító (igények, költségek)'),
    ('VHC_DISCOUNT_TYPE', 2, 1, 'General discount'), ('VHC_DISCOUNT_TYPE', 2, 2, 'Dealer discount'),
    ('VHC_DISCOUNT_TYPE', 2, 3, 'Marketing action discount'), ('VHC_DISCOUNT_TYPE', 2, 4, 'Dealer margin'),
    ('VHC_DISCOUNT_TYPE', 2, 5, 'Base modifier (manual)'), ('VHC_DISCOUNT_TYPE', 2, 6, 'Base modifier (extras)'),
    ('VHC_DISCOUNT_TYPE', 2, 7, 'Base modifier (registration tax)'),
    ('VHC_DISCOUNT_TYPE', 2, 8, 'Base modifier (claims, costs)');

CREATE TABLE vhc_discount (
    id                 INTEGER PRIMARY KEY,
    guid               VARCHAR2(40),
    ncar_basic_data_id VARCHAR2(40),
    ucar_basic_data_id VARCHAR2(40),
    discount_type_id   INTEGER NOT NULL REFERENCES vhc_discount_type (id),
    description        VARCHAR2(40) NOT NULL,
    memo               VARCHAR2(2000),
    position           INTEGER NOT NULL,
    fix_value          VARCHAR2(1) NOT NULL DEFAULT 'P' CHECK (fix_value IN ('P', 'N', 'B')),
    inv_item           VARCHAR2(1),
    print_percents     VARCHAR2(1),
    print_disc_base    VARCHAR2(1),
    action_id          INTEGER,
    action_source_id   INTEGER,
    discount           NUMBER DEFAULT 0,
    discount_value_ne  NUMBER DEFAULT 0,
    discount_value_br  NUMBER DEFAULT 0,
    deleted            VARCHAR2(1)
);
CREATE INDEX vhc_discount_ncar ON vhc_discount (ncar_basic_data_id, position);
CREATE TABLE vhc_discount_from (
    id      INTEGER NOT NULL,
    from_id INTEGER NOT NULL,
    PRIMARY KEY (id, from_id)
);

-- The free demo deal's discount chain (shown where the installation sets use_vhc_discount_items): the extras raise the base, a general discount and a
-- dealer discount are computed from the raised base.
INSERT INTO vhc_discount (id, guid, ncar_basic_data_id, discount_type_id, description, position, fix_value,
                          discount, discount_value_ne, discount_value_br)
VALUES (2501, 'G25D0000000000000000000000002501', '16001', 6, 'Extrák listaára', 1, 'B', 0, 196850, 250000),
       (2502, 'G25D0000000000000000000000002502', '16001', 1, 'Általános engedmény', 2, 'P', 3, 360236, 457500),
       (2503, 'G25D0000000000000000000000002503', '16001', 2, 'Kereskedői engedmény', 3, 'N', 0, 100000, 127000);
INSERT INTO vhc_discount_from (id, from_id) VALUES (2502, 2501), (2503, 2501);

-- The dealer margin of a deal, and whether it may vary, for the margin discount item.
ALTER TABLE vehicle_order ADD COLUMN arres_fent NUMBER;
ALTER TABLE vehicle_order ADD COLUMN allow_variable_margin VARCHAR2(1);
