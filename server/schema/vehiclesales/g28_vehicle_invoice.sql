-- The vehicle invoice: official charges by deal kind, the rounding kind of a temporary
-- invoice, the prefixes and booking codes of the invoice kinds and a contracted deal
-- ready for its deposit and final invoice.
CREATE TABLE gk_hatosagi_dijak (
    book_id  INTEGER PRIMARY KEY,
    ugk_flag VARCHAR2(1),
    hgk_flag VARCHAR2(1)
);
ALTER TABLE move_temp_head ADD COLUMN gk_round_type INTEGER;
-- The deal accessory an accessory line invoices.
ALTER TABLE move_temp_item ADD COLUMN ncar_tartozek INTEGER;

INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, default_paytype_id, def_bank_id, autoprint)
VALUES (16030, 'GKSZ', 1, 2, 8, 'Új gépkocsi számla', NULL, 1, NULL),
       (16031, 'HGSZ', 1, 2, 9, 'Használt gépkocsi számla', NULL, 1, NULL),
       (16032, 'GKE', 1, 2, 5, 'Gépkocsi előlegszámla', NULL, 1, NULL),
       (16033, 'GKT', 1, 2, 7, 'Tartozék számla', NULL, 1, NULL);

INSERT INTO system_params (code, params_type, str_value, description)
SELECT v.code, 'S', v.val, v.descr FROM (
    SELECT 'ugk_pref' code, 'GKSZ' val, 'Új gépkocsi végszámla prefix' descr UNION ALL
    SELECT 'hgk_pref', 'HGSZ', 'Használt gépkocsi végszámla prefix' UNION ALL
    SELECT 'ncar_final_invoice_prefix_asset', 'GKSZ', 'Készletről eladott új gépkocsi végszámla prefix' UNION ALL
    SELECT 'demo_prefix', 'GKSZ', 'Bemutató gépkocsi végszámla prefix' UNION ALL
    SELECT 'deposit_prefix', 'GKE', 'Gépkocsi előlegszámla prefix' UNION ALL
    SELECT 'dep_pref', 'GKE', 'Gépkocsi ÁFÁ-s előlegszámla prefix' UNION ALL
    SELECT 'dep_pref_usedcar', 'GKE', 'Használt gépkocsi ÁFÁ-s előlegszámla prefix' UNION ALL
    SELECT 'dep_pref_vat', 'P01', 'Előlegszámla pénztár' UNION ALL
    SELECT 'dep_pref_vat_usedcar', 'P01', 'Használt gépkocsi előlegszámla pénztár' UNION ALL
    SELECT 'tart_pref', 'GKT', 'Tartozék számla prefix') v
WHERE NOT EXISTS (SELECT 1 FROM system_params s WHERE s.code = v.code);

INSERT INTO system_params (code, params_type, num_value, description)
SELECT v.code, 'N', v.val, v.descr FROM (
    SELECT 'inv_booking_code_UGK' code, 16030 val, 'Új gépkocsi értékesítés jogcíme' descr UNION ALL
    SELECT 'inv_booking_code_HGK', 16031, 'Használt gépkocsi értékesítés jogcíme' UNION ALL
    SELECT 'ncar_final_invoice_book_id_asset', 16030, 'Készletről eladott új gépkocsi jogcíme' UNION ALL
    SELECT 'demo_book', 16030, 'Bemutató gépkocsi jogcíme' UNION ALL
    SELECT 'inv_booking_code_ELO', 5, 'Gépkocsi előleg jogcíme' UNION ALL
    SELECT 'inv_booking_code_ELO_AFA_1', 5, 'ÁFÁ-s előlegszámla jogcíme' UNION ALL
    SELECT 'inv_booking_code_TART', 16032, 'Tartozék értékesítés jogcíme' UNION ALL
    SELECT 'inv_booking_code_regado_out', 9106, 'Regisztrációs adó jogcíme') v
WHERE NOT EXISTS (SELECT 1 FROM system_params s WHERE s.code = v.code);

INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, description)
SELECT v.id, (SELECT min(booking_category_id) FROM booking_category), v.code, 2, v.descr FROM (
    SELECT 16030 id, 'UGK' code, 'Új gépkocsi értékesítés' descr UNION ALL
    SELECT 16031, 'HGK', 'Használt gépkocsi értékesítés' UNION ALL
    SELECT 16032, 'TART', 'Tartozék értékesítés') v;

-- A contracted new vehicle of Kovács János: 12 700 000 Ft gross less a dealer discount of
-- 254 000 Ft, 27 % VAT, a floor mat set on the vehicle line and a tow bar on its own line.
INSERT INTO car (car_id, car_guid, lic_plate_num, vin_number, brand_id, modell, felszereltseg, kivitel, motor_type, motor_serial)
VALUES (16030, 'C16030-0000-4000-8000-000000016030', 'AAKK-160', 'WVWZZZ3CZRE160300', 1, 'Passat Variant', 'Elegance',
        'kombi', '2.0 TDI', 'DTUA160300');
INSERT INTO vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, new_used_flag, brand_id, site_id,
    customer_id, customer_status, contract_number, sell_currency_id, list_price_full_ne, list_price_full_br,
    discount_price_dealer_ne, discount_price_dealer_br, sell_tax_id, export_type)
VALUES (16030, 'C16030-0000-4000-8000-000000016030', 16030, 'UJ-2025-0230', 'new', 1, 1, 1, 3, 'SZ2025/30', 1,
        10000000, 12700000, 200000, 254000, 1, 1);
INSERT INTO ncar_tartozek (tartozek_id, fcj_id, basic_data_id, fcj_name, chk_szamlara, sell_price_ne, sell_price_br, sell_tax_id)
VALUES (16030, NULL, 16030, 'Gumiszőnyeg garnitúra', '1', 40000, 50800, 1),
       (16031, NULL, 16030, 'Vonóhorog', '2', 200000, 254000, 1);
