-- Used-vehicle documents: the sale side of a used-vehicle deal (contract, financing,
-- handover, cancellation, the people in charge), its equipment lines, the print
-- history of its documents with the deal and equipment as they stood at print time,
-- and the demo templates of the used-vehicle group.
CREATE TABLE ucar_deal (
    basic_data_id                INTEGER PRIMARY KEY,
    sales_type                   INTEGER,
    contract_number              VARCHAR2(30),
    contract_date                DATE,
    contract_price_br            NUMBER,
    deposit_price_br             NUMBER,
    financed_price_br            NUMBER,
    financed_commission_price_br NUMBER,
    financed_contract_number     VARCHAR2(30),
    financed_memo                VARCHAR2(2000),
    memo                         VARCHAR2(2000),
    contract_memo                VARCHAR2(2000),
    expected_release             DATE,
    release_date                 DATE,
    storno_date                  DATE,
    storno_usr_id                INTEGER,
    salesman_usr_id              INTEGER,
    condition_surveying_usr_id   INTEGER,
    condition_surveying_date     DATE,
    discount_price_dealer_br     NUMBER,
    discount_percentage_dealer   NUMBER,
    buyer_cus_id                 INTEGER,
    finance_cus_id               INTEGER,
    voucher_number               VARCHAR2(30),
    last_modification_date       DATE,
    last_modification_usr_id     INTEGER
);

CREATE TABLE ucar_equipment (
    basic_data_id INTEGER NOT NULL,
    line_no       INTEGER NOT NULL,
    extra_string  VARCHAR2(255),
    PRIMARY KEY (basic_data_id, line_no)
);

CREATE TABLE ucar_print_hist (
    print_hist_id   INTEGER PRIMARY KEY,
    basic_data_id   INTEGER NOT NULL,
    contract_number VARCHAR2(30),
    dot_guid        VARCHAR2(40),
    dot_name        VARCHAR2(255),
    dot_code        VARCHAR2(60),
    print_date      DATE,
    print_usr_name  VARCHAR2(100)
);

CREATE TABLE ucar_print_hist_equipment (
    print_hist_id INTEGER NOT NULL,
    line_no       INTEGER NOT NULL,
    extra_string  VARCHAR2(255),
    PRIMARY KEY (print_hist_id, line_no)
);

-- The Ceed taken in from Nagy Bt.: surveyed by Kiss Anna, to be sold by Nagy Béla.
INSERT INTO ucar_deal (basic_data_id, sales_type, memo, salesman_usr_id, condition_surveying_usr_id,
                       condition_surveying_date, expected_release, last_modification_date, last_modification_usr_id)
VALUES (8701, 0, 'Egy tulajdonos, vezetett szervizkönyv, két kulcs.', 3, 2, '2026-11-28 10:30:00',
        '2027-01-15 00:00:00', '2026-12-01 09:12:00', 2);
INSERT INTO ucar_equipment VALUES (8701, 1, 'Klímaberendezés');
INSERT INTO ucar_equipment VALUES (8701, 2, 'Tolatóradar hátul');
INSERT INTO ucar_equipment VALUES (8701, 3, '"Comfort" csomag (ülésfűtés, fűthető kormány)');
INSERT INTO ucar_equipment VALUES (8701, 4, 'Téli kerékgarnitúra');

-- The used-vehicle group's templates (OpenOffice text templates).
INSERT INTO dot VALUES (9501, 'ucar_consignation', 1, 1, 2, 2, NULL, '95C0A1B2C3D4E5F60718293A4B5C6D01',
                        'bizomanyosi_szerzodes.ott', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:00:00');
INSERT INTO dot VALUES (9502, 'ucar_consignation_storno', 1, 1, 2, 2, NULL, '95C0A1B2C3D4E5F60718293A4B5C6D02',
                        'bizomanyosi_szerzodes_megszuntetese.ott', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:05:00');
INSERT INTO dot VALUES (9503, 'ucar_acceptance_certificate', 1, 1, 2, 2, NULL, '95C0A1B2C3D4E5F60718293A4B5C6D03',
                        'atveteli_jegyzokonyv.ott', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:10:00');
INSERT INTO dot VALUES (9504, 'ucar_release_certificate', 1, 1, 2, 2, NULL, '95C0A1B2C3D4E5F60718293A4B5C6D04',
                        'atadasi_jegyzokonyv.ott', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:15:00');
INSERT INTO dot VALUES (9505, 'ucar_contract_sub_sale', 1, 1, 2, 2, NULL, '95C0A1B2C3D4E5F60718293A4B5C6D05',
                        'hasznalt_auto_adasveteli.ott', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:20:00');
INSERT INTO dot VALUES (9506, 'ucar_contract_sub_sale_diftax', 1, 1, 2, 2, NULL, '95C0A1B2C3D4E5F60718293A4B5C6D06',
                        'hasznalt_auto_adasveteli_kulonbozeti.ott', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:25:00');
-- The final contract of a used vehicle sold to its buyer.
INSERT INTO dot VALUES (9507, 'ucar_contract', 1, 1, 2, 2, NULL, '95C0A1B2C3D4E5F60718293A4B5C6D07',
                        'hasznalt_auto_vegszerzodes.ott', 'y', NULL, 'y', 'y', 1, '2026-10-05 09:30:00');
INSERT INTO params_name VALUES ('DOT', 1, 9501, NULL, 'Bizományosi szerződés', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 9502, NULL, 'Bizományosi szerződés megszüntetése', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 9503, NULL, 'Átvételi jegyzőkönyv', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 9504, NULL, 'Átadási jegyzőkönyv', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 9505, NULL, 'Használt autó adásvételi szerződés', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 9506, NULL, 'Használt autó adásvételi szerződés (különbözeti adózás)', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 9507, NULL, 'Használt autó végszerződés', NULL);
