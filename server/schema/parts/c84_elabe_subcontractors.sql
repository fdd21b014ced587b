-- The subcontractor side of the posted stock-change bookings: a booking item may stand
-- for a subcontractor's certified work (a division of a repair order's work item billed
-- on a sales invoice or an internal voucher, paid on a supplier invoice); the names of
-- the customer dealer types and the service types the posted lines carry; a demo
-- booking line of subcontractor work beside the stock line of the demo booking.
ALTER TABLE booking_items ADD COLUMN ext_div_id INTEGER;
CREATE INDEX booking_items_ext_div ON booking_items (ext_div_id);

INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('CUSTOMER_DEALERTYPE', 1, 1, 'Márkakereskedő'),
    ('CUSTOMER_DEALERTYPE', 1, 2, 'Független szerviz'),
    ('CUSTOMER_DEALERTYPE', 1, 3, 'Közvetlen vevő'),
    ('SERVICE_TYPE', 1, 1, 'Fizetős javítás'),
    ('SERVICE_TYPE', 1, 2, 'Garanciális javítás'),
    ('SERVICE_TYPE', 1, 3, 'Belső munka');

-- Dunántúli Autójavító Kft. aligned the wheels for a repair order billed on an internal
-- voucher; the work came on its supplier invoice.
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, sup_inv_number, create_date, perform_date)
    VALUES (8401, 3, 'ASB', 8301, 'ASB-2026/008401', 'DAJ-2026-0412', '2026-11-20 00:00:00', '2026-11-20 00:00:00');
INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, voucher_date)
    VALUES (8401, 'BBZ', 2026, 8401, '2026-11-24 00:00:00');
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, description, quantity, value)
    VALUES (8401, 8401, 1, 'Futómű beállítás (alvállalkozó)', 1, 12500);
INSERT INTO external_divide (ext_div_id, alv_cus, invoice_number, inv_id, value, certified, witem_id, invitem_id,
                             intvitem_id)
    VALUES (8402, 8301, 'DAJ-2026-0412', 8401, 12500, 'y', 0, NULL, 8401);
INSERT INTO booking_items (booking_item_id, booking_id, storemove_id, item_no, item_no_1, value, ext_div_id)
    VALUES (8402, 29001, NULL, 90, 90, 12500, 8402);
INSERT INTO booking_sent (booking_sent_id, booking_id, item_no, def_in_out, value, ej, movetype, witype_id, site_id,
                          customer_dealertype, servicetype, brand_id)
    VALUES (8401, 29001, 90, 2, 12500, -1, NULL, 2, 1, 2, 1,
            (SELECT min(brand_id) FROM ncar_brand));
UPDATE booking_sent SET customer_dealertype = 1, servicetype = 3 WHERE booking_sent_id = 29001;
