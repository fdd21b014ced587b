-- Booking the stock changes of a store closing (ELÁBÉ): when a booking was made and its
-- value, the right to book, and a demo: last month's closing waiting for its booking
-- with the receipts and issues moved up to it, one receipt not yet certified.
ALTER TABLE booking_head ADD COLUMN cre_date DATE;
ALTER TABLE booking_head ADD COLUMN value NUMBER(16,4);
ALTER TABLE booking_head ADD COLUMN usr_id INTEGER;
ALTER TABLE booking_head ADD COLUMN store_close_id INTEGER;
UPDATE booking_head SET cre_date = booking_date WHERE cre_date IS NULL;

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 10800, 100, 'booking_prefix', 'S', NULL, NULL, 'KV', 'Készletváltozás könyvelési bizonylat prefixe'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'booking_prefix');
INSERT INTO zsm_function (function_code, description)
SELECT 'send_elabe', 'Készletváltozások (ELÁBÉ) feladása'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'send_elabe');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000010800', 'demo_elabe', 'ELÁBÉ');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000010800', 'send_elabe');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000010800');

INSERT INTO store_close_head (store_close_id, stock_id, close_date, booked) VALUES
    (10800, 3, '2026-10-31 23:59:59', 'x'),
    (10801, 3, '2026-11-30 23:59:59', NULL);

-- The posted sums of a booking, one line per movement type with its sign, booking code,
-- cost centre, part group and sites.
CREATE TABLE booking_sent (
    booking_sent_id     INTEGER PRIMARY KEY,
    booking_id          INTEGER NOT NULL,
    item_no             INTEGER NOT NULL,
    def_in_out          INTEGER,
    value               NUMBER(16,4),
    ej                  INTEGER,
    movetype            INTEGER,
    witype_id           INTEGER,
    store_book_id       INTEGER,
    invoice_book_id     INTEGER,
    s_costcover_id      INTEGER,
    b_costcover_id      INTEGER,
    artgroup_id         INTEGER,
    site_id             INTEGER,
    other_site_id       INTEGER,
    customer_dealertype INTEGER,
    from_book           VARCHAR2(20),
    to_book             VARCHAR2(20),
    servicetype         INTEGER,
    brand_id            INTEGER
);
CREATE INDEX booking_sent_head ON booking_sent (booking_id);
UPDATE booking_head SET value = (SELECT sum(value) FROM booking_items i WHERE i.booking_id = booking_head.booking_id)
 WHERE value IS NULL;
INSERT INTO booking_sent (booking_sent_id, booking_id, item_no, def_in_out, value, ej, movetype, site_id)
SELECT 29001, 29001, 1, 1, sum(value), 1, 1, 1 FROM booking_items WHERE booking_id = 29001 AND item_no = 1;
