-- Parts on repair orders: the job's origin (3 and 4 are jobs typed in or taken from
-- the labour catalogue, not service menus), the service adviser's memo of a repair
-- order, the item number and article of a job line, and the stock moves that issue
-- parts to a repair order's lines (move type 19) or take them back, with the stock
-- vouchers they were booked on.
ALTER TABLE job ADD COLUMN orign_id INTEGER;
ALTER TABLE workform ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE work_item ADD COLUMN item_no INTEGER;
ALTER TABLE work_item ADD COLUMN art_id INTEGER;

CREATE TABLE stock_move_voucher (
    smv_id     INTEGER PRIMARY KEY,
    prefix     VARCHAR2(10) NOT NULL,
    year       INTEGER NOT NULL,
    serial     INTEGER NOT NULL,
    site_code  VARCHAR2(10),
    usr_id     INTEGER,
    cre_date   DATE
);

CREATE TABLE stock_move (
    move_id               INTEGER PRIMARY KEY,
    movetype_id           INTEGER NOT NULL,
    smv_id                INTEGER,
    witem_id              INTEGER,
    art_id                INTEGER NOT NULL,
    quantity              NUMBER(14,4) NOT NULL,
    unit_mp               NUMBER(14,6),
    certified_purch_price NUMBER(16,4),
    to_cus_link_id        INTEGER,
    from_cus_link_id      INTEGER,
    ref_id                INTEGER
);

-- Repair order MSZ-2026/000501 of the Focus BRL-104: brakes and wipers, a service
-- menu and a finished check; two front discs with 10 % off, rear pads, three wiper
-- blades of which one came back; a reversed issue that does not count.
INSERT INTO workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial, cre_date, status, km_no, memo,
                      work_type_id, paytype_id)
VALUES (9501, 28, '2026-12-10 00:00:00', 'MSZ', 2026, 501, '2026-12-10 08:05:00', 3, 61250,
        'Az ügyfél kéri a kiszerelt alkatrészeket visszaadni. Délután 4-re kész legyen.', 1, 1);
-- Repair order MSZ-2026/000502: every job finished.
INSERT INTO workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial, cre_date, status, km_no, memo,
                      work_type_id, paytype_id)
VALUES (9502, 28, '2026-11-20 00:00:00', 'MSZ', 2026, 502, '2026-11-20 09:40:00', 4, 60110, NULL, 1, 1);
INSERT INTO job (job_id, wkf_id, gwe_repair_data_type, job_name, job_status, orign_id) VALUES
    (9501, 9501, NULL, 'Fékjavítás elöl-hátul', 4, 3),
    (9502, 9501, NULL, 'Ablaktörlő lapátok cseréje', 4, 4),
    (9503, 9501, NULL, 'Kötelező szerviz 60 000 km (menü)', 4, 1),
    (9504, 9501, NULL, 'Futómű átvizsgálás', 9, 3),
    (9505, 9502, NULL, 'Gumicsere', 9, 3);
INSERT INTO work_item (witem_id, job_id, witype_id, art_number, description, memo, quantity, price, discount, tax_rate,
                       item_no, art_id) VALUES
    (9501, 9501, 1, '1K0615301AA', 'Féktárcsa első', NULL, 2, 28500, 10, 27, 1, 1),
    (9502, 9501, 1, '5Q0698151', 'Fékbetét hátsó', NULL, 1, 12900, 0, 27, 2, 4),
    (9503, 9502, 1, '3397007297', 'Ablaktörlő lapát 600 mm', NULL, 2, 4990, 0, 27, 1, 5);
INSERT INTO stock_move_voucher VALUES (9501, 'KIA', 2026, 77, '001', 2, '2026-12-10 09:12:00');
INSERT INTO stock_move_voucher VALUES (9502, 'VIS', 2026, 12, '001', 3, '2026-12-10 14:30:00');
INSERT INTO stock_move VALUES (9501, 19, 9501, 9501, 1, 2, 1, 21000, 4, NULL, NULL);
INSERT INTO stock_move VALUES (9502, 19, 9501, 9502, 4, 1, 1, 9800, 4, NULL, NULL);
INSERT INTO stock_move VALUES (9503, 19, 9501, 9503, 5, 3, 1, 3100, 4, NULL, NULL);
INSERT INTO stock_move VALUES (9504, 19, 9502, 9503, 5, 1, 1, 3100, NULL, 4, NULL);
INSERT INTO stock_move VALUES (9505, 19, 9501, 9501, 1, 2, 1, 21000, 4, NULL, 9501);
