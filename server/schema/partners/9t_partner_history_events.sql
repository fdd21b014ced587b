-- The documents the partner history lists beside invoices, cash, repair orders, filings
-- and tasks: parts quotations, vehicle bids, bank items, internal vouchers, customer
-- parts orders, stock vouchers, delivery notes, repair orders taken over from the
-- previous system and payment reminders. Each holds what the history shows of it: its
-- number, date, amounts, the worker who made it and the partner.

-- Parts quotations and their lines (net price after the line's discount, VAT rate).
CREATE TABLE tender_head (
    ten_id     INTEGER PRIMARY KEY,
    ten_prefix VARCHAR2(10) NOT NULL,
    ten_year   INTEGER NOT NULL,
    ten_serial INTEGER NOT NULL,
    cus_id     INTEGER,
    site_id    INTEGER,
    cre_date   DATE,
    usr        INTEGER
);
CREATE TABLE tender_item (
    tenitem_id INTEGER PRIMARY KEY,
    ten_id     INTEGER NOT NULL,
    art_id     INTEGER,
    quantity   NUMBER(14,4),
    price      NUMBER(16,4),
    discount   NUMBER(8,4),
    tax_rate   NUMBER(8,4)
);

-- A vehicle bid's net list price and the salesman who made it.
ALTER TABLE ncar_bid ADD COLUMN list_price_full_ne NUMBER(16,2);
ALTER TABLE ncar_bid ADD COLUMN bid_usr INTEGER;

-- Bank statement items booked to a partner: in_out 1 money received, 2 paid out.
CREATE TABLE bank_document_item (
    id                      INTEGER PRIMARY KEY,
    guid                    VARCHAR2(40),
    customer_id             INTEGER,
    document_number         VARCHAR2(30),
    document_date           DATE,
    item_amount             NUMBER(16,2),
    in_out                  INTEGER,
    record_create_user_id   INTEGER,
    record_create_site_code VARCHAR2(10)
);

-- The partner an internal voucher was made for (parts or repair-order vouchers).
ALTER TABLE internal_voucher_head ADD COLUMN cus_id INTEGER;

-- A customer parts order's number, date, site and the worker who took it; its lines'
-- VAT rate.
ALTER TABLE buyer_order_head ADD COLUMN order_prefix VARCHAR2(10);
ALTER TABLE buyer_order_head ADD COLUMN order_year INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN order_serial INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN order_cre_date DATE;
ALTER TABLE buyer_order_head ADD COLUMN cre_usr INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN site_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN tax_rate NUMBER(8,4);
-- The keys under the names the windows read them by.
ALTER TABLE buyer_order_head ADD COLUMN buyer_order_head_id INTEGER GENERATED ALWAYS AS (bhead_id) VIRTUAL;
ALTER TABLE buyer_order ADD COLUMN buyer_order_id INTEGER GENERATED ALWAYS AS (bord_id) VIRTUAL;
ALTER TABLE buyer_order ADD COLUMN buyer_order_head_id INTEGER GENERATED ALWAYS AS (bhead_id) VIRTUAL;

-- Stock vouchers: date, site and worker; a stock move's VAT rate and the move it
-- reverses (a reversal is not counted).
ALTER TABLE voucher ADD COLUMN voucher_date DATE;
ALTER TABLE voucher ADD COLUMN site_id INTEGER;
ALTER TABLE voucher ADD COLUMN usr_id INTEGER;
ALTER TABLE storemove ADD COLUMN tax_rate NUMBER(8,4);
ALTER TABLE storemove ADD COLUMN ref_id INTEGER;

-- A delivery note's values, site and worker.
ALTER TABLE shipment_head ADD COLUMN net_value NUMBER(16,2);
ALTER TABLE shipment_head ADD COLUMN tax_value NUMBER(16,2);
ALTER TABLE shipment_head ADD COLUMN site_id INTEGER;
ALTER TABLE shipment_head ADD COLUMN usr_id INTEGER;

-- Repair orders taken over from the previous system: the vehicle's owner and payer then.
ALTER TABLE old_workform ADD COLUMN owner INTEGER;
ALTER TABLE old_workform ADD COLUMN payer INTEGER;
INSERT OR IGNORE INTO code_list VALUES ('work_status', 12, 'ATV', 'Régi rendszerből átvett', NULL);

-- Payment reminders sent to partners (ert_fej) and the overdue items they name (ert_tet).
CREATE TABLE ert_fej (
    id             INTEGER PRIMARY KEY,
    cus_id         INTEGER,
    bizszam        VARCHAR2(30),
    print          DATE,
    ugyint_id      INTEGER,
    felsz_tipus_id INTEGER,
    site_id        INTEGER
);
CREATE TABLE ert_tet (
    id           INTEGER PRIMARY KEY,
    ert_fej_id   INTEGER NOT NULL,
    inv_id       INTEGER,
    kintlevoseg  NUMBER(16,2)
);

-- Kovács Péter's bids, net of the 27 % VAT, made by Kiss Anna.
UPDATE ncar_bid SET list_price_full_ne = round(list_price_full_br / 1.27, 0), bid_usr = 2
 WHERE bid_id IN (1, 2, 3);

-- What the demo dealership did with Dunakanyar Flotta Kft. (partner 2) beyond its
-- invoices: a parts quotation and the order that followed it, the parts issued on a
-- stock voucher and delivered on a note, an internal parts voucher and a repair-order
-- voucher, a bank transfer in and a refund out, an old repair order of its former
-- van, and a payment reminder of an overdue invoice.
INSERT INTO tender_head (ten_id, ten_prefix, ten_year, ten_serial, cus_id, site_id, cre_date, usr)
VALUES (9301, 'AA', 2026, 41, 2, 1, '2026-09-14 10:15:00', 2);
INSERT INTO tender_item (tenitem_id, ten_id, art_id, quantity, price, discount, tax_rate) VALUES
    (9301, 9301, 1, 4, 21000, 10, 27),
    (9302, 9301, 3, 8, 2100.4, 0, 27);

INSERT INTO buyer_order_head (bhead_id, cus_id, order_deposit_sum, order_prefix, order_year, order_serial,
                              order_cre_date, cre_usr, site_id)
VALUES (9301, 2, 0, 'VR', 2026, 31, '2026-09-21 08:40:00', 2, 1);
INSERT INTO buyer_order (bord_id, art_id, quantity, reserved_q, cus_id, site_id, order_state_id, bhead_id,
                         order_price, discount, tax_rate)
VALUES (9301, 1, 4, 0, 2, 1, 10, 9301, 21000, 10, 27),
       (9302, 3, 8, 0, 2, 1, 10, 9301, 2100.4, 0, 27);

INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, movetype, voucher_date,
                     site_id, usr_id)
VALUES (9301, 'KB', 2026, 118, 2, 2, '2026-10-02 13:05:00', 1, 8);
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, tax_rate, ref_id) VALUES
    (9301, 9301, 1, 4, 15800, 27, NULL),
    (9302, 9301, 3, 8, 1250, 27, NULL),
    -- a line booked by mistake and reversed on the same voucher
    (9303, 9301, 3, 1, 1250, 27, 9302);

INSERT INTO shipment_head (shipment_id, shipment_prefix, shipment_year, shipment_serial, cus_id, shipment_date,
                           net_value, tax_value, site_id, usr_id)
VALUES (9301, 'SZL', 2026, 77, 2, '2026-10-03 09:30:00', 92403, 24949, 1, 2);

INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, voucher_date,
                                   internal_voucher_type_id, in_out_flag, site_id, memo, user_id, record_date, cus_id)
VALUES (9301, 'BA', 2026, 12, '2026-10-20 00:00:00', 1, 2, 1, 'Flotta gumiabroncs tárolás', 2,
        '2026-10-20 11:00:00', 2),
       (9302, 'BM', 2026, 9, '2026-11-05 00:00:00', 2, 2, 1, 'Garanciális javítás saját költségen', 3,
        '2026-11-05 15:20:00', 2);
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, description, quantity, q_multiplayer, price, value)
VALUES (9301, 9301, 1, 'Téli gumiabroncs tárolás', 4, 1, 3500, 14000),
       (9302, 9301, 2, 'Kerékcsere munkadíj', 1, 1, 8000, 8000),
       (9303, 9302, 1, 'Kuplungszerkezet', 1, 1, 61500, 61500);

INSERT INTO bank_document_item (id, guid, customer_id, document_number, document_date, item_amount, in_out,
                                record_create_user_id, record_create_site_code)
VALUES (9301, '4F1C2B7A9D0E4C55A1B2C3D4E5F60301', 2, 'BK-2026/000214', '2026-10-15 00:00:00', 117352, 1, 5, '001'),
       (9302, '4F1C2B7A9D0E4C55A1B2C3D4E5F60302', 2, 'BK-2026/000239', '2026-11-02 00:00:00', 12700, 2, 5, '001');

INSERT INTO old_workform (old_wkf_id, vin, lic_plate_num, wkf_date, wkf_number, voucher_number, voucher_value, jobs,
                          car_memo, wkf_type, km_no, owner, payer)
VALUES (9301, 'VF1FL000X54123456', 'JKL-812', '2015-04-22 00:00:00', 'R-15/0288', 'SZ-15/00702', 38900,
        'Kuplung csere', 'Régi rendszerből átvéve', 'Javítás', 182000, 2, 2);

INSERT INTO ert_fej (id, cus_id, bizszam, print, ugyint_id, felsz_tipus_id, site_id)
VALUES (9301, 2, 'FF-2026/000017', '2026-11-20 09:00:00', 5, 1, 1);
INSERT INTO ert_tet (id, ert_fej_id, inv_id, kintlevoseg) VALUES
    (9301, 9301, NULL, 45720),
    (9302, 9301, NULL, 8890);
