-- The invoice of BRL-201's weekend lend (SZ-2026/035862, Kovácsné Szabó Éva) was linked to
-- the lend of Kovács Péter's booking BSZ-2026/0035, a lend still to come, so the booking
-- listed another customer's invoice as its own. The invoice bills her own lend of the car,
-- the weekend before it was made out, on a contract of hers that its billing closed.
INSERT INTO fa_contract (contract_id, contract_number, cus_id, borrow_type_id, contract_state_id, bid_date,
                         contract_date, contract_usr, site_id, export_type, memo)
VALUES (35102, 'BSZ-2026/0030', 102, 35101, 4, '2026-11-25 10:00:00', '2026-11-27 08:45:00', 1, 1, 1,
        'Hétvégi bérlés, kiszámlázva');
INSERT INTO fa_lend (lend_id, contract_id, lend_number, fa_asset_id, lend_state_id, asset_group_id,
                     real_asset_group_id, price_list_id, price_value_id, price_unit_id, start_date, end_date,
                     expected_date, out_date, in_date, contract_days, price, free_km, up_km_price, penale,
                     counted_price, counted_price_vat, contract_price, contract_price_vat, disc_price,
                     disc_price_vat, discount, tax_id, tax_rate, currency_id, export_type, out_site, in_site,
                     out_usr_id, in_usr_id, driver_id)
VALUES (35102, 35102, 'BSZ-2026/0030/1', 35101, 9, 35101, 35101, 35101, 35101, 1, '2026-11-27 09:00:00',
        '2026-11-29 18:00:00', '2026-11-29 18:00:00', '2026-11-27 09:05:00', '2026-11-29 17:40:00', 3, 12000, 200,
        60, 3000, 36000, 9720, 36000, 9720, 36000, 9720, 0, 1, 27, 1, 1, 1, 1, 1, 1, 102);
UPDATE fa_lend_inv SET lend_id = 35102 WHERE lend_id = 35101 AND inv_item_id = 35863;
