-- The history of stock values: each later change of a movement's price or closed flag,
-- and each change of an article's closing quantity or price at a store closing.

CREATE TABLE storemove_history (
    storemove_history_id INTEGER PRIMARY KEY,
    storemove_id         INTEGER NOT NULL,
    ch_date              DATE NOT NULL,
    old_price            NUMBER(16,4),
    new_price            NUMBER(16,4),
    old_closed_flag      VARCHAR2(1),
    new_closed_flag      VARCHAR2(1)
);
CREATE INDEX storemove_history_move ON storemove_history (storemove_id);

CREATE TABLE storeclose_history (
    storeclose_history_id INTEGER PRIMARY KEY,
    store_close_id        INTEGER NOT NULL,
    art_id                INTEGER NOT NULL,
    ch_date               DATE NOT NULL,
    old_price             NUMBER(16,4),
    new_price             NUMBER(16,4),
    old_q                 NUMBER(14,4),
    new_q                 NUMBER(14,4),
    memo                  VARCHAR2(200),
    valid                 VARCHAR2(1)
);
CREATE INDEX storeclose_history_close ON storeclose_history (store_close_id, art_id);
INSERT INTO storeclose_history (storeclose_history_id, store_close_id, art_id, ch_date, old_price, new_price, old_q,
    new_q, memo, valid) VALUES
    (9001, 1, 1, '2024-01-15 10:20:00', 9800, 9650, 6, 6, 'Beszerzési ár javítása számla alapján', 'y'),
    (9002, 1, 2, '2024-01-16 08:05:00', 1450, 1450, 4, 3, 'Leltári eltérés', 'y');
