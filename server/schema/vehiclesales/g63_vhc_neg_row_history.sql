-- The change history of the negotiation's section rows: every write of a requested
-- vehicle, a financing offer or a trade-in keeps a full copy of the row under its id and
-- guid (the guid stays the same in every version of the negotiation). The history row's
-- own id gives the order of the changes.

CREATE TABLE vhc_neg_vehicle_hist (
    id                      INTEGER PRIMARY KEY,
    vhc_neg_vehicle_id      INTEGER NOT NULL,
    vhc_neg_vehicle_guid    VARCHAR2(40),
    vhc_negotiation_id      INTEGER,
    record_create_date      DATE,
    record_create_usr_id    INTEGER,
    record_create_usr_name  VARCHAR2(100),
    record_modify_date      DATE,
    record_modify_usr_id    INTEGER,
    record_modify_usr_name  VARCHAR2(100),
    deleted                 VARCHAR2(1),
    vhc_neg_vehicle_type_id INTEGER,
    vhc_neg_vehicle_kind_id INTEGER,
    ncar_basic_data_id      VARCHAR2(40),
    ucar_basic_data_id      VARCHAR2(40),
    brand                   VARCHAR2(100),
    model                   VARCHAR2(100),
    type                    VARCHAR2(100),
    design                  VARCHAR2(100),
    motortype               VARCHAR2(100),
    color                   VARCHAR2(100),
    model_year              VARCHAR2(20),
    model_code              VARCHAR2(40),
    color_code              VARCHAR2(40),
    memo                    VARCHAR2(2000)
);

CREATE TABLE vhc_neg_financing_hist (
    id                       INTEGER PRIMARY KEY,
    vhc_neg_financing_id     INTEGER NOT NULL,
    vhc_neg_financing_guid   VARCHAR2(40),
    vhc_negotiation_id       INTEGER,
    record_create_date       DATE,
    record_create_usr_id     INTEGER,
    record_create_usr_name   VARCHAR2(100),
    record_modify_date       DATE,
    record_modify_usr_id     INTEGER,
    record_modify_usr_name   VARCHAR2(100),
    deleted                  VARCHAR2(1),
    fin_financing_type_id    INTEGER,
    fin_customer_id          INTEGER,
    fin_credit_amount        NUMBER,
    fin_self_source_amount   NUMBER,
    fin_self_source_percent  NUMBER,
    fin_duration             NUMBER,
    fin_amount_per_month     NUMBER,
    fin_currency_id          INTEGER,
    fin_offer_made           VARCHAR2(1),
    memo                     VARCHAR2(2000),
    fin_casco_no_casco       VARCHAR2(1),
    fin_casco_casco          VARCHAR2(1),
    fin_casco_built_in_casco VARCHAR2(1)
);

CREATE TABLE vhc_neg_compensation_hist (
    id                            INTEGER PRIMARY KEY,
    vhc_neg_compensation_id       INTEGER NOT NULL,
    vhc_neg_compensation_guid     VARCHAR2(40),
    vhc_negotiation_id            INTEGER,
    record_create_date            DATE,
    record_create_usr_id          INTEGER,
    record_create_usr_name        VARCHAR2(100),
    record_modify_date            DATE,
    record_modify_usr_id          INTEGER,
    record_modify_usr_name        VARCHAR2(100),
    deleted                       VARCHAR2(1),
    vhc_neg_compensation_kind_id  INTEGER,
    ucar_basic_data_id            VARCHAR2(40),
    lic_plate_no                  VARCHAR2(20),
    brand                         VARCHAR2(100),
    model                         VARCHAR2(100),
    type                          VARCHAR2(100),
    design                        VARCHAR2(100),
    motortype                     VARCHAR2(100),
    color                         VARCHAR2(100),
    fuel_id                       INTEGER,
    vehicle_class_id              INTEGER,
    product_date                  VARCHAR2(20),
    first_install_date            DATE,
    vehicle_licence_validity_date DATE,
    guarantee_validity_date       DATE,
    tachometer_state              NUMBER,
    number_of_owner               NUMBER,
    seating_configuration         VARCHAR2(20),
    customer_price                NUMBER,
    eurotax_purchase_price        NUMBER,
    agreed_price                  NUMBER,
    condition_status_exists       VARCHAR2(1),
    credit_exists                 VARCHAR2(1),
    credit_date                   DATE,
    credit_amount                 NUMBER,
    credit_duration               NUMBER,
    credit_amount_permonth        NUMBER,
    total_credit_amount           NUMBER,
    memo                          VARCHAR2(2000)
);

INSERT OR IGNORE INTO qiro_sequences (name, value) VALUES
    ('VHC_NEG_VEHICLE_HIST_SEQ', 99999), ('VHC_NEG_FINANCING_HIST_SEQ', 99999),
    ('VHC_NEG_COMPENSATION_HIST_SEQ', 99999);

-- The kinds as the editor offers them: a row is free text or taken from a card.
UPDATE params_name SET description = 'Nem konkrét jármű'
 WHERE table_id = 'VHC_NEG_VEHICLE_KIND' AND lang_id = 1 AND record_id = 1;
UPDATE params_name SET description = 'Meglévő karton'
 WHERE table_id = 'VHC_NEG_VEHICLE_KIND' AND lang_id = 1 AND record_id = 2;
UPDATE params_name SET description = 'Típusválaszték'
 WHERE table_id = 'VHC_NEG_VEHICLE_KIND' AND lang_id = 1 AND record_id = 3;
UPDATE params_name SET description = 'Nem konkrét jármű'
 WHERE table_id = 'VHC_NEG_COMPENSATION_KIND' AND lang_id = 1 AND record_id = 1;
UPDATE params_name SET description = 'Jármű törzsben szereplő'
 WHERE table_id = 'VHC_NEG_COMPENSATION_KIND' AND lang_id = 1 AND record_id = 2;
-- The demo's requested vehicles are described by text, not linked to a card.
UPDATE vhc_neg_vehicle SET vhc_neg_vehicle_kind_id = 1
 WHERE id BETWEEN 18000 AND 18999 AND ncar_basic_data_id IS NULL AND ucar_basic_data_id IS NULL;

-- The demo rows' history: each row as it was written.
INSERT INTO vhc_neg_vehicle_hist (id, vhc_neg_vehicle_id, vhc_neg_vehicle_guid, vhc_negotiation_id,
    record_create_date, record_create_usr_id, record_create_usr_name, record_modify_date, record_modify_usr_id,
    record_modify_usr_name, deleted, vhc_neg_vehicle_type_id, vhc_neg_vehicle_kind_id, ncar_basic_data_id,
    ucar_basic_data_id, brand, model, type, design, motortype, color, model_year, model_code, color_code, memo)
SELECT id, id, guid, vhc_negotiation_id, record_create_date, record_create_usr_id, record_create_usr_name,
       record_modify_date, record_modify_usr_id, record_modify_usr_name, deleted, vhc_neg_vehicle_type_id,
       vhc_neg_vehicle_kind_id, ncar_basic_data_id, ucar_basic_data_id, brand, model, type, design, motortype, color,
       model_year, model_code, color_code, memo
  FROM vhc_neg_vehicle WHERE id BETWEEN 18000 AND 18999;
INSERT INTO vhc_neg_financing_hist (id, vhc_neg_financing_id, vhc_neg_financing_guid, vhc_negotiation_id,
    record_create_date, record_create_usr_id, record_create_usr_name, record_modify_date, record_modify_usr_id,
    record_modify_usr_name, deleted, fin_financing_type_id, fin_customer_id, fin_credit_amount,
    fin_self_source_amount, fin_self_source_percent, fin_duration, fin_amount_per_month, fin_currency_id,
    fin_offer_made, memo, fin_casco_no_casco, fin_casco_casco, fin_casco_built_in_casco)
SELECT id, id, guid, vhc_negotiation_id, record_create_date, record_create_usr_id, record_create_usr_name,
       record_modify_date, record_modify_usr_id, record_modify_usr_name, deleted, fin_financing_type_id,
       fin_customer_id, fin_credit_amount, fin_self_source_amount, fin_self_source_percent, fin_duration,
       fin_amount_per_month, fin_currency_id, fin_offer_made, memo, fin_casco_no_casco, fin_casco_casco,
       fin_casco_built_in_casco
  FROM vhc_neg_financing WHERE id BETWEEN 18000 AND 18999;
INSERT INTO vhc_neg_compensation_hist (id, vhc_neg_compensation_id, vhc_neg_compensation_guid, vhc_negotiation_id,
    record_create_date, record_create_usr_id, record_create_usr_name, record_modify_date, record_modify_usr_id,
    record_modify_usr_name, deleted, vhc_neg_compensation_kind_id, ucar_basic_data_id, lic_plate_no, brand, model,
    type, design, motortype, color, fuel_id, vehicle_class_id, product_date, first_install_date,
    vehicle_licence_validity_date, guarantee_validity_date, tachometer_state, number_of_owner, seating_configuration,
    customer_price, eurotax_purchase_price, agreed_price, condition_status_exists, credit_exists, credit_date,
    credit_amount, credit_duration, credit_amount_permonth, total_credit_amount, memo)
SELECT id, id, guid, vhc_negotiation_id, record_create_date, record_create_usr_id, record_create_usr_name,
       record_modify_date, record_modify_usr_id, record_modify_usr_name, deleted, vhc_neg_compensation_kind_id,
       ucar_basic_data_id, lic_plate_no, brand, model, type, design, motortype, color, fuel_id, vehicle_class_id,
       product_date, first_install_date, vehicle_licence_validity_date, guarantee_validity_date, tachometer_state,
       number_of_owner, seating_configuration, customer_price, eurotax_purchase_price, agreed_price,
       condition_status_exists, credit_exists, credit_date, credit_amount, credit_duration, credit_amount_permonth,
       total_credit_amount, memo
  FROM vhc_neg_compensation WHERE id BETWEEN 18000 AND 18999;
