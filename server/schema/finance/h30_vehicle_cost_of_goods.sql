-- The vehicles' cost of goods: one purchase-cost item per cost of a vehicle order, tied to
-- the supplier-invoice item that carries it and, once the vehicle is sold, to its final
-- invoice; a closing takes the items waiting for it. A revoked item names its reversing
-- item (storno_id), the reversing item the one it reverses (original_id).

CREATE TABLE vhc_purchase_items (
    id                       INTEGER PRIMARY KEY,
    own_order_number         VARCHAR2(30),
    vin_number               VARCHAR2(40),
    purchase_invitem_id      INTEGER,
    purchase_invoice_number  VARCHAR2(40),
    purchase_amount          NUMBER(16,2),
    end_invoice_id           INTEGER,
    end_invoice_number       VARCHAR2(40),
    end_invoice_create_date  DATE,
    booking_date             DATE,
    vhc_purchase_head_id     INTEGER REFERENCES gk_elabe_head (head_id),
    memo                     VARCHAR2(200),
    storno_id                INTEGER,
    original_id              INTEGER,
    not_need_send_to_booking VARCHAR2(1),
    record_create_date       DATE,
    record_create_user       INTEGER,
    record_create_terminal   INTEGER
);
CREATE INDEX vhc_purchase_items_order ON vhc_purchase_items (own_order_number);
CREATE INDEX vhc_purchase_items_head ON vhc_purchase_items (vhc_purchase_head_id);
INSERT INTO qiro_sequences (name, value) VALUES ('VHC_PURCHASE_ITEMS_SEQ', 100000);

-- The closing's right: the accounting's vehicle clerk closes and hands over.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('vhc_func_elabe_closing', 'Jármű ELÁBÉ zárás, feladás könyvelésre');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'vhc_func_elabe_closing');

-- The booking codes of a vehicle's purchase cost.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description) VALUES
    (30001, 1, 'GKBESZ', '511', 1, 'Új gépkocsi beszerzési ára'),
    (30002, 1, 'GKSZALL', '512', 1, 'Gépkocsi szállítási költség'),
    (30003, 1, 'HGKBESZ', '513', 1, 'Használt gépkocsi beszerzési ára'),
    (30004, 1, 'HGKJAV', '514', 1, 'Használt gépkocsi felkészítés');
INSERT INTO gk_elabe_jogcimek (id, book_id, gk_jogc_type, vat_difference, record_create_date, record_create_user) VALUES
    (30001, 30001, 'N', NULL, '2026-01-05 09:00:00', 1),
    (30002, 30002, 'N', NULL, '2026-01-05 09:01:00', 1),
    (30003, 30003, 'U', 'Y', '2026-01-05 09:02:00', 1),
    (30004, 30004, 'U', 'N', '2026-01-05 09:03:00', 1);

-- Three vehicles of the demo: two new ones (one sold and posted, one sold and waiting) and
-- a used one sold under the margin scheme.
INSERT INTO car (car_id, lic_plate_num, vin_number, cartype_desc, motor_serial, brand_id, car_guid, modell,
                 felszereltseg, kivitel, motor_type, deleted) VALUES
    (30101, 'SVB-301', 'WF0XXXGCDXRA30101', 'FORD Focus Titanium', 'M1DA30101', 1,
     'C30101-0000-4000-8000-000000030101', 'Focus', 'Titanium', 'Ferdehátú', '1.0 EcoBoost', NULL),
    (30102, 'SVB-302', 'U5YH5811AR30102', 'KIA Ceed Gold', 'G4FG30102', 2,
     'C30102-0000-4000-8000-000000030102', 'Ceed', 'Gold', 'Kombi', '1.5 T-GDI', NULL),
    (30103, 'MKR-303', 'WF0AXXWPMAK30103', 'FORD Kuga Trend', 'M9MA30103', 1,
     'C30103-0000-4000-8000-000000030103', 'Kuga', 'Trend', 'SUV', '2.0 TDCi', NULL);
INSERT INTO vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, new_used_flag, brand_id,
                           model_id, site_id, customer_id, customer_status, car_id, vat_type, purchase_date,
                           model_year) VALUES
    (30101, 'C30101-0000-4000-8000-000000030101', 30101, 'GK-2026/000301', 'new', 1, 1, 1, 1, 4, 30101, NULL, NULL,
     '2026'),
    (30102, 'C30102-0000-4000-8000-000000030102', 30102, 'GK-2026/000302', 'new', 2, 3, 1, 2, 4, 30102, NULL, NULL,
     '2026'),
    (30103, 'C30103-0000-4000-8000-000000030103', NULL, 'HG-2026/000303', 'used', 1, 2, 1, 1, 4, 30103, 1,
     '2026-02-10 00:00:00', '2022');

-- The supplier invoices that carry the costs, and the final invoices of the sales.
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, proforma,
                     export_type, record_create_date, site_id) VALUES
    (30101, 3, 'BE', 3, 'BE-2026/030101', '2026-01-20 10:00:00', '2026-01-20 00:00:00', NULL, 1,
     '2026-01-20 10:00:00', 1),
    (30102, 3, 'BE', 3, 'BE-2026/030102', '2026-02-02 10:00:00', '2026-02-02 00:00:00', NULL, 1,
     '2026-02-02 10:00:00', 1),
    (30103, 15, 'VJ', 1, 'VJ-2026/030103', '2026-02-10 10:00:00', '2026-02-10 00:00:00', NULL, 1,
     '2026-02-10 10:00:00', 1),
    (30111, 7, 'GKSZ', 1, 'GKSZ-2026/030111', '2026-03-02 11:00:00', '2026-03-02 00:00:00', NULL, 1,
     '2026-03-02 11:00:00', 1),
    (30112, 7, 'GKSZ', 2, 'GKSZ-2026/030112', '2026-03-16 11:00:00', '2026-03-16 00:00:00', NULL, 2,
     '2026-03-16 11:00:00', 1),
    (30113, 9, 'HG', 2, 'HG-2026/030113', '2026-03-20 11:00:00', '2026-03-20 00:00:00', NULL, 1,
     '2026-03-20 11:00:00', 1);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, book_id, quantity, netto, order_no) VALUES
    (30101, 30101, 1, 1, 'FORD Focus Titanium beszerzés', 30001, 1, 6200000, 'GK-2026/000301'),
    (30102, 30101, 1, 2, 'Szállítási díj', 30002, 1, 85000, 'GK-2026/000301'),
    (30103, 30102, 1, 1, 'KIA Ceed Gold beszerzés', 30001, 1, 7150000, 'GK-2026/000302'),
    (30104, 30103, 10, 1, 'FORD Kuga Trend felvásárlás', 30003, 1, 5400000, 'HG-2026/000303'),
    (30111, 30111, 9, 1, 'FORD Focus Titanium', NULL, 1, 7390000, 'GK-2026/000301'),
    (30112, 30112, 9, 1, 'KIA Ceed Gold', NULL, 1, 8490000, 'GK-2026/000302'),
    (30113, 30113, 10, 1, 'FORD Kuga Trend', NULL, 1, 6350000, 'HG-2026/000303');

-- The March closing took the Focus's costs; the Ceed's cost waits for the next one.
INSERT INTO gk_elabe_head (head_id, booking_prefix, booking_year, booking_serial, close_date, create_date,
                           create_ugyi, megjegyzes) VALUES
    (30001, 'GKE', 2026, 1, '2026-03-31 00:00:00', '2026-04-01 08:30:00', 1, 'Márciusi ELÁBÉ zárás');
INSERT INTO vhc_purchase_items (id, own_order_number, vin_number, purchase_invitem_id, purchase_invoice_number,
                                purchase_amount, end_invoice_id, end_invoice_number, end_invoice_create_date,
                                booking_date, vhc_purchase_head_id, memo, record_create_date, record_create_user,
                                record_create_terminal) VALUES
    (30001, 'GK-2026/000301', 'WF0XXXGCDXRA30101', 30101, 'BE-2026/030101', 6200000, 30111, 'GKSZ-2026/030111',
     '2026-03-02 11:00:00', '2026-03-02 00:00:00', 30001, NULL, '2026-01-20 10:05:00', 1, 7),
    (30002, 'GK-2026/000301', 'WF0XXXGCDXRA30101', 30102, 'BE-2026/030101', 85000, 30111, 'GKSZ-2026/030111',
     '2026-03-02 11:00:00', '2026-03-02 00:00:00', 30001, 'Szállítás', '2026-01-20 10:05:00', 1, 7),
    (30003, 'GK-2026/000302', 'U5YH5811AR30102', 30103, 'BE-2026/030102', 7150000, 30112, 'GKSZ-2026/030112',
     '2026-03-16 11:00:00', '2026-03-16 00:00:00', NULL, NULL, '2026-02-02 10:05:00', 1, 7);
