-- The Ford ESBOL stand-in: the service and warranty contracts as the manufacturer's
-- registration service holds them for the dealer's repair orders, new- and used-vehicle
-- cards.
CREATE TABLE ford_esbol_contract (
    contract_id              VARCHAR2(30) PRIMARY KEY,
    contract_type            VARCHAR2(10) NOT NULL,
    wkf_id                   INTEGER,
    ncar_basic_data_id       VARCHAR2(40),
    ucar_basic_data_id       VARCHAR2(40),
    cus_id                   INTEGER,
    vehicle_id               INTEGER,
    model_type               VARCHAR2(40),
    model_desc               VARCHAR2(60),
    vin                      VARCHAR2(17),
    model_year               VARCHAR2(4),
    reg_id                   VARCHAR2(20),
    engine_dimension         INTEGER,
    engine_description       VARCHAR2(60),
    usage_indicator          VARCHAR2(5),
    relationship_type_code   VARCHAR2(2),
    country                  VARCHAR2(3),
    company_name             VARCHAR2(100),
    salutation               VARCHAR2(20),
    family_name              VARCHAR2(60),
    given_name               VARCHAR2(60),
    line_1                   VARCHAR2(100),
    line_2                   VARCHAR2(100),
    postcode                 VARCHAR2(10),
    city                     VARCHAR2(60),
    email                    VARCHAR2(100),
    complete_number          VARCHAR2(20),
    local_number             VARCHAR2(20),
    privacy_indicator        VARCHAR2(5),
    original_in_service_date VARCHAR2(10),
    start_distance           INTEGER,
    registration_date        VARCHAR2(10),
    start_date               VARCHAR2(10),
    note                     VARCHAR2(80),
    sales_person             VARCHAR2(60),
    status_code              VARCHAR2(20),
    status_text              VARCHAR2(400),
    cds_user                 INTEGER,
    registered_by            INTEGER,
    registered_at            VARCHAR2(19)
);

-- The CDS code of the second demo adviser (the first has one already).
INSERT INTO ows_worker_code VALUES (3, 'FORD', 'BNAGY07');

INSERT INTO ford_esbol_contract VALUES ('ESB-41961', 'ESBOL', NULL, '16004', NULL, 6, 16004, 'FORD', 'Kuga 2.5 PHEV',
    'WF0FXXWPMFRA41961', '2026', 'RKX-961', 2488, '2.5 Duratec PHEV', 'false', 'C', 'HU', 'Nagy Bt.', NULL, NULL, NULL,
    'Szent István tér 4.', NULL, '9021', 'Győr', 'iroda@nagybt.example', '+36 96', '512 340', 'true', NULL, 12,
    NULL, NULL, NULL, 'Nagy Béla', NULL, NULL, 3, NULL, NULL);
INSERT INTO ford_esbol_contract VALUES ('SAW-41962', 'SAWA', 1, NULL, NULL, 1, 1, 'FORD', 'Focus 1.0 EcoBoost',
    'WF0NXXGCHNRA41962', '2023', 'ABC-123', 999, '1.0 EcoBoost', 'false', 'I', 'HU', NULL, 'Úr', 'Kovács', 'János',
    'Bartók Béla út 12.', '2. emelet 5.', '1117', 'Budapest', 'kovacs.janos@example.hu', '+36 30', '123 4567', 'false',
    '2023-04-18', 84500, NULL, NULL, NULL, 'Kiss Anna', NULL, NULL, 2, NULL, NULL);
INSERT INTO ford_esbol_contract VALUES ('SAR-41963', 'SARA', 2, NULL, NULL, 2, 2, 'FORD', 'Transit Custom 2.0',
    'WF0YXXTTGYRA41963', '2022', 'MNO-987', 1995, '2.0 EcoBlue', 'true', 'C', 'HU', 'Dunakanyar Flotta Kft.', NULL,
    NULL, NULL, 'Fő utca 1.', NULL, '2000', 'Szentendre', 'flotta@dunakanyar.example', '+36 26', '300 100', 'true',
    '2022-09-01', 61200, NULL, NULL, NULL, 'Kiss Anna', 'SUCCESS', 'A szerződés regisztrálva.', 2, 2, NULL);

INSERT INTO installed_interface (name, method) VALUES ('esbol', '');
