-- An open quotation of the demo with its prices: base list and purchase prices, a dealer
-- discount, two extras and a colour, accessories, the registration tax, a credit of a
-- leasing company and the customer's account, so the quotation window shows its whole
-- price chain. The quotation is of a partner of its own.
INSERT INTO customer (cus_id, cus_name, cus_city, cus_address) VALUES (6501, 'Kertész Ábel', 'Pécs', 'Rákóczi út 21.');
INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, model_id, car_type_id, design_id,
                           site_id, bid, customer_status, customer_id, sell_tax_id, sell_currency_id, purc_currency_id,
                           reg_vat_currency_id, list_price_base_ne, list_price_base_br, list_price_full_ne,
                           list_price_full_br, purchase_price_base_ne, purchase_price_base_br, reg_vat_price_ne,
                           reg_vat_price_br, discount_percentage_dealer, discount_price_dealer_ne,
                           discount_price_dealer_br, acc_price_full_ne, acc_price_full_br, sales_type, financier_id,
                           fin_credit_amount, fin_self_source_percent, fin_self_source_amount, fin_duration,
                           ins_tpi_amount_per_year, ins_tpi_amount_initial, cus_ac_official_dues_amount)
VALUES (6501, '6501', 'new', 1, 1, 1, 1, 1, 1, 0, 6501, 1, 1, 1, 1, 7480315, 9500000, 7874016, 10000000, 7000000,
        8890000, 180000, 180000, 3, 236220, 300000, 40000, 50800, 1, 2, 6000000, 40, 3930800, 48, 96000, 24000,
        45000);
INSERT INTO ncar_options_price (options_price_id, basic_data_id, options_type, options_name, options_code,
                                sell_price_ne, sell_price_br, purc_price_ne, purc_price_br)
VALUES (6501, 6501, 'E', 'Panorámatető', 'PT1', 314961, 400000, 220000, 279400),
       (6502, 6501, 'E', 'Vonóhorog', 'VH2', 78740, 100000, 55000, 69850),
       (6503, 6501, 'C', 'Metálfény ezüst', 'C11', 0, 0, 0, 0),
       (6504, 6501, 'S', 'Első légzsákok', 'S01', 0, 0, 0, 0);
INSERT INTO ncar_bid (bid_id, bid_number, cus_id, bid_status, ncar_basic_datas_id, bid_expiry, create_date,
                      model_id, car_type_id, design_id, list_price_full_br)
VALUES (6501, 'AJ-2026-0065', 6501, 1, 6501, datetime('now', 'start of year', '+2 year'), datetime('now', '-3 day'),
        1, 1, 1, 10000000);
