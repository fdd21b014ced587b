-- The Czech new-vehicle price list: where the workbook keeps what (sheets, label cells and
-- the staging column of every header label), and the staging tables the transfer fills
-- before the finalisation turns them into the type catalogue. The demo definition reads a
-- workbook with the sheets "Titul", "Modely", "Vybava" and "Barvy".
CREATE TABLE czepl_define (
    code      VARCHAR2(60) PRIMARY KEY,
    value     VARCHAR2(200),
    pos_x     INTEGER,
    pos_y     INTEGER,
    sql_field VARCHAR2(30)
);
INSERT INTO czepl_define (code, value, pos_x, pos_y, sql_field) VALUES
    ('CoverSheet', 'Titul', 1, 1, NULL),
    ('CoverModel', 'Model', 1, 2, NULL),
    ('CoverModel_Year', 'Modelový rok', 1, 3, NULL),
    ('CoverMargin_base', 'Základní marže', 1, 4, NULL),
    ('CoverMargin_var', 'Variabilní marže', 1, 5, NULL),
    ('CoverWith_vat', 'Ceny s DPH', 1, 6, NULL),
    ('CoverCatalogID', 'Katalog WERS', 1, 7, NULL),
    ('EntitySheet', 'Modely', 1, 1, NULL),
    ('EntityCode', 'Kód', NULL, NULL, 'code'),
    ('EntityName', 'Název', NULL, NULL, 'name'),
    ('EntityPrice', 'Cena', NULL, NULL, 'price'),
    ('EntityMotorType', 'Typ motoru', NULL, NULL, 'motor_type'),
    ('EntityMotorCCM', 'Objem', NULL, NULL, 'motor_ccm'),
    ('EntityMotor', 'Motor', NULL, NULL, 'motor'),
    ('EntityMotorFuel', 'Palivo', NULL, NULL, 'motor_fuel'),
    ('EntityMotorPower', 'Výkon', NULL, NULL, 'motor_power'),
    ('EntityGear', 'Převodovka', NULL, NULL, 'gear'),
    ('EntityDrive', 'Pohon', NULL, NULL, 'drive'),
    ('FeatureSheet', 'Vybava', 1, 2, NULL),
    ('FeatureMatrix', NULL, 4, 2, NULL),
    ('FeatureCode', 'Kód výbavy', NULL, NULL, 'code'),
    ('FeatureName', 'Popis', NULL, NULL, 'name'),
    ('FeaturePrice', 'Cena výbavy', NULL, NULL, 'price'),
    ('ColorSheet', 'Barvy', 1, 2, NULL),
    ('ColorKarpitCode', 'Kód čalounění', NULL, NULL, 'karpit_code'),
    ('ColorKarpitColor', 'Barva čalounění', NULL, NULL, 'karpit_color'),
    ('ColorCode', 'Kód barvy', NULL, NULL, 'code'),
    ('ColorName', 'Barva', NULL, NULL, 'name');

CREATE TABLE czepl_cover (
    cover_id        INTEGER PRIMARY KEY,
    model           VARCHAR2(100),
    model_year      VARCHAR2(20),
    margin_base     NUMBER(14,2),
    margin_var      NUMBER(14,2),
    with_vat        VARCHAR2(1),
    motor_sab       VARCHAR2(1000),
    wers_catalog    VARCHAR2(60),
    feature_sab     VARCHAR2(4000),
    color_sab       VARCHAR2(4000),
    col_sablon_wers VARCHAR2(4000),
    user_id         INTEGER,
    created         DATE,
    finalised       DATE
);
CREATE TABLE czepl_entity (
    cover_id    INTEGER NOT NULL,
    code        VARCHAR2(60),
    name        VARCHAR2(4068),
    price       VARCHAR2(60),
    motor_type  VARCHAR2(60),
    motor_ccm   VARCHAR2(60),
    motor       VARCHAR2(60),
    motor_fuel  VARCHAR2(60),
    motor_power VARCHAR2(60),
    gear        VARCHAR2(60),
    drive       VARCHAR2(60)
);
CREATE TABLE czepl_feature (
    cover_id INTEGER NOT NULL,
    code     VARCHAR2(60),
    name     VARCHAR2(4068),
    price    VARCHAR2(60),
    matrix   VARCHAR2(4000)
);
CREATE TABLE czepl_color (
    cover_id      INTEGER NOT NULL,
    karpit_code   VARCHAR2(60),
    karpit_color  VARCHAR2(200),
    karpit_code1  VARCHAR2(60),
    karpit_color1 VARCHAR2(200),
    code          VARCHAR2(60),
    name          VARCHAR2(200),
    matrix        VARCHAR2(4000)
);

-- The vehicle price-list entry opens this import instead of the price-list plug-in when set.
INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, flag, description) VALUES
    (37561, 100, 'ncar_use_simplier_pricelist_import', 'F', NULL, 'Egyszerűsített (cseh) újautó árlista import');
