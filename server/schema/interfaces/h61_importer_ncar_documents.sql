-- The importer's records of the documents a dealer sends per delivered vehicle (the file
-- itself kept with the record, handed out to the file store's staging folder on request),
-- the importer's document types; the vehicles' claims at the importer name their dealer.
CREATE TABLE yrc_file_type (
    code_id      INTEGER PRIMARY KEY,
    descrtiption VARCHAR2(100) NOT NULL
);
CREATE TABLE yrc_ncar_document (
    id             INTEGER PRIMARY KEY,
    basic_data_id  VARCHAR2(40) NOT NULL,
    cus_id         INTEGER NOT NULL,
    file_guid      VARCHAR2(64) NOT NULL UNIQUE,
    file_name      VARCHAR2(255) NOT NULL,
    file_extension VARCHAR2(20),
    file_type_id   INTEGER REFERENCES yrc_file_type (code_id),
    -- The file's bytes, base64.
    file_data      CLOB,
    usr_id         INTEGER,
    create_date    DATE NOT NULL,
    deleted        VARCHAR2(1),
    delete_usr_id  INTEGER,
    delete_date    DATE
);
CREATE INDEX yrc_ncar_document_vehicle ON yrc_ncar_document (basic_data_id);
-- The claims kept by the new-vehicle stock gain the dealer they belong to and the salesman.
ALTER TABLE yrc_ncar_claim ADD COLUMN cus_id INTEGER;
ALTER TABLE yrc_ncar_claim ADD COLUMN salesman_name VARCHAR2(100);
INSERT INTO qiro_sequences (name, value) VALUES ('YRC_NCAR_DOCUMENT_SEQ', 100000);

INSERT INTO yrc_file_type (code_id, descrtiption) VALUES
    (42001, 'Forgalmi engedély'), (42002, 'Törzskönyv'), (42003, 'Adásvételi szerződés');
-- Two documents of the sold Tucson (one of them deleted) and one of the closed i30.
INSERT INTO yrc_ncar_document (id, basic_data_id, cus_id, file_guid, file_name, file_extension, file_type_id,
                               file_data, usr_id, create_date, deleted) VALUES
    (42001, '{7A0C1E52-3B11-4D2A-9E41-000000000001}', 7301, '{3E0D7A10-42A1-4B2C-8D11-000000042001}',
     'forgalmi_TMAH351AGSJ250412.txt', 'txt', 42001,
     'Rm9yZ2FsbWkgZW5nZWTDqWx5OiBUTUFIMzUxQUdTSjI1MDQxMgo=', 501, '2025-10-16 10:20:00', NULL),
    (42002, '{7A0C1E52-3B11-4D2A-9E41-000000000001}', 7301, '{3E0D7A10-42A1-4B2C-8D11-000000042002}',
     'szerzodes_regi.txt', 'txt', 42003, 'UsOpZ2kgc3plcnrFkWTDqXMK', 501, '2025-10-15 09:00:00', 'y'),
    (42003, '{7A0C1E52-3B11-4D2A-9E41-000000042001}', 7301, '{3E0D7A10-42A1-4B2C-8D11-000000042003}',
     'torzskonyv_TMAH381AGSJ250458.txt', 'txt', 42002,
     'VMO2cnpza8O2bnl2OiBUTUFIMzgxQUdTSjI1MDQ1OAo=', 501, '2025-12-05 14:00:00', NULL);
INSERT INTO yrc_ncar_claim (id, basic_data_id, cus_id, recording_date, description, netto_price, status,
                            netto_price_fact, plan_performance_date, fact_performance_date, last_modify_date,
                            salesman_name) VALUES
    (42001, '{7A0C1E52-3B11-4D2A-9E41-000000000001}', 7301, '2025-10-20 00:00:00', 'Flotta kedvezmény visszaigénylés',
     350000, 'Jóváhagyva', 350000, '2025-11-30 00:00:00', '2025-11-28 00:00:00', '2025-11-28 15:00:00', 'Kiss Péter'),
    (42002, '{7A0C1E52-3B11-4D2A-9E41-000000042001}', 7301, '2025-12-06 00:00:00', 'Bemutatóautó támogatás', 180000,
     'Beadva', NULL, '2026-01-31 00:00:00', NULL, '2025-12-06 11:00:00', 'Kiss Péter');
