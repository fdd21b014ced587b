-- The demo partners Kovács János (P00001) and Dunakanyar Flotta Kft. (P00002) were seeded
-- on ids 1 and 2, which are the dealership's own records: the partner register, the
-- choosers and the merges keep those two out, so the partners could be met on their
-- documents but never found. They move to 10001 and 10002 with every row that names them
-- as a partner. Ids 1 and 2 stay the own firm's: 1 holds its workers and users (the
-- "dolg_cus" of the start-up data), 2 the workers of its stores.
--
-- This file loads after every other seed file, so that it finds every row written for
-- the two partners.

UPDATE customer SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
-- Before the own records are written, which gives them history rows of their own.
UPDATE customer_history SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);

INSERT INTO customer (cus_id, cus_name, cus_cessnum, cus_eu_cessnum, country_code_id, cus_postcode, cus_city,
                      cus_address, cus_tel, main_email, cus_firm_flg, ksh_ico)
VALUES (1, 'Demo Autóház Kft.', '12345678-2-41', 'HU12345678', 1, '1111', 'Budapest', 'Fő utca 1.',
        '+36 1 555 0100', 'info@demo.example', 'T', '01-09-123456'),
       (2, 'Demo Autóház Kft.', '12345678-2-41', 'HU12345678', 1, '1111', 'Budapest', 'Fő utca 1.',
        '+36 1 555 0100', 'info@demo.example', 'T', '01-09-123456');

-- The partner's own rows: history, versions, phones, e-mails, kinds, privacy data.
UPDATE cus_history SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE cus_phone SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE cus_email SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE custype_link SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE customer_gdpr_data SET partner_id = partner_id + 10000 WHERE partner_id IN (1, 2);
UPDATE customer_print_hist SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE cus_osszevez SET uj_cus_id = uj_cus_id + 10000 WHERE uj_cus_id IN (1, 2);
UPDATE cus_article SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE lease_plan_customer SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE lga_status SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
-- A data controller other than the own firm is a partner.
UPDATE data_controller SET data_controller_id = data_controller_id + 10000
 WHERE data_controller_id IN (1, 2) AND self_flag IS NULL;

-- Vehicles, repair orders, bookings and test drives.
UPDATE car SET owner = owner + 10000 WHERE owner IN (1, 2);
UPDATE car SET payer = payer + 10000 WHERE payer IN (1, 2);
UPDATE car SET contact_cus_id = contact_cus_id + 10000 WHERE contact_cus_id IN (1, 2);
UPDATE workform SET payer = payer + 10000 WHERE payer IN (1, 2);
UPDATE workform SET owner = owner + 10000 WHERE owner IN (1, 2);
UPDATE old_workform SET payer = payer + 10000 WHERE payer IN (1, 2);
UPDATE old_workform SET owner = owner + 10000 WHERE owner IN (1, 2);
UPDATE advanced_booking SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE vhc_test_drive SET test_driver_id = test_driver_id + 10000 WHERE test_driver_id IN (1, 2);
UPDATE fa_contract SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE fa_lend SET driver_id = driver_id + 10000 WHERE driver_id IN (1, 2);
UPDATE gk_elabe_torzs SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);

-- Vehicle deals, negotiations, reservations and their interfaces.
UPDATE vehicle_order SET customer_id = customer_id + 10000 WHERE customer_id IN (1, 2);
UPDATE vehicle_order SET financier_id = financier_id + 10000 WHERE financier_id IN (1, 2);
UPDATE vhc_negotiation SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE vhc_negotiation_hist SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE vhc_neg_financing SET fin_customer_id = fin_customer_id + 10000 WHERE fin_customer_id IN (1, 2);
UPDATE vhc_neg_financing_hist SET fin_customer_id = fin_customer_id + 10000 WHERE fin_customer_id IN (1, 2);
UPDATE vhc_discount_variable_margin SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE ncar_reserving SET reserving_customer = reserving_customer + 10000 WHERE reserving_customer IN (1, 2);
UPDATE ford_esbol_contract SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE yrc_sf_record SET sfe_cus_id = sfe_cus_id + 10000 WHERE sfe_cus_id IN (1, 2);
UPDATE uct_head SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE uct_item SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);

-- Parts: stock held for the partner, orders, vouchers, discounts, tenders, shipments.
UPDATE store SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE storemove SET from_cus_id = from_cus_id + 10000 WHERE from_cus_id IN (1, 2);
UPDATE storemove SET to_cus_id = to_cus_id + 10000 WHERE to_cus_id IN (1, 2);
UPDATE buyer_order SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE buyer_order_head SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE move_temp_head SET customer = customer + 10000 WHERE customer IN (1, 2);
UPDATE voucher SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE old_voucher SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE discount SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE tender_head SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE shipment_head SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE ecat_shoppinglist_head SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE internal_voucher_head SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);

-- Invoices, cash, accounts, reminders and the books.
UPDATE invoice SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE invoice SET insurance_id = insurance_id + 10000 WHERE insurance_id IN (1, 2);
UPDATE invoice_received SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE nav_online_invoice_queue SET customer_id = customer_id + 10000 WHERE customer_id IN (1, 2);
UPDATE ceip_export_queue SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE cash_document SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE cash_doc_cache SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE cash_doc_cache_item SET customer_id = customer_id + 10000 WHERE customer_id IN (1, 2);
UPDATE coupon SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE misc_document SET customer_id = customer_id + 10000 WHERE customer_id IN (1, 2);
UPDATE customer_account SET customer_id = customer_id + 10000 WHERE customer_id IN (1, 2);
UPDATE kompenzal SET customer_id = customer_id + 10000 WHERE customer_id IN (1, 2);
UPDATE comp_letter SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE comp_letter_item SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE comp_letter_head SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE comp_letter_head SET cus_id_sup = cus_id_sup + 10000 WHERE cus_id_sup IN (1, 2);
UPDATE bank_document_item SET customer_id = customer_id + 10000 WHERE customer_id IN (1, 2);
UPDATE riasztasok SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE ert_fej SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE docketing SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);
UPDATE fkv_forgalom SET cus_id = cus_id + 10000 WHERE cus_id IN (1, 2);

-- Tasks and messages.
UPDATE task SET link_customer = link_customer + 10000 WHERE link_customer IN (1, 2);
UPDATE task_file SET link_customer = link_customer + 10000 WHERE link_customer IN (1, 2);
UPDATE ziz SET recipient_id = recipient_id + 10000 WHERE recipient_id IN (1, 2);

-- The versions the server makes at its start for partners that have none yet: the Q2
-- demo invoices of the fleet partner keep its first one.
CREATE TRIGGER q2_demo_fleet_invoice_versions AFTER INSERT ON cus_history
WHEN NEW.cus_id = 10002 AND NEW.valid_to IS NULL
BEGIN
    UPDATE invoice SET cus_version_id = NEW.cus_version_id
     WHERE inv_id IN (37141, 37145) AND cus_id = NEW.cus_id AND cus_version_id IS NULL;
END;
