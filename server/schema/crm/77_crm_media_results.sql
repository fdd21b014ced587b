-- What the advertising media brought: vehicle negotiations with their creation date,
-- their links to a medium, test drives of a negotiation, and the final contract date
-- of vehicle orders (an order that stems from a negotiation carries its bid).

ALTER TABLE ncar_bid ADD COLUMN create_date DATE;
ALTER TABLE vehicle_order ADD COLUMN bid INTEGER;
ALTER TABLE vehicle_order ADD COLUMN vegszerzodes_date DATE;

CREATE TABLE media_advertising_link (
    link_id          INTEGER PRIMARY KEY,
    media_id         INTEGER NOT NULL,
    bid_id           INTEGER,
    vehicle_order_id INTEGER,
    deleted          VARCHAR2(1)
);

CREATE TABLE vhc_test_drive (
    test_drive_id INTEGER PRIMARY KEY,
    bid_id        INTEGER NOT NULL,
    drive_date    DATE,
    deleted       VARCHAR2(1)
);

-- The demo's negotiations of the last months.
UPDATE ncar_bid SET create_date = datetime('now', 'start of month', '-2 month', '+4 day') WHERE bid_id = 1;
INSERT INTO ncar_bid (bid_id, bid_number, own_order_number, create_date)
VALUES (2, 'AJ-2026-0031', NULL, datetime('now', 'start of month', '-2 month', '+11 day'));
INSERT INTO ncar_bid (bid_id, bid_number, own_order_number, create_date)
VALUES (3, 'AJ-2026-0038', NULL, datetime('now', 'start of month', '-1 month', '+2 day'));
INSERT INTO ncar_bid (bid_id, bid_number, own_order_number, create_date)
VALUES (4, 'AJ-2026-0044', NULL, datetime('now', 'start of month', '-1 month', '+9 day'));
INSERT INTO ncar_bid (bid_id, bid_number, own_order_number, create_date)
VALUES (5, 'AJ-2026-0047', NULL, datetime('now', 'start of month', '-1 month', '+15 day'));

INSERT INTO media_advertising_link VALUES (1, 1, 1, NULL, NULL);
INSERT INTO media_advertising_link VALUES (2, 1, 3, NULL, NULL);
INSERT INTO media_advertising_link VALUES (3, 2, 2, NULL, NULL);
INSERT INTO media_advertising_link VALUES (4, 2, 4, NULL, 'y');
INSERT INTO media_advertising_link VALUES (5, 1, NULL, 1, NULL);

-- The drive of bid 1 took place in the month after the negotiation.
INSERT INTO vhc_test_drive VALUES (1, 1, datetime('now', 'start of month', '-1 month', '+1 day'), NULL);
INSERT INTO vhc_test_drive VALUES (2, 3, datetime('now', 'start of month', '-1 month', '+5 day'), NULL);
INSERT INTO vhc_test_drive VALUES (3, 5, datetime('now', 'start of month', '-1 month', '+16 day'), 'y');

UPDATE vehicle_order SET vegszerzodes_date = datetime('now', 'start of month', '-1 month', '+20 day')
 WHERE vehicle_order_id = 1;

-- Costs of the last months.
INSERT INTO media_cost VALUES (3, 1, 'Közösségi média kampány', datetime('now', 'start of month', '-2 month', '+1 day'), 120000);
INSERT INTO media_cost VALUES (4, 2, 'Autós magazin, féloldalas', datetime('now', 'start of month', '-1 month', '+3 day'), 240000);
INSERT INTO media_cost VALUES (5, 3, 'Ajánlói jutalék', datetime('now', 'start of month', '-1 month', '+25 day'), 30000);

-- The leave planner's demo week: Kiss Anna on leave on Wednesday, Nagy Béla at a
-- training on Thursday morning.
INSERT INTO worker_schedule VALUES (60, 2, 2, NULL, NULL, NULL,
                                    datetime(date('now', '-6 days', 'weekday 1'), '+2 day', '+8 hours'),
                                    datetime(date('now', '-6 days', 'weekday 1'), '+2 day', '+16 hours', '+30 minutes'),
                                    'WS-0060');
INSERT INTO worker_schedule VALUES (61, 3, 4, NULL, NULL, NULL,
                                    datetime(date('now', '-6 days', 'weekday 1'), '+3 day', '+9 hours'),
                                    datetime(date('now', '-6 days', 'weekday 1'), '+3 day', '+12 hours'), 'WS-0061');
