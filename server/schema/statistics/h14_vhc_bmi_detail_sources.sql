-- The vehicle statistics details read the deals, invoices, internal vouchers, store moves
-- and bank items themselves; the interim table of prepared rows goes. An internal voucher
-- item carries the profit share its parts margin is split by and the receiving department.
-- The demo: December 2026 sales, costs, stock and shared margin of the Győr showroom.

DROP TABLE IF EXISTS vhc_bmi_detail_row;

ALTER TABLE internal_voucher_item ADD COLUMN margin_1 NUMBER;
ALTER TABLE internal_voucher_item ADD COLUMN agazat_2 INTEGER;

INSERT INTO customer (cus_id, cus_name, cus_city, cus_address, cus_postcode) VALUES
    (38601, 'Horváth Gábor', 'Győr', 'Baross Gábor út 12.', '9021'),
    (38602, 'Tóth Anna', 'Győr', 'Szent István út 40.', '9022'),
    (38603, 'Rába Logisztika Kft.', 'Győr', 'Ipari park, Kandó Kálmán u. 3.', '9027'),
    (38604, 'Kiss Ferenc', 'Mosonmagyaróvár', 'Fő utca 8.', '9200'),
    (38605, 'Kisalföld Média Kft.', 'Győr', 'Újlak utca 4.', '9021'),
    (38606, 'Győri Lízing Zrt.', 'Győr', 'Árpád út 51.', '9022'),
    (38607, 'Autóimport Magyarország Kft.', 'Budapest', 'Váci út 141.', '1138');

-- The dealer's employees buying at staff terms.
INSERT INTO custype (custype_id, code, description, custype_code) VALUES (38611, 'ALK', 'Márka alkalmazott', 90);
INSERT INTO custype_link (custype_link_id, cus_id, custype_id) VALUES (38621, 38602, 38611);

INSERT INTO costcover (costcover_id, costcover_code, name, agazat_id, zentho_code) VALUES
    (38631, 'UGKSZ', 'Új gépkocsi értékesítés', 4, 'UGKSZ'),
    (38632, 'HGK', 'Használt gépkocsi értékesítés', 5, 'HGK');

INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, description) VALUES
    (38641, 1, 'UGKEGAR', 2, 'Extra garancia értékesítés'),
    (38642, 1, 'UGKREKL', 1, 'Reklám költség'),
    (38643, 1, 'HGKGAR', 2, 'Garanciális jóváírás'),
    (38644, 1, 'UGKTAM', 2, 'Gyártói értékesítési támogatás');
INSERT INTO car_bmi_book_category (bmi_car_category, typ, code, in_out, description) VALUES
    (38645, 'N', 'Extra garancia ki', 2, 'Extra garancia kimenő'),
    (38646, 'N', 'Reklam be', 1, 'Reklám bejövő'),
    (38647, 'U', 'Garancia ki', 2, 'Garancia kimenő'),
    (38648, 'N', 'Gyartoi tamogatas', 2, 'Gyártói támogatás');
INSERT INTO bmi_book_category_link (book_id, bmi_category) VALUES (38641, 38645), (38642, 38646), (38643, 38647),
    (38644, 38648);

INSERT INTO car (car_id, car_guid, vin_number, lic_plate_num, brand_id, payer, fajta, stock_type) VALUES
    (38661, 'C38661', 'WF0NXXGCHNKA38661', 'RKT-112', 1, 38601, '0', 0),
    (38662, 'C38662', 'WF0DXXGAKDKA38662', NULL, 1, NULL, '0', 0),
    (38663, 'C38663', 'WF0FXXWPCFKA38663', 'NPR-441', 1, 38604, '0', 0),
    (38664, 'C38664', 'WF0FXXWPCFKA38664', 'MHK-208', 1, NULL, '0', 0);

INSERT INTO vehicle_order (vehicle_order_id, own_order_number, new_used_flag, brand_id, customer_id, model_id,
    bmi_model_category, fajta, fleet, car_id, car_guid, customer_status, purchase_type, purchase_date) VALUES
    (38651, 'UGK-2026/0112', 'new', 1, 38601, 1, 4, 0, NULL, 38661, 'C38661', 3, NULL, '2026-11-10'),
    (38652, 'UGK-2026/0115', 'new', 1, 38602, 7, 2, 0, NULL, NULL, NULL, 3, NULL, '2026-11-14'),
    (38653, 'UGK-2026/0118', 'new', 1, 38603, 5, 18, 1, 'Rába flotta', NULL, NULL, 3, NULL, '2026-11-18'),
    (38654, 'UGK-2026/0121', 'new', 1, NULL, 1, 4, 0, NULL, 38662, 'C38662', 1, NULL, '2026-11-20'),
    (38655, 'HGK-2026/0041', 'used', 1, 38604, 1, NULL, 0, NULL, 38663, 'C38663', 3, 2, '2026-10-02'),
    (38656, 'HGK-2026/0044', 'used', 1, NULL, 1, NULL, 0, NULL, 38664, 'C38664', 1, 2, '2026-12-08');

INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, perform_date, order_no, inv_value) VALUES
    (38671, 8, 'VSZ', 38601, 'GVSZ-2026/000081', '2026-12-03', 'UGK-2026/0112', 5350000),
    (38672, 8, 'VSZ', 38602, 'GVSZ-2026/000084', '2026-12-10', 'UGK-2026/0115', 4180000),
    (38673, 8, 'VSZ', 38603, 'GVSZ-2026/000090', '2026-12-14', 'UGK-2026/0118', 9950000),
    (38674, 9, 'VSZ', 38604, 'HSZ-2026/000041', '2026-12-07', 'HGK-2026/0041', 3250000),
    (38675, 5, 'KBE', 38607, 'BSZ-2026/000391', '2026-11-10', NULL, 4700000),
    (38676, 5, 'KBE', 38607, 'BSZ-2026/000395', '2026-11-14', NULL, 3800000),
    (38677, 5, 'KBE', 38607, 'BSZ-2026/000398', '2026-11-18', NULL, 9100000),
    (38678, 5, 'KBE', 38607, 'BSZ-2026/000402', '2026-11-20', NULL, 5600000),
    (38679, 5, 'KBE', 38604, 'HBSZ-2026/000041', '2026-10-02', NULL, 2900000),
    (38680, 5, 'KBE', 38604, 'HBSZ-2026/000044', '2026-12-08', NULL, 2400000),
    (38681, 1, 'KSZ', 38601, 'KSZ-2026/000312', '2026-12-05', NULL, 180000),
    (38682, 5, 'KBE', 38605, 'SZB-2026/000071', '2026-12-09', NULL, 150000),
    (38683, 1, 'KSZ', 38603, 'KSZ-2026/000335', '2026-12-20', NULL, 370000);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, order_no, book_id, netto, costcover_id, art_name) VALUES
    (38691, 38671, 9, 'UGK-2026/0112', NULL, 5200000, 38631, 'Focus 1.0 EcoBoost Titanium'),
    (38692, 38671, 1, 'UGK-2026/0112', NULL, 150000, 38631, 'Téli kerékszett'),
    (38693, 38672, 9, 'UGK-2026/0115', NULL, 4100000, 38631, 'Fiesta 1.1 Trend'),
    (38694, 38672, 1, 'UGK-2026/0115', NULL, 80000, 38631, 'Szőnyegkészlet'),
    (38695, 38673, 10, 'UGK-2026/0118', NULL, 9800000, 38631, 'Transit 2.0 TDCi L3H2'),
    (38696, 38673, 1, 'UGK-2026/0118', NULL, 150000, 38631, 'Raktérburkolat'),
    (38697, 38674, 9, 'HGK-2026/0041', NULL, 3250000, 38632, 'Focus 1.6 Trend (2019)'),
    (38698, 38675, 1, 'UGK-2026/0112', 30001, 4700000, 38631, 'Gépkocsi beszerzés'),
    (38699, 38676, 1, 'UGK-2026/0115', 30001, 3800000, 38631, 'Gépkocsi beszerzés'),
    (38700, 38677, 1, 'UGK-2026/0118', 30001, 9100000, 38631, 'Gépkocsi beszerzés'),
    (38701, 38678, 1, 'UGK-2026/0121', 30001, 5600000, 38631, 'Gépkocsi beszerzés'),
    (38702, 38679, 1, 'HGK-2026/0041', 30003, 2900000, 38632, 'Használt gépkocsi beszámítás'),
    (38703, 38680, 1, 'HGK-2026/0044', 30003, 2400000, 38632, 'Használt gépkocsi beszámítás'),
    (38704, 38681, 1, NULL, 38641, 180000, 38631, 'Extra garancia 2 év'),
    (38705, 38682, 1, NULL, 38642, 150000, 38631, 'Decemberi újsághirdetés'),
    (38706, 38683, 1, 'UGK-2026/0112', 38644, 120000, 38631, 'Értékesítési támogatás Focus'),
    (38707, 38683, 1, 'UGK-2026/0118', 38644, 250000, 38631, 'Flotta támogatás Transit');

INSERT INTO bank_document_item (id, guid, customer_id, document_number, document_date, item_amount, in_out,
    item_no, jogc_id, costcover_id, memo) VALUES
    (38711, 'B38711', 38606, 'BNK-2026/0190', '2026-12-12', 42000, 2, 1, 38643, 38632, 'Garanciális jóváírás');

-- A service voucher of the new-vehicle department whose parts margin is shared with parts.
INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, voucher_date,
    internal_voucher_type_id, in_out_flag, car_id, own_costcover_id) VALUES
    (38721, 'BEL', 2026, 55, '2026-12-04', 2, 2, 38661, 38631);
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, art_id, description, quantity, value, inv_netto,
    margin_1, agazat_2) VALUES
    (38722, 38721, 1, 1, 'Átadás előtti felkészítés anyagai', 1, 20000, 80000, 40, 1);
