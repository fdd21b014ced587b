-- The repair-order search: the head columns its filters read, the link of a queue
-- ticket to the repair order opened for it, and a few repair orders of the workshop
-- (a complaint repair order of an invoiced one, a warranty job with a damage number, a
-- called-back customer) so that the list shows something.
-- workform.damage_no comes with the job search (d41).
ALTER TABLE workform ADD COLUMN proposed_date DATE;
ALTER TABLE workform ADD COLUMN xentry_locked VARCHAR2(1);

CREATE TABLE zcfm_queue_workform (
    queue_id INTEGER PRIMARY KEY,
    wkf_id   INTEGER NOT NULL
);

-- The workshop's own cars of these orders.
INSERT INTO car (car_id, lic_plate_num, vin_number, brand_id, payer, owner, modell, product_date)
VALUES (14001, 'RKT-214', 'WF0AXXGCDA4K14001', 1, 201, 201, 'Focus', '2019'),
       (14002, 'PLN-738', 'KNADM5A39E6414002', 2, 202, 202, 'Ceed', '2021'),
       (14003, 'MSK-091', 'JMZBM14003EXAMPLE', 3, 1, 1, 'CX-5', '2020');

INSERT INTO workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, km_no,
                      cus_memo, own_order_no, worktype_id, wptype_id, payer, owner, advisor, site_id, brand_id,
                      arrdate, proposed_date, close_date, callback_date, customer_satisfied, damage_no, ref_id,
                      ref_flag)
VALUES (14001, 14001, '2026-12-01 08:10:00', 'MUN', 2026, 14001, '2026-12-01 08:15:00', 12, 87400,
        'Futómű zörög bal első oldalon.', NULL, 1, 1, 201, 201, 3, 1, 1, '2026-12-01 08:00:00',
        '2026-12-03 16:00:00', '2026-12-04 15:30:00', '2026-12-08 10:00:00', 'y', NULL, NULL, NULL),
       (14002, 14001, '2026-12-10 09:00:00', 'MUN', 2026, 14002, '2026-12-10 09:05:00', 2, 88150,
        'Reklamáció: a futómű zörgés visszatért.', NULL, 1, 1, 201, 201, 3, 1, 1, '2026-12-10 08:50:00',
        '2026-12-12 16:00:00', NULL, NULL, NULL, NULL, 14001, 'R'),
       (14003, 14002, '2026-12-15 07:40:00', 'MUN', 2026, 14003, '2026-12-15 07:45:00', 3, 152300,
        'Hátsó lökhárító sérült, biztosítós kárfelvétel.', NULL, 1, 4, 202, 202, 2, 1, 2, '2026-12-15 07:30:00',
        '2026-12-22 12:00:00', NULL, NULL, NULL, 'K-2026-3318', NULL, NULL);

-- The insurer's bodywork order was booked in advance.
UPDATE workform SET adv_book_id = 14101 WHERE wkf_id = 14003;

INSERT INTO job (job_id, wkf_id, job_name, job_status, orign_id, wptype_id)
VALUES (140011, 14001, 'Lengőkar szilent csere', 3, 3, 1),
       (140021, 14002, 'Futómű ellenőrzés', 1, 3, 1),
       (140031, 14003, 'Lökhárító javítás, fényezés', 1, 3, 4);

INSERT INTO work_item (witem_id, job_id, witype_id, description, quantity, price, discount, tax_rate, item_no,
                       wkstat_id, wptype_id)
VALUES (1400111, 140011, 2, 'Lengőkar szilent csere munkadíj', 1.5, 18000, 0, 27, 1, 3, 1),
       (1400112, 140011, 1, 'Szilentblokk bal első', 2, 6450, 10, 27, 2, 3, 1),
       (1400211, 140021, 2, 'Futómű ellenőrzés', 0.5, 18000, 0, 27, 1, 1, 1),
       (1400311, 140031, 2, 'Lökhárító javítás', 3, 16500, 0, 27, 1, 1, 4),
       (1400312, 140031, 3, 'Fényezőanyag', 1, 24000, 0, 27, 2, 1, 4);

-- The repair-order statuses the status filters offer besides those listed before (7
-- reserved, 9/18 and 12/19 the pairs the filter checks together), named as in params_name.
INSERT OR IGNORE INTO code_list (list_name, item_id, code, description) VALUES
    ('work_status', 5, 'ALK', 'Alkatrész megérkezett'),
    ('work_status', 6, 'KUL', 'Külső munkán'),
    ('work_status', 7, 'FOGL', 'Fenntartva'),
    ('work_status', 8, 'KESZ', 'Munka kész'),
    ('work_status', 9, 'LEZ', 'Lezárt'),
    ('work_status', 10, 'TOR', 'Törölt'),
    ('work_status', 11, 'REK', 'Reklamáció'),
    ('work_status', 13, 'RSZ', 'Részben számlázott'),
    ('work_status', 14, 'LSZ', 'Lezárva számla nélkül'),
    ('work_status', 15, 'GAR', 'Garanciára vár'),
    ('work_status', 16, 'BIZ', 'Biztosítóra vár'),
    ('work_status', 17, 'ATAD', 'Átadásra vár'),
    ('work_status', 18, 'LEZ2', 'Lezárt (visszanyitható)'),
    ('work_status', 19, 'SZ2', 'Számlázott (visszanyitható)');
