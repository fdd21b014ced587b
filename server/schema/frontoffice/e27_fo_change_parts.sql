-- Exchange parts: the settings (the parts' article group, the return deadlines towards
-- the default and the other suppliers, the booking codes of buying, selling and
-- returning them) and the store of taken-back used parts of each site. The demo has two
-- exchange parts of the wholesaler, bought, sold, taken back and partly returned.
CREATE TABLE changepart_params (
    params_id                      INTEGER PRIMARY KEY CHECK (params_id = 1),
    def_changepart_artgroup        INTEGER,
    changepart_deadline_def_sup    INTEGER,
    changepart_deadline_other_sup  INTEGER,
    book_sell_invoice              INTEGER,
    book_sell_stock                INTEGER,
    book_purchase_invoice          INTEGER,
    book_purchase_stock            INTEGER,
    book_return_invoice            INTEGER,
    book_return_stock              INTEGER
);
CREATE TABLE changepart_stock (
    site_id  INTEGER PRIMARY KEY,
    stock_id INTEGER
);

INSERT INTO artgroup (artgroup_id, code, description, changepart) VALUES (88101, 'CSERE', 'Cseredarabok', 'y');
INSERT INTO stock (stock_id, code, name, site_id, storetype_id) VALUES (88101, 'CSD', 'Használt cseredarabok', 1, 1);
-- The exchange parts come into the main store and go back used into the exchange store:
-- both may keep their group, and they are sold at their list price with the standard VAT rate.
INSERT INTO artgroup_stock (artgroup_id, stock_id) VALUES (88101, 1), (88101, 88101);
INSERT INTO article (art_id, art_number, art_name, artgroup_id, art_unit_id, certified_purchprice, def_supplier,
                     tax_id, list_price)
VALUES (88101, '06H903016L', 'Generátor (csere)', 88101, 1, 68000, 203, 1, 89900),
       (88102, '02M911023', 'Önindító (csere)', 88101, 1, 52000, 203, 1, 69900);

INSERT INTO changepart_params VALUES (1, 88101, 30, 45,
    (SELECT min(book_id) FROM inv_booking_codes WHERE in_out_flag = 2 AND booking_category_id = 1),
    (SELECT min(book_id) FROM inv_booking_codes WHERE in_out_flag = 2 AND booking_category_id = 2),
    (SELECT min(book_id) FROM inv_booking_codes WHERE in_out_flag = 1 AND booking_category_id = 1),
    (SELECT min(book_id) FROM inv_booking_codes WHERE in_out_flag = 1 AND booking_category_id = 2),
    (SELECT min(book_id) FROM inv_booking_codes WHERE in_out_flag = 1 AND booking_category_id = 1),
    (SELECT min(book_id) FROM inv_booking_codes WHERE in_out_flag = 1 AND booking_category_id = 2));
INSERT INTO changepart_stock VALUES (1, 88101);

-- Three generators and two starters received from the wholesaler; two generators sold to
-- a customer, one used generator taken back and returned, one still waiting.
INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, movetype, in_out_flag, voucher_date,
                     record_date, site_id, cus_id, usr_id, certified)
VALUES (88101, 'BE', 2026, 88101, 2, 1, '2026-11-03 00:00:00', '2026-11-03 09:10:00', 1, 203, 1, 'y'),
       (88102, 'SZ', 2026, 88102, 10, 2, '2026-11-20 00:00:00', '2026-11-20 14:25:00', 1, 1, 1, 'y'),
       (88103, 'BE', 2026, 88103, 4, 1, '2026-11-20 00:00:00', '2026-11-20 14:30:00', 1, 1, 1, 'y'),
       (88104, 'BE', 2026, 88104, 4, 1, '2026-12-02 00:00:00', '2026-12-02 10:05:00', 1, 1, 1, 'y'),
       (88105, 'BE', 2026, 88105, 5, 2, '2026-12-10 00:00:00', '2026-12-10 11:40:00', 1, 203, 1, 'y');
INSERT INTO storemove (storemove_id, voucher_id, item_no, art_id, movetype_id, quantity, certified_quantity,
                       move_date, record_create_date, from_site, from_storetype_id, from_id, from_stock_id,
                       from_cus_id, to_site, to_storetype_id, to_id, to_stock_id, to_cus_id)
VALUES (88101, 88101, 1, 88101, 2, 3, 3, '2026-11-03 00:00:00', '2026-11-03 09:10:00', NULL, NULL, 203, NULL, 203,
        1, 1, 1, 1, NULL),
       (88102, 88101, 2, 88102, 2, 2, 2, '2026-11-03 00:00:00', '2026-11-03 09:10:00', NULL, NULL, 203, NULL, 203,
        1, 1, 1, 1, NULL),
       (88103, 88102, 1, 88101, 10, 2, 2, '2026-11-20 00:00:00', '2026-11-20 14:25:00', 1, 1, 1, 1, NULL,
        NULL, NULL, 1, NULL, 1),
       (88104, 88103, 1, 88101, 4, 1, 1, '2026-11-20 00:00:00', '2026-11-20 14:30:00', NULL, NULL, 1, NULL, 1,
        1, 1, 88101, 88101, NULL),
       (88105, 88104, 1, 88101, 4, 1, 1, '2026-12-02 00:00:00', '2026-12-02 10:05:00', NULL, NULL, 1, NULL, 1,
        1, 1, 88101, 88101, NULL),
       (88106, 88105, 1, 88101, 5, 1, 1, '2026-12-10 00:00:00', '2026-12-10 11:40:00', 1, 1, 88101, 88101, NULL,
        NULL, NULL, 203, NULL, 203);
INSERT INTO store (store_id, art_id, storetype_id, stock_id, quantyty, site_id)
VALUES (88101, 88101, 1, 1, 1, 1), (88102, 88102, 1, 1, 2, 1), (88103, 88101, 1, 88101, 1, 1);
