-- The stand-in importer beyond its parts catalogue: what the importer lets each dealer
-- user do (the yes flags the login answers), the state of the buyer orders it keeps, and
-- its news with their attachments' names.

ALTER TABLE yrc_account ADD COLUMN yrc_buyer_order VARCHAR2(1);
ALTER TABLE yrc_account ADD COLUMN yrc_gwe VARCHAR2(1);
ALTER TABLE yrc_account ADD COLUMN yrc_gwe_admin VARCHAR2(1);
ALTER TABLE yrc_account ADD COLUMN yrc_ncar VARCHAR2(1);
ALTER TABLE yrc_account ADD COLUMN yrc_news_admin VARCHAR2(1);
ALTER TABLE yrc_account ADD COLUMN self_site INTEGER;
ALTER TABLE yrc_account ADD COLUMN self_site_name VARCHAR2(100);

-- 1 recorded, 2 approved, 3 submitted, 4 partly arrived, 5 arrived, 6 partly fulfilled,
-- 7 fulfilled, 8 cancelled.
ALTER TABLE yrc_buyer_order_head ADD COLUMN order_state INTEGER DEFAULT 1;
ALTER TABLE yrc_buyer_order_head ADD COLUMN est_perform_date DATE;
ALTER TABLE yrc_buyer_order_item ADD COLUMN done_quantity NUMBER(14,4) DEFAULT 0;
ALTER TABLE yrc_buyer_order_item ADD COLUMN reserved_quantity NUMBER(14,4) DEFAULT 0;
ALTER TABLE yrc_move_temp_head ADD COLUMN cre_date DATE;

CREATE TABLE yrc_news (
    news_id      INTEGER PRIMARY KEY,
    release_date DATE,
    head_str     VARCHAR2(200),
    body_str     VARCHAR2(4000)
);
CREATE TABLE yrc_news_att (
    file_id   INTEGER PRIMARY KEY,
    news_id   INTEGER NOT NULL REFERENCES yrc_news (news_id),
    file_name VARCHAR2(260) NOT NULL
);

UPDATE yrc_move_temp_head SET cre_date = '2026-12-01 00:00:00' WHERE temp_id = 9101;

UPDATE yrc_account SET yrc_buyer_order = 'y', yrc_gwe = 'y', yrc_gwe_admin = NULL, yrc_ncar = 'y',
    yrc_news_admin = 'y', self_site = 1, self_site_name = 'Pellora Import Kft.'
    WHERE usr_id = 1;

INSERT INTO yrc_buyer_order_head (head_id, order_number, cus_id, own_order_number, order_type, memo, userid, site_id,
                                  cre_date, order_state, est_perform_date) VALUES
    (41001, 'IMP-41001', 7301, 'DK-2026-101', 1, 'Szerviz raktár feltöltés', 501, 11, '2026-11-03 00:00:00', 1, NULL),
    (41002, 'IMP-41002', 7301, 'DK-2026-104', 2, 'Sürgős javításhoz', 501, 11, '2026-11-10 00:00:00', 3, '2026-11-14 00:00:00'),
    (41003, 'IMP-41003', 7301, 'DK-2026-109', 1, NULL, 501, 11, '2026-11-18 00:00:00', 6, '2026-11-25 00:00:00'),
    (41004, 'IMP-41004', 7301, 'DK-2026-112', 3, 'Téli akció', 501, 11, '2026-11-20 00:00:00', 7, '2026-11-27 00:00:00');
INSERT INTO yrc_buyer_order_item (item_id, head_id, art_id, art_number, artname, quantity, price, memo,
                                  done_quantity) VALUES
    (41001, 41001, 9001, '1K0615301AA', 'Brzdový kotúč predný', 2, 39.90, NULL, 0),
    (41002, 41002, 9005, '03L115562', 'Olejový filter', 6, 7.80, NULL, 0),
    (41003, 41003, 9001, '1K0615301AA', 'Brzdový kotúč predný', 4, 39.90, NULL, 2),
    (41004, 41003, 9005, '03L115562', 'Olejový filter', 10, 7.80, NULL, 10),
    (41005, 41004, 9005, '03L115562', 'Olejový filter', 5, 7.80, NULL, 5);

INSERT INTO yrc_news (news_id, release_date, head_str, body_str) VALUES
    (41001, '2026-10-05 00:00:00', 'Téli gumiabroncs akció', 'November végéig 10% kedvezmény minden téli abroncsra.'),
    (41002, '2026-10-19 00:00:00', 'Új árlista', 'Az új alkatrész árlista november 1-jétől érvényes, a mellékletben található.'),
    (41003, '2026-11-02 00:00:00', 'Raktárleltár', 'December 28-án és 29-én leltár miatt nem szállítunk.'),
    (41004, '2026-11-16 00:00:00', 'Olajszűrő visszahívás', 'A 03L115562 tételszámú szűrők egy sorozatát cseréljük.'),
    (41005, '2026-11-30 00:00:00', 'Ünnepi nyitvatartás', 'December 24. és január 1. között ügyeletet tartunk.');
INSERT INTO yrc_news_att (file_id, news_id, file_name) VALUES
    (41001, 41002, 'arlista_2026_11.pdf'),
    (41002, 41002, 'arvaltozasok.xlsx'),
    (41003, 41004, 'visszahivas_sorozatszamok.pdf');
