-- The documents a repair order is closed with, as the DCAA figures and their lists sum
-- them: the kind of a line (1 article, 2 labour) on invoices (booked), delivery notes
-- (workitem_type) and internal vouchers (witemtype); a delivery note's repair order,
-- car and day, and its lines' articles, amounts and stock moves (its site, and an
-- internal voucher line's net amount, are kept by other areas' files).
ALTER TABLE inv_item ADD COLUMN booked INTEGER;
ALTER TABLE shipment_head ADD COLUMN wkf_id INTEGER;
ALTER TABLE shipment_head ADD COLUMN car_id INTEGER;
ALTER TABLE shipment_head ADD COLUMN create_date DATE;
ALTER TABLE shipment_item ADD COLUMN workitem_type INTEGER;
ALTER TABLE shipment_item ADD COLUMN netto NUMBER(16,4);
ALTER TABLE shipment_item ADD COLUMN q_multiplayer NUMBER(14,4) DEFAULT 1;
ALTER TABLE shipment_item ADD COLUMN list_price NUMBER(16,4);
ALTER TABLE shipment_item ADD COLUMN storemove_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN witemtype INTEGER;
CREATE INDEX shipment_head_wkf ON shipment_head (wkf_id);
CREATE INDEX internal_voucher_head_wkf ON internal_voucher_head (wkf_id);

-- The demo's December: the suspension repair of MUN-2026/014001 invoiced with its hour
-- and a half of labour, its brake pads issued on a delivery note.
INSERT INTO invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, cus_id, filing_prefix, create_date,
                     perform_date, site_id, car_id, wkf_id)
VALUES (14091, 2, 'MSZ', 2026, 14091, 201, 'MSZ-2026/014091', '2026-12-04 15:00:00', '2026-12-04 00:00:00', 1,
        14001, 14001);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, booked, memo, quantity, q_multiplayer, price, netto,
                      tax_rate)
VALUES (1409101, 14091, 1, 1, 2, 'Futómű javítás', 1.5, 1, 18000, 27000, 27);
INSERT INTO shipment_head (shipment_id, shipment_prefix, shipment_year, shipment_serial, cus_id, shipment_date,
                           create_date, site_id, car_id, wkf_id)
VALUES (14091, 'SZL', 2026, 14091, 201, '2026-12-03 00:00:00', '2026-12-03 11:00:00', 1, 14001, 14001);
INSERT INTO shipment_item (sh_item_id, shipment_id, art_number, quantity, workitem_type, art_id, q_multiplayer,
                           list_price, netto)
VALUES (1409101, 14091, '1K0698151A', 1, 1, 101, 1, 18900, 17010);
