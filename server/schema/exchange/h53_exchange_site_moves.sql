-- The items of the moves between sites as the move list reads them: what the sending site
-- issued, what was reversed and what the receiving site took in. The demo: a note from
-- Budapest to Győr taken in whole, one taken in short, and one still on the road.
CREATE TABLE site_move_item (
    item_id         INTEGER PRIMARY KEY,
    voucher_id      INTEGER NOT NULL,
    out_date        DATE NOT NULL,
    v_number_out    VARCHAR2(30) NOT NULL,
    from_site_id    INTEGER NOT NULL,
    to_site_id      INTEGER NOT NULL,
    to_worker_id    INTEGER,
    to_placename    VARCHAR2(40),
    art_number      VARCHAR2(40) NOT NULL,
    out_quantity    NUMBER(14,3) NOT NULL,
    storno_quantity NUMBER(14,3),
    v_number_st     VARCHAR2(30),
    v_number_std    VARCHAR2(30),
    in_date         DATE,
    v_number_in     VARCHAR2(30),
    in_quantity     NUMBER(14,3)
);
INSERT INTO site_move_item (item_id, voucher_id, out_date, v_number_out, from_site_id, to_site_id, to_worker_id,
    to_placename, art_number, out_quantity, storno_quantity, v_number_st, v_number_std, in_date, v_number_in,
    in_quantity) VALUES
    (37901, 37901, datetime('now', 'start of day', '-6 days'), 'TKB-000101', 1, 2, 3, 'Győr főraktár', '1K0615301AA',
     2, NULL, NULL, NULL, datetime('now', 'start of day', '-5 days'), 'TBV-000201', 2),
    (37902, 37901, datetime('now', 'start of day', '-6 days'), 'TKB-000101', 1, 2, 3, 'Győr főraktár', '03L115562',
     10, NULL, NULL, NULL, datetime('now', 'start of day', '-5 days'), 'TBV-000201', 8),
    (37903, 37902, datetime('now', 'start of day', '-2 days'), 'TKB-000107', 1, 2, 3, 'Győr főraktár', 'G052195M2',
     4, 1, 'TKB-000108', 'TKB-000107', NULL, NULL, NULL);

CREATE TABLE split_deposit_run (
    run_id   INTEGER PRIMARY KEY,
    user_id  INTEGER NOT NULL,
    run_date DATE NOT NULL,
    year     INTEGER NOT NULL
);

-- Splitting the offset deposits is a year-change function of the accounts staff.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_evvaltas', 'Évváltás funkciói');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_evvaltas');
