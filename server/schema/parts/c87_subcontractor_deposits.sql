-- Supplier invoices settle subcontracted repair work and deduct earlier deposit
-- invoices. The incoming deposit invoice types; a subcontractor who did body work on a
-- repair order (one item certified with his invoice number, one still waiting); a parts
-- supplier who billed a deposit that no invoice has deducted yet.
INSERT INTO inv_type (inv_type_id, in_out, description, sale_area)
SELECT v.id, 1, v.name, 'O' FROM (
    SELECT 12 id, 'Bejövő előleg számla' name UNION ALL
    SELECT 14, 'Bejövő előleg számla ÁFA-val') v
 WHERE NOT EXISTS (SELECT 1 FROM inv_type t WHERE t.inv_type_id = v.id);

INSERT INTO customer (cus_id, cus_name, cus_firm_flg, cus_postcode, cus_city, cus_address, cus_cessnum) VALUES
    (12801, 'Dunakanyar Karosszéria Kft.', 'Y', '2600', 'Vác', 'Deákvári fasor 21.', '24681357-2-13'),
    (12802, 'Alföldi Autóalkatrész Kft.', 'Y', '6720', 'Szeged', 'Kossuth Lajos sugárút 55.', '13572468-2-06'),
    (12803, 'Szabó Gergely', 'M', '2600', 'Vác', 'Széchenyi utca 8.', NULL);

INSERT INTO car (car_id, car_guid, lic_plate_num, vin_number, owner, payer) VALUES
    (12801, '7E1C0A52-0000-4000-8000-000000012801', 'MKR-128', 'WVWZZZ1KZCW128001', 12803, 12803);

INSERT INTO workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, km_no,
                      cus_memo, worktype_id, wptype_id, payer, owner, advisor, site_id, brand_id)
VALUES (12801, 12801, '2026-12-01 08:00:00', 'MUN', 2026, 12801, '2026-12-01 08:10:00', 4, 81200,
        'Jobb első sárvédő horpadt, fényezés.', 1, 1, 12803, 12803, 2, 1, 1);
INSERT INTO job (job_id, wkf_id, job_name, job_status, description, wptype_id, worktype_id, cre_date) VALUES
    (12801, 12801, 'Karosszéria javítás', 4, 'Sárvédő javítás és fényezés', 1, 1, '2026-12-01 08:20:00');
INSERT INTO work_item (witem_id, job_id, witype_id, description, quantity, price, discount, tax_rate, tax_id, item_no)
VALUES (12801, 12801, 4, 'Sárvédő egyengetés (alvállalkozó)', 1, 48000, 0, 27, 1, 1),
       (12802, 12801, 4, 'Sárvédő fényezés (alvállalkozó)', 1, 36000, 0, 27, 1, 2);
INSERT INTO external_divide (ext_div_id, alv_cus, invoice_number, inv_id, value, certified, witem_id)
VALUES (12801, 12801, 'DK-2026-118', NULL, 48000, 'y', 12801);

-- Dated last year, so this year's BSZ numbering is the supplier invoices' own.
INSERT INTO invoice (inv_id, inv_type_id, in_out, prefix, inv_year, inv_serial, cus_id, filing_prefix, sup_inv_number,
                     create_date, perform_date, vat_date, currency_id, rate, gross_value, inv_value, tax_value,
                     curr_netto, curr_vat, to_pay, paid_value, site_id)
VALUES (12801, 12, 1, 'BSZ', 2025, 12801, 12802, 'AA-ELO-2025-07', 'AA-ELO-2025-07', '2025-11-05 00:00:00',
        '2025-11-05 00:00:00', '2025-11-05 00:00:00', 1, 1, 127000, 100000, 27000, 100000, 27000, 127000, 127000, 1);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, price, curr_price, netto,
                      tax_value, curr_netto, curr_vat, tax_id, tax_rate)
VALUES (12801, 12801, 7, 1, 'Előleg a téli gumiabroncs rendelésre', 1, 100000, 100000, 100000, 27000, 100000,
        27000, 1, 27);

-- Subcontracted work billed on a supplier invoice is booked under its own title, which
-- the invoice's subcontractor amount is summed by.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, description, def_tax_id, witype_id, kind, in_out)
VALUES (12801, 1, 'ALVALL', 1, 'Alvállalkozói munka', 1, 4, 1, 1);
INSERT INTO system_params (param_id, ref_id, code, params_type, num_value, description)
SELECT 12801, 100, 'def_alv_jogcim', 'N', 12801, 'Alvállalkozói munka könyvelési jogcíme'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE lower(code) = 'def_alv_jogcim');

-- Subcontractor items are for those who may see them: the administrator.
INSERT INTO zsm_function (function_code, description)
SELECT 'workform_alvallalkozok', 'Munkalapok alvállalkozói tételei'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'workform_alvallalkozok');
INSERT INTO zsm_user_right (user_id, function_code)
SELECT 1, 'workform_alvallalkozok'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_user_right WHERE user_id = 1 AND function_code = 'workform_alvallalkozok');
