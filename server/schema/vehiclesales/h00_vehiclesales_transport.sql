-- The transport requests of vehicles, their statuses and the shipment orders that gather
-- the requests of one transporter.

CREATE TABLE transportation_request_status (
    id   INTEGER PRIMARY KEY,
    name VARCHAR2(60) NOT NULL
);
INSERT INTO transportation_request_status (id, name) VALUES
    (1, 'Rögzített'), (2, 'Lezárt'), (3, 'Jóváhagyott'), (4, 'Felfüggesztett');

CREATE TABLE transportation_req_shipm_order (
    shipment_order_id  INTEGER PRIMARY KEY,
    shipment_order_no  VARCHAR2(40) NOT NULL UNIQUE,
    transporter        INTEGER,
    record_create_date DATE
);
INSERT INTO qiro_sequences (name, value) VALUES ('TRANSPORTATION_REQ_SHIPM_ORDER_SEQ', 100000);

CREATE TABLE transportation_request (
    id                    INTEGER PRIMARY KEY,
    guid                  VARCHAR2(40),
    deleted               VARCHAR2(1),
    ncar_basic_data_id    VARCHAR2(40),
    tmp_vin_number        VARCHAR2(40),
    tmp_model             VARCHAR2(100),
    status_id             INTEGER NOT NULL DEFAULT 1 REFERENCES transportation_request_status (id),
    usr_id                INTEGER,
    request_date          DATE,
    transport_date_begin  DATE,
    transport_date_end    DATE,
    transport_from        INTEGER,
    transport_to          INTEGER,
    tmp_transport_from    VARCHAR2(200),
    tmp_transport_to      VARCHAR2(200),
    transport_from_addr   INTEGER,
    transport_to_addr     INTEGER,
    transporter           INTEGER,
    payer                 INTEGER,
    price_netto           NUMBER(16,2),
    currency_id           INTEGER,
    rate                  NUMBER(16,6),
    memo                  VARCHAR2(2000),
    shipment_order_id     INTEGER REFERENCES transportation_req_shipm_order (shipment_order_id),
    priority              VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('TRANSPORTATION_REQUEST_SEQ', 100000);

INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TRANSPORTATION_REQUEST_STATUS', 1, 1, NULL, 'Rögzített', NULL),
    ('TRANSPORTATION_REQUEST_STATUS', 1, 2, NULL, 'Lezárt', NULL),
    ('TRANSPORTATION_REQUEST_STATUS', 1, 3, NULL, 'Jóváhagyott', NULL),
    ('TRANSPORTATION_REQUEST_STATUS', 1, 4, NULL, 'Felfüggesztett', NULL);
