-- The customer flow's queue: appointment slots and walk-in tickets of a service type,
-- called in turn to the reception's places; every call is kept, and what each LED display
-- shows now is mirrored so that the next call can move the previous one to its slave.
CREATE TABLE zcfm_queue (
    queue_id            INTEGER PRIMARY KEY,
    service_type_id     INTEGER,
    schedule_date       DATE,
    terminal_id         INTEGER,
    cus_link_id         INTEGER,
    cus_link_id_fix     VARCHAR2(20),
    temp_lic_plate_num  VARCHAR2(10),
    temp_cus_name       VARCHAR2(255),
    temp_cus_tel        VARCHAR2(255),
    temp_cus_email      VARCHAR2(255),
    temp_model          VARCHAR2(255),
    temp_motortype      VARCHAR2(255),
    temp_product_date   VARCHAR2(10),
    temp_avarage_usage  VARCHAR2(20),
    queue_item_cat_id   INTEGER,
    customer_memo       VARCHAR2(255),
    other_memo          VARCHAR2(255),
    queue_color         INTEGER,
    ziz                 VARCHAR2(1),
    email               VARCHAR2(1),
    cus_id              INTEGER,
    wkf_id              INTEGER,
    adv_book_id         INTEGER,
    ticket_number       VARCHAR2(20),
    arrival             DATE,
    session_start       DATE,
    call_terminal_id    INTEGER,
    session_usr         INTEGER,
    planned_hours       NUMBER(8,2),
    record_create_date  DATE,
    record_modify_date  DATE,
    record_modify_usr   INTEGER,
    record_deleted      VARCHAR2(1)
);
CREATE TABLE zcfm_queue_call (
    call_id     INTEGER PRIMARY KEY,
    queue_id    INTEGER NOT NULL,
    terminal_id INTEGER,
    call_date   DATE,
    user_id     INTEGER
);
CREATE TABLE zcfm_display_last (
    display_id  INTEGER PRIMARY KEY,
    last_ticket VARCHAR2(20),
    last_place  VARCHAR2(20)
);
INSERT INTO qiro_sequences (name, value) VALUES ('ZCFM_QUEUE_SEQ', 1000);

-- The reception of the demo: the desk DEMO-PC is place 1 on the reception display, for
-- the service reception; today's customers of the adviser of worker link 11, two of them
-- waiting.
UPDATE terminal SET zcfm_place_num = '1', zcfm_display_id = 1, zcfm_display_name = 'Recepció 1' WHERE terminal_id = 7;
INSERT INTO terminal_zcfm_service (terminal_id, service_type_id) VALUES (7, 1);
UPDATE zcfm_display SET ip_address = '127.0.0.1', port = '7010', ident = '1', s_start_char = '#',
    s_empty_char = ' ', s_id_len = 1, s_ticket_len = 4, s_place_len = 2, s_ticket_len2 = 0, s_beep = '*'
 WHERE display_id = 1;
INSERT INTO zcfm_queue (queue_id, service_type_id, schedule_date, terminal_id, cus_link_id, temp_lic_plate_num, temp_cus_name,
                        temp_cus_tel, temp_model, temp_motortype, temp_product_date, queue_item_cat_id, customer_memo,
                        other_memo, ticket_number, arrival, session_start, call_terminal_id, session_usr, planned_hours,
                        record_create_date)
VALUES
    (1, 1, datetime('now', 'localtime', 'start of day', '+8 hours'), 7, 11, 'ABC-123', 'Kovács János', '+36301234567',
     'Ford Focus', '1.6 TDCi', '2018', 1, 'Olajcsere, fékek ellenőrzése', 'Csereautó kell', 'A001',
     datetime('now', 'localtime', 'start of day', '+7 hours', '+50 minutes'),
     datetime('now', 'localtime', 'start of day', '+8 hours', '+2 minutes'), 7, 1, 1.5,
     datetime('now', 'localtime', '-1 day')),
    (2, 1, datetime('now', 'localtime', 'start of day', '+9 hours'), 7, 11, 'KLM-456', 'Szabó Éva', '+36209876543',
     'Kia Ceed', '1.4 CVVT', '2020', 2, 'Téli gumi felszerelése', NULL, 'A002',
     datetime('now', 'localtime', 'start of day', '+9 hours', '+10 minutes'), NULL, NULL, NULL, 0.5,
     datetime('now', 'localtime', '-2 day')),
    (3, 1, NULL, NULL, 11, 'RST-789', 'Tóth Péter', '+36701112233', 'Ford Kuga', '2.0 EcoBlue', '2021', 1,
     'Motorhiba jelzés', NULL, 'B001', datetime('now', 'localtime', 'start of day', '+9 hours', '+20 minutes'),
     NULL, NULL, NULL, NULL, datetime('now', 'localtime'));
INSERT INTO zcfm_queue_call (call_id, queue_id, terminal_id, call_date, user_id)
VALUES (1, 1, 7, datetime('now', 'localtime', 'start of day', '+8 hours', '+2 minutes'), 1);
INSERT INTO qiro_sequences (name, value) VALUES ('ZCFM_QUEUE_CALL_SEQ', 100);

-- How late an arrival may come and still count as on time, in minutes.
ALTER TABLE zcfm_service_type ADD COLUMN tolerated_income INTEGER;
UPDATE zcfm_service_type SET tolerated_income = 10;

-- The capacity a slot takes of each predicted capacity type.
CREATE TABLE zcfm_queue_predcap (
    queue_id         INTEGER NOT NULL,
    capacity_type_id INTEGER NOT NULL,
    capacity         NUMBER(8,2),
    PRIMARY KEY (queue_id, capacity_type_id)
);
