-- The vehicle stock reports read the vehicles' own stock vouchers: the internal vouchers
-- of types 6 and 7 that take a vehicle into stock (in_out_flag 1, at its value) or out of
-- it (2), each under the vehicle's order number, as write_vehicle_inout_voucher writes
-- them. Reversed vouchers and their reversals count for nothing. A voucher's value is
-- what its items carry; an issue carries none, so it leaves at what the vehicle's
-- receipts up to its day took in. The invoice is the voucher's reference, else the last
-- invoice of the order in the voucher's direction; the memo is the order's invoicing memo.

-- The month-close report is computed from the stock moves in the same way, so its table
-- of figures goes.
DROP TABLE store_close_month_group;
DROP TABLE vhc_stock_report_voucher;
CREATE VIEW vhc_stock_report_voucher AS
SELECT h.voucher_id vou_id,
       CASE h.in_out_flag WHEN 1 THEN 'I' ELSE 'O' END direction,
       h.voucher_date vou_date,
       prefix_str(h.voucher_prefix, h.voucher_year, h.voucher_serial) vou_number,
       h.order_no own_order_number,
       (SELECT c.vin_number FROM car c WHERE c.car_guid = o.car_guid ORDER BY c.car_id LIMIT 1) vin_number,
       (SELECT c.lic_plate_num FROM car c WHERE c.car_guid = o.car_guid ORDER BY c.car_id LIMIT 1) lic_plate_num,
       coalesce(h.supply_voucher_number,
                (SELECT i.filing_prefix FROM invoice i JOIN inv_type t ON t.inv_type_id = i.inv_type_id
                 WHERE i.order_no = h.order_no AND t.in_out = h.in_out_flag ORDER BY i.inv_id DESC LIMIT 1)) invoice,
       (SELECT c.cartype_desc FROM car c WHERE c.car_guid = o.car_guid ORDER BY c.car_id LIMIT 1) cartype_desc,
       CASE WHEN h.in_out_flag = 1
            THEN (SELECT coalesce(sum(i.value), 0) FROM internal_voucher_item i WHERE i.voucher_id = h.voucher_id)
            ELSE coalesce((SELECT sum(i.value) FROM internal_voucher_item i WHERE i.voucher_id = h.voucher_id),
                          (SELECT coalesce(sum(i.value), 0) FROM internal_voucher_head r
                           JOIN internal_voucher_item i ON i.voucher_id = r.voucher_id
                           WHERE r.order_no = h.order_no AND r.in_out_flag = 1
                             AND r.internal_voucher_type_id IN (6, 7) AND r.vou_st_id IS NULL
                             AND r.vou_std_id IS NULL AND r.proforma IS NULL
                             AND r.voucher_date <= h.voucher_date))
       END netto,
       o.invoicing_memo invoicing_memo,
       o.brand_id brand_id
FROM internal_voucher_head h
JOIN vehicle_order o ON o.own_order_number = h.order_no
WHERE h.internal_voucher_type_id IN (6, 7) AND h.in_out_flag IN (1, 2) AND h.vou_st_id IS NULL
  AND h.vou_std_id IS NULL AND h.proforma IS NULL;

-- The demo's stock vehicles of the autumn of 2026: three new vehicles of the make FORD
-- (make 1) taken in, each with its model, model year, colour, engine number and a VIN of
-- its maker, one of them given a towbar on a second receipt, and the first one handed over.
INSERT INTO car (car_id, car_guid, vin_number, lic_plate_num, cartype_desc, brand_id, modell, colour, product_date,
                 motor_serial) VALUES
    (19521, 'C19521-0000-4000-8000-000000019521', 'WF0NXXGCHNRA00311', 'AEX-311', 'FORD Focus Titanium 1.0 EcoBoost',
     1, 'Focus', 'Fagyfehér', '2026', 'M1DA000311'),
    (19522, 'C19522-0000-4000-8000-000000019522', 'WF0AXXWPMARA00312', NULL, 'FORD Kuga ST-Line 2.5 PHEV', 1, 'Kuga',
     'Magnetit szürke', '2026', 'HFDA000312'),
    (19523, 'C19523-0000-4000-8000-000000019523', 'WF0NXXGCHNRA00313', NULL, 'FORD Focus Active 1.0 EcoBoost', 1,
     'Focus', 'Kék', '2026', 'M1DA000313');
INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, car_guid, own_order_number, new_used_flag, brand_id,
                           site_id, customer_status, invoicing_memo, model_id, model_year_id, model_year) VALUES
    (19521, 19521, 'C19521-0000-4000-8000-000000019521', 'GK-2026/000311', 'new', 1, 1, 0,
     'Átadva Kovács Péter részére', 1, 4, '2026'),
    (19522, 19522, 'C19522-0000-4000-8000-000000019522', 'GK-2026/000312', 'new', 1, 1, 0, 'Bemutató autó, fél évig',
     2, 4, '2026'),
    (19523, 19523, 'C19523-0000-4000-8000-000000019523', 'GK-2026/000313', 'new', 1, 1, 0, NULL, 1, 4, '2026');
INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, voucher_date,
                                   internal_voucher_type_id, in_out_flag, site_id, user_id, order_no,
                                   supply_voucher_number) VALUES
    (19521, 'JBJ', 2026, 311, '2026-10-05 00:00:00', 7, 1, 1, 1, 'GK-2026/000311', 'SZSZ-2026/4411'),
    (19522, 'JBJ', 2026, 312, '2026-10-19 00:00:00', 7, 1, 1, 1, 'GK-2026/000312', 'SZSZ-2026/4468'),
    (19523, 'JBJ', 2026, 313, '2026-11-03 00:00:00', 7, 1, 1, 1, 'GK-2026/000313', 'SZSZ-2026/4502'),
    (19524, 'JBJ', 2026, 314, '2026-11-10 00:00:00', 7, 1, 1, 1, 'GK-2026/000312', 'SZSZ-2026/4533'),
    (19525, 'JKJ', 2026, 201, '2026-11-24 00:00:00', 7, 2, 1, 1, 'GK-2026/000311', 'GKSZ-2026/000201');
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, arv_id, quantity, value, order_no) VALUES
    (19521, 19521, 1, NULL, 1, 7450000, 'GK-2026/000311'),
    (19522, 19522, 1, NULL, 1, 12900000, 'GK-2026/000312'),
    (19523, 19523, 1, NULL, 1, 8150000, 'GK-2026/000313'),
    (19524, 19524, 1, NULL, 1, 285000, 'GK-2026/000312'),
    (19525, 19525, 1, 5, 1, NULL, 'GK-2026/000311');
