-- The logs of a vehicle deal: its reservations, its closings and reopenings, and the
-- changes of its fields with the user and terminal that made them; demo rows for the
-- reserved and the contracted demo deal.

CREATE TABLE ncar_reserving_history (
    ncar_reserving_history_id INTEGER PRIMARY KEY,
    basic_data_id             VARCHAR2(40) NOT NULL,
    reserving_date            DATE,
    reserving_usr_id          INTEGER,
    reserving_usr_name        VARCHAR2(100),
    customer_status           INTEGER,
    reserving_date_from       DATE,
    reserving_date_to         DATE,
    customer_id               INTEGER,
    customer_name             VARCHAR2(100),
    reserving_memo            VARCHAR2(2000)
);

CREATE TABLE ncar_closing_history (
    ncar_closing_history_id INTEGER PRIMARY KEY,
    basic_data_id           VARCHAR2(40) NOT NULL,
    closing_date            DATE,
    closing_usr_id          INTEGER,
    closing_usr_name        VARCHAR2(100),
    customer_status         INTEGER
);

CREATE TABLE vhc_order_history_head (
    vhc_order_history_id INTEGER PRIMARY KEY,
    basic_data_id        VARCHAR2(40) NOT NULL,
    modify_date          DATE,
    usr_id               INTEGER,
    terminal_id          INTEGER
);

CREATE TABLE vhc_order_history_item (
    vehicle_order_modify_id INTEGER PRIMARY KEY,
    vhc_order_history_id    INTEGER NOT NULL,
    action                  VARCHAR2(1),
    field_name              VARCHAR2(60),
    old_value               VARCHAR2(2000),
    new_value               VARCHAR2(2000)
);

INSERT INTO ncar_reserving_history VALUES
    (16001, '16002', '2025-03-03 09:12:00', 2, 'Kiss Anna', 1, '2025-03-03 00:00:00', '2025-03-10 00:00:00', 5,
     'Tiszai Adóraktár Zrt.', 'Próbaút után dönt');
INSERT INTO ncar_closing_history VALUES
    (16001, '16004', '2025-02-20 16:40:00', 3, 'Nagy Béla', 6),
    (16002, '16004', '2025-02-21 08:05:00', 3, 'Nagy Béla', 3);
INSERT INTO vhc_order_history_head VALUES
    (16001, '16004', '2025-02-10 10:00:00', 2, NULL),
    (16002, '16004', '2025-02-18 14:30:00', 3, NULL);
INSERT INTO vhc_order_history_item VALUES
    (16001, 16001, 'M', 'FACTORY_ORDER_NUMBER', NULL, 'FOA2025004'),
    (16002, 16002, 'M', 'MEGJEGYZES', NULL, 'Flottás ügyfél, téli gumi kérve'),
    (16003, 16002, 'D', 'ORBITNUMBER', 'ORB-77810', NULL);

-- The colours of the deal search's text by the days a vehicle has waited since it left
-- the factory gate (new) or arrived in stock (used).
CREATE TABLE vhc_gate_release_color (
    color_id INTEGER PRIMARY KEY,
    from_day INTEGER,
    to_day   INTEGER,
    r        INTEGER,
    g        INTEGER,
    b        INTEGER
);
INSERT INTO vhc_gate_release_color VALUES
    (1, 1, 30, 0, 128, 0),
    (2, 31, 90, 200, 120, 0),
    (3, 91, 0, 200, 0, 0);
