-- The stand-in importer's stock of new vehicles as the dealers see it: the vehicles with
-- their status at the importer (customer status 0 free, 1 reserved, 2 pre-contracted,
-- 3 contracted, 4 invoiced and higher delivered), the dealer holding one (customer_id),
-- their series and extras, reservations, locations, transports, claims, and the lists the
-- search's criteria choose from. The importer limits how many vehicles one dealer and one
-- user may hold reserved.

CREATE TABLE yrc_ncar_lookup (
    kind        VARCHAR2(20) NOT NULL,
    id          INTEGER NOT NULL,
    description VARCHAR2(100) NOT NULL,
    brand_id    INTEGER,
    model       VARCHAR2(100),
    PRIMARY KEY (kind, id)
);

CREATE TABLE yrc_ncar_stock (
    basic_data_id                VARCHAR2(40) PRIMARY KEY,
    brand_id                     INTEGER NOT NULL,
    model                        VARCHAR2(100),
    model_year                   VARCHAR2(20),
    car_type                     VARCHAR2(100),
    design                       VARCHAR2(100),
    motor                        VARCHAR2(100),
    color                        VARCHAR2(100),
    carpet                       VARCHAR2(100),
    own_order_number             VARCHAR2(30) NOT NULL UNIQUE,
    factory_order_number         VARCHAR2(30),
    vin_number                   VARCHAR2(20),
    coc_exists                   VARCHAR2(1),
    list_price_full_br           NUMBER,
    discount_price_action_br     NUMBER,
    discount_price_dealer_br     NUMBER,
    claim_sum_br                 NUMBER,
    memo_for_dealer              VARCHAR2(400),
    lagermax_in                  DATE,
    lagermax_out                 DATE,
    customer_status_id           INTEGER NOT NULL DEFAULT 0,
    factory_status_id            INTEGER,
    customer_id                  INTEGER,
    customer_name                VARCHAR2(100),
    precontract_date             DATE,
    precontract_user             VARCHAR2(100),
    location                     VARCHAR2(100),
    location_from                DATE,
    memo                         VARCHAR2(400),
    damages                      VARCHAR2(400),
    contr_memo                   VARCHAR2(400),
    product_request_planned_date DATE,
    gate_release_date            DATE,
    showroom_indicator           VARCHAR2(1),
    showroom_date_from           DATE,
    showroom_date_to             DATE,
    demo_indicator               VARCHAR2(1),
    demo_date_from               DATE,
    demo_date_to                 DATE,
    exchange_indicator           VARCHAR2(1),
    exchange_date_from           DATE,
    exchange_date_to             DATE,
    imp_cc_memo                  VARCHAR2(400),
    odometer_reading             INTEGER,
    first_install_date           DATE,
    org_number                   VARCHAR2(20),
    expected_arrival_date        DATE,
    dlr_expected_release_date    DATE,
    extra_codes                  VARCHAR2(200),
    derogation_flg               VARCHAR2(1)
);

CREATE TABLE yrc_ncar_stock_option (
    option_id     INTEGER PRIMARY KEY,
    basic_data_id VARCHAR2(40) NOT NULL REFERENCES yrc_ncar_stock (basic_data_id),
    -- "S" series, "E" extra.
    options_type  VARCHAR2(1) NOT NULL,
    options_code  VARCHAR2(20),
    options_name  VARCHAR2(100),
    eoc_code      VARCHAR2(20),
    doe_code      VARCHAR2(20),
    vista_name    VARCHAR2(100),
    sell_price_ne NUMBER,
    sell_price_br NUMBER
);

CREATE TABLE yrc_ncar_reservation (
    id                   INTEGER PRIMARY KEY,
    basic_data_id        VARCHAR2(40) NOT NULL REFERENCES yrc_ncar_stock (basic_data_id),
    priority             INTEGER,
    reserving_date       DATE,
    reserving_date_begin DATE,
    reserving_date_end   DATE,
    cus_id               INTEGER,
    customer             VARCHAR2(100),
    memo                 VARCHAR2(400),
    dealer_usr_id        INTEGER,
    res_usr_name         VARCHAR2(100)
);

CREATE TABLE yrc_ncar_location (
    id                INTEGER PRIMARY KEY,
    basic_data_id     VARCHAR2(40) NOT NULL,
    location_date     DATE,
    location_date_end DATE,
    location_name     VARCHAR2(100)
);

CREATE TABLE yrc_ncar_transport (
    id                   INTEGER PRIMARY KEY,
    basic_data_id        VARCHAR2(40) NOT NULL,
    transport_from_name  VARCHAR2(100),
    transport_to_name    VARCHAR2(100),
    transport_date_begin DATE,
    transport_date_end   DATE,
    status               VARCHAR2(40)
);

CREATE TABLE yrc_ncar_claim (
    id                    INTEGER PRIMARY KEY,
    basic_data_id         VARCHAR2(40) NOT NULL,
    recording_date        DATE,
    description           VARCHAR2(200),
    netto_price           NUMBER,
    status                VARCHAR2(40),
    netto_price_fact      NUMBER,
    plan_performance_date DATE,
    fact_performance_date DATE,
    last_modify_date      DATE
);

CREATE TABLE yrc_ncar_reserve_limit (
    max_res_dealer INTEGER NOT NULL,
    max_allres_usr INTEGER NOT NULL
);
INSERT INTO yrc_ncar_reserve_limit (max_res_dealer, max_allres_usr) VALUES (3, 2);

INSERT INTO qiro_sequences (name, value) VALUES ('YRC_NCAR_RESERVATION_SEQ', 100000);

INSERT INTO yrc_ncar_lookup (kind, id, description, brand_id, model) VALUES
    ('BRAND', 1, 'Hyundai', NULL, NULL),
    ('BRAND', 2, 'Kia', NULL, NULL),
    ('CUSTOMER_STATUS', 0, 'Szabad', NULL, NULL),
    ('CUSTOMER_STATUS', 1, 'Foglalt', NULL, NULL),
    ('CUSTOMER_STATUS', 2, 'Előszerződött', NULL, NULL),
    ('CUSTOMER_STATUS', 3, 'Szerződött', NULL, NULL),
    ('CUSTOMER_STATUS', 4, 'Számlázott', NULL, NULL),
    ('FACTORY_STATUS', 1, 'Gyártásban', NULL, NULL),
    ('FACTORY_STATUS', 2, 'Úton', NULL, NULL),
    ('FACTORY_STATUS', 3, 'Raktáron', NULL, NULL),
    ('MODEL', 1, 'Tucson', 1, NULL),
    ('MODEL', 2, 'Kona', 1, NULL),
    ('MODEL', 3, 'i30', 1, NULL),
    ('MODEL_YEAR', 1, '2026', 1, 'Tucson'),
    ('MODEL_YEAR', 2, '2027', 1, 'Tucson'),
    ('MODEL_YEAR', 3, '2026', 1, 'Kona'),
    ('TYPE', 1, 'Comfort', 1, 'Tucson'),
    ('TYPE', 2, 'Prime', 1, 'Tucson'),
    ('TYPE', 3, 'Prime', 1, 'Kona'),
    ('DESIGN', 1, '5 ajtós SUV', 1, 'Tucson'),
    ('DESIGN', 2, '5 ajtós crossover', 1, 'Kona'),
    ('MOTOR', 1, '1.6 T-GDi', 1, 'Tucson'),
    ('MOTOR', 2, '1.6 T-GDi HEV', 1, 'Tucson'),
    ('MOTOR', 3, '1.0 T-GDi', 1, 'Kona'),
    ('COLOR', 1, 'Fantom fekete', 1, 'Tucson'),
    ('COLOR', 2, 'Atlas fehér', 1, 'Tucson'),
    ('COLOR', 3, 'Atlas fehér', 1, 'Kona');

INSERT INTO yrc_ncar_stock (basic_data_id, brand_id, model, model_year, car_type, design, motor, color,
                            own_order_number, factory_order_number, vin_number, coc_exists, list_price_full_br,
                            discount_price_action_br, discount_price_dealer_br, claim_sum_br, lagermax_in,
                            customer_status_id, factory_status_id, customer_id, customer_name, location, location_from,
                            memo, showroom_indicator, showroom_date_from, showroom_date_to, imp_cc_memo,
                            expected_arrival_date) VALUES
    ('{IMP-NCAR-41601}', 1, 'Tucson', '2026', 'Comfort', '5 ajtós SUV', '1.6 T-GDi', 'Fantom fekete', 'IMP-26-1601',
     'HYF2641601', 'TMAJ381AGSJ641601', 'y', 12990000, 300000, 250000, 0, '2026-10-02 00:00:00', 0, 3, NULL, NULL,
     'Budaörs, importőri raktár', '2026-10-02 00:00:00', 'Téli gumival', NULL, NULL, NULL, NULL, NULL),
    ('{IMP-NCAR-41602}', 1, 'Tucson', '2026', 'Prime', '5 ajtós SUV', '1.6 T-GDi HEV', 'Atlas fehér', 'IMP-26-1602',
     'HYF2641602', 'TMAJ381AGSJ641602', 'y', 15490000, 0, 300000, 0, '2026-11-12 00:00:00', 1, 3, 7301,
     'Demo Autóház Kft.', 'Budaörs, importőri raktár', '2026-11-12 00:00:00', NULL, 'y', '2026-11-15 00:00:00',
     '2027-01-31 00:00:00', 'Bemutatóautó a budapesti szalonban', NULL),
    ('{IMP-NCAR-41603}', 1, 'Kona', '2026', 'Prime', '5 ajtós crossover', '1.0 T-GDi', 'Atlas fehér', 'IMP-26-1603',
     'HYF2641603', NULL, NULL, 10490000, 200000, 150000, 0, NULL, 0, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, '2027-02-20 00:00:00'),
    ('{IMP-NCAR-41604}', 1, 'Kona', '2026', 'Prime', '5 ajtós crossover', '1.0 T-GDi', 'Atlas fehér', 'IMP-26-1604',
     'HYF2641604', 'TMAK381AGSJ641604', 'y', 10490000, 0, 150000, 120000, '2026-09-01 00:00:00', 4, 3, 7302,
     'Rába Autó Kft.', 'Győr', '2026-09-20 00:00:00', NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO yrc_ncar_stock_option (option_id, basic_data_id, options_type, options_code, options_name, sell_price_ne,
                                   sell_price_br) VALUES
    (41601, '{IMP-NCAR-41601}', 'S', 'KL2', 'Kétzónás klíma', NULL, NULL),
    (41602, '{IMP-NCAR-41601}', 'S', 'LED', 'LED fényszóró', NULL, NULL),
    (41603, '{IMP-NCAR-41601}', 'E', 'TC1', 'Téli csomag', 393701, 500000),
    (41604, '{IMP-NCAR-41602}', 'S', 'KL2', 'Kétzónás klíma', NULL, NULL),
    (41605, '{IMP-NCAR-41602}', 'E', 'PAN', 'Panorámatető', 472441, 600000);

INSERT INTO yrc_ncar_reservation (id, basic_data_id, priority, reserving_date, reserving_date_begin, reserving_date_end,
                                  cus_id, customer, memo, dealer_usr_id, res_usr_name) VALUES
    (41601, '{IMP-NCAR-41602}', 1, '2026-11-14 10:20:00', '2026-11-14 00:00:00', '2027-01-14 00:00:00', 7301,
     'Demo Autóház Kft.', 'Szalonautó', 501, 'admin@dunakanyar');

INSERT INTO yrc_ncar_location (id, basic_data_id, location_date, location_date_end, location_name) VALUES
    (41601, '{IMP-NCAR-41601}', '2026-09-18 00:00:00', '2026-10-02 00:00:00', 'Koper kikötő'),
    (41602, '{IMP-NCAR-41601}', '2026-10-02 00:00:00', NULL, 'Budaörs, importőri raktár');

INSERT INTO yrc_ncar_transport (id, basic_data_id, transport_from_name, transport_to_name, transport_date_begin,
                                transport_date_end, status) VALUES
    (41601, '{IMP-NCAR-41601}', 'Koper kikötő', 'Budaörs, importőri raktár', '2026-09-28 00:00:00',
     '2026-10-02 00:00:00', 'Megérkezett');

INSERT INTO yrc_ncar_claim (id, basic_data_id, recording_date, description, netto_price, status, netto_price_fact,
                            plan_performance_date, fact_performance_date, last_modify_date) VALUES
    (41601, '{IMP-NCAR-41602}', '2026-11-20 00:00:00', 'Bemutatóautó támogatás', 236220, 'Jóváhagyva', 236220,
     '2026-12-15 00:00:00', NULL, '2026-11-22 00:00:00');
