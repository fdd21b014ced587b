-- The vehicles' cost of goods sold: a closing (head) with one row per vehicle order it
-- posts, and the booking codes that count as a vehicle's purchase cost. A link to a booking
-- code has its own key, so that a code whose link was deleted (links are never removed,
-- their deletion is recorded) can be linked again; the links made before keep their code
-- and kind.

CREATE TABLE gk_elabe_head (
    head_id        INTEGER PRIMARY KEY,
    booking_prefix VARCHAR2(10),
    booking_year   INTEGER,
    booking_serial INTEGER,
    close_date     DATE,
    create_date    DATE,
    create_ugyi    INTEGER,
    megjegyzes     VARCHAR2(2000)
);
CREATE TABLE gk_elabe_torzs (
    torzs_id         INTEGER PRIMARY KEY,
    head_id          INTEGER NOT NULL REFERENCES gk_elabe_head (head_id),
    own_order_number VARCHAR2(40),
    new_used_flag    VARCHAR2(4),
    vin_number       VARCHAR2(40),
    amount           NUMBER,
    book_id          INTEGER
);
CREATE INDEX gk_elabe_torzs_head ON gk_elabe_torzs (head_id);
INSERT INTO qiro_sequences (name, value) VALUES ('GK_ELABE_HEAD_SEQ', 100000), ('GK_ELABE_TORZS_SEQ', 100000);

CREATE TABLE gk_elabe_jogcimek_new (
    id                     INTEGER PRIMARY KEY,
    book_id                INTEGER NOT NULL,
    -- "N": a purchase-cost code of new vehicles, "U": of used vehicles.
    gk_jogc_type           VARCHAR2(1),
    -- Used-vehicle links: "N" when the code's items stay out of the margin-scheme purchase price.
    vat_difference         VARCHAR2(1),
    record_create_date     DATE,
    record_create_user     INTEGER,
    record_create_terminal INTEGER,
    record_delete_date     DATE,
    record_delete_user     INTEGER,
    record_delete_terminal INTEGER
);
INSERT INTO gk_elabe_jogcimek_new (id, book_id, gk_jogc_type)
    SELECT row_number() OVER (ORDER BY book_id), book_id, gk_jogc_type FROM gk_elabe_jogcimek;
DROP TABLE gk_elabe_jogcimek;
ALTER TABLE gk_elabe_jogcimek_new RENAME TO gk_elabe_jogcimek;
CREATE INDEX gk_elabe_jogcimek_book ON gk_elabe_jogcimek (book_id);
INSERT INTO qiro_sequences (name, value) VALUES ('GK_ELABE_JOGCIMEK_SEQ', 100000);
