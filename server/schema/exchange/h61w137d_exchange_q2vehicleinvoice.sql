-- The vehicle sales of the dealer-data export's invoice file: a used Ceed sold under the
-- margin scheme with its check-up, described by the invoice's comments, and a new Kuga
-- sold from the demonstration stock, described by its line.

INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description) VALUES
    (37261, 'HGE', 1, 2, 'Használt gépjármű eladás'),
    (37262, 'UGE', 1, 2, 'Új gépjármű eladás');
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, inv_year,
                     inv_serial, site_id, vat_date, deadline_date, record_create_date, currency_id, rate, paytype_id,
                     usr_id, car_id, to_pay, inv_guid)
VALUES (37261, 9, 'HGE', 3, 'HGE-2026/000001', '2026-12-12 00:00:00', '2026-12-12 00:00:00', 2026, 1, 1,
        '2026-12-12 00:00:00', '2026-12-20 00:00:00', '2026-12-12 11:00:00', 1, 1, 2, 1, 23, 2831750, 'q2inv-37261'),
       (37262, 3, 'UGE', 2, 'UGE-2026/000001', '2026-12-14 00:00:00', '2026-12-14 00:00:00', 2026, 1, 1,
        '2026-12-14 00:00:00', '2026-12-22 00:00:00', '2026-12-14 09:30:00', 1, 1, 2, 1, 24, 12065000, 'q2inv-37262');
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, book_id, quantity, netto, tax_value,
                      curr_netto, curr_vat, tax_id, order_no, vin_number, car_id, brand_id, stock_type, site_id)
VALUES (37261, 37261, 10, 1, 'Használt KIA Ceed', 30003, 1, 2800000, 0, 2800000, 0, 4, 'HV-2023-0042',
        'U5YHN516AHL012345', 23, 2, NULL, 1),
       (37262, 37261, 2, 2, 'Eladás előtti átvizsgálás', 1, 1, 25000, 6750, 25000, 6750, 1, NULL, NULL, NULL, NULL,
        NULL, 1),
       (37263, 37262, 9, 1, 'Új FORD Kuga ST-Line', 1, 1, 9500000, 2565000, 9500000, 2565000, 1, 'UJ-2024-0117',
        'WF0AXXWPMARB54321', 24, 1, '7', 1);
-- The used vehicle's identification, make, model, equipment, VAT type (margin) and stock type.
INSERT INTO invoice_comments (id, inv_id, type, value) VALUES
    (37261, 37261, 2, 'U5YHN516AHL012345'),
    (37262, 37261, 8, 'KIA'),
    (37263, 37261, 9, 'Ceed'),
    (37264, 37261, 10, 'Ceed 1.6 CRDi Gold'),
    (37265, 37261, 19, '1'),
    (37266, 37261, 20, '0');
