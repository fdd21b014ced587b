-- The Mercedes-Benz type range as the manufacturer's database file delivers it: the models
-- with their prices and the equipment prices of each model, held until the server builds
-- the model year's types and option prices from them (build_mercedes_options).
CREATE TABLE mb_type_import_model (
    item_id        INTEGER PRIMARY KEY,
    brand_id       INTEGER NOT NULL,
    baumuster      VARCHAR2(20) NOT NULL,
    motorcode      VARCHAR2(20),
    model_date     VARCHAR2(20),
    type_name      VARCHAR2(100),
    special_code   VARCHAR2(20),
    ccm            INTEGER,
    drive          VARCHAR2(20),
    power_kw       NUMBER,
    power_le       INTEGER,
    pricelist_date VARCHAR2(20),
    purc_price     NUMBER,
    sell_price     NUMBER,
    vat_percent    NUMBER
);
CREATE TABLE mb_type_import_option_price (
    item_id        INTEGER PRIMARY KEY,
    baumuster      VARCHAR2(20) NOT NULL,
    motorcode      VARCHAR2(20),
    options_type   VARCHAR2(1) NOT NULL,
    options_code   VARCHAR2(20) NOT NULL,
    running_no     VARCHAR2(10),
    purc_price     NUMBER,
    sell_price     NUMBER,
    price_flag     VARCHAR2(10),
    pricelist_date VARCHAR2(20),
    link_codes     VARCHAR2(200)
);
