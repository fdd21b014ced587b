-- A partner's limitation of the importer's data supply for one document: the document
-- not sent, or sent without the partner's data. The numbers are kept beside the keys
-- so that a document window finds its record by the number it shows.
CREATE TABLE importer_pdp_limitation (
    id                            INTEGER PRIMARY KEY,
    guid                          VARCHAR2(40) NOT NULL UNIQUE,
    pdp_disable_data_transmission VARCHAR2(1),
    pdp_hide_customer_data        VARCHAR2(1),
    memo                          VARCHAR2(2000),
    deleted                       VARCHAR2(1),
    invoice_guid                  VARCHAR2(40),
    invoice_number                VARCHAR2(30),
    repair_order_id               INTEGER,
    repair_order_number           VARCHAR2(30),
    new_vehicle_guid              VARCHAR2(40),
    new_vehicle_order_no          VARCHAR2(30),
    used_vehicle_guid             VARCHAR2(40),
    used_vehicle_order_no         VARCHAR2(30),
    vehicle_negotiation_id        INTEGER,
    vehicle_negotiation_number    VARCHAR2(30)
);
INSERT INTO zsm_function (function_code, description) VALUES ('importer_pdp_limitation_view', 'Importőri adatszolgáltatás korlátozás megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('importer_pdp_limitation_edit', 'Importőri adatszolgáltatás korlátozás szerkesztése');
INSERT INTO zsm_user_right VALUES (1, 'importer_pdp_limitation_edit');
INSERT INTO zsm_user_right VALUES (3, 'importer_pdp_limitation_view');
INSERT INTO importer_pdp_limitation (id, guid, pdp_disable_data_transmission, pdp_hide_customer_data, memo,
                                     repair_order_id, repair_order_number) VALUES
    (1, 'D2C1A7E0-5B7F-4C1B-9E0A-6C3F2B8A1D01', NULL, 'y', 'Az ügyfél kérésére, telefonon (2026.11.20)', 15, 'M2600015');
