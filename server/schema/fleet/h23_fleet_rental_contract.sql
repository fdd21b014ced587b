-- Rental contracts: the signing serial counted per prefix and year, and the setting that
-- lets a signed contract take further lends.
CREATE TABLE fa_contract_numbering (
    prefix      VARCHAR2(20) NOT NULL,
    year        INTEGER NOT NULL,
    last_serial INTEGER NOT NULL,
    PRIMARY KEY (prefix, year)
);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (35501, 100, 'rentcar_always_enable_new_lend', 'F', NULL, NULL, NULL,
     'Aláírt szerződésre is vehető fel új kölcsönzés');
-- A received invoice or internal voucher billed to a lend is linked by its guid.
ALTER TABLE invoice_received ADD COLUMN inv_guid VARCHAR2(40);
ALTER TABLE internal_voucher_received ADD COLUMN voucher_guid VARCHAR2(40);

-- A closed contract of Szabó Kft. with its billed lend and the invoice that billed it, so
-- that the contract window's invoices page shows a document.
INSERT INTO fa_contract (contract_id, contract_number, cus_id, borrow_type_id, contract_state_id, bid_date,
                         contract_date, contract_serial, contract_usr, site_id, export_type, memo)
VALUES (35501, 'BSZ-2026/0021', 102, 35101, 4, '2026-11-02 10:00:00', '2026-11-03 09:00:00', 1, 1, 1, 1,
        'Kéthetes bérlés, kiszámlázva');
INSERT INTO fa_contract_numbering (prefix, year, last_serial) VALUES ('RENTSZER', 2026, 1);
INSERT INTO fa_lend (lend_id, contract_id, lend_number, fa_asset_id, lend_state_id, asset_group_id,
                     real_asset_group_id, price_list_id, price_value_id, price_unit_id, start_date, end_date,
                     expected_date, out_date, in_date, contract_days, price, counted_price, counted_price_vat,
                     contract_price, contract_price_vat, disc_price, disc_price_vat, discount, tax_id, tax_rate,
                     currency_id, export_type, km_out, km_in, out_site, in_site, out_usr_id, in_usr_id)
VALUES (35501, 35501, 'BSZ-2026/0021/1', 35102, 9, 35102, 35102, 35101, 35104, 1, '2026-11-04 08:00:00',
        '2026-11-17 17:00:00', '2026-11-17 17:00:00', '2026-11-04 08:10:00', '2026-11-17 16:40:00', 14, 16000,
        224000, 60480, 224000, 60480, 224000, 60480, 0, 1, 27, 1, 1, 41200, 42950, 1, 1, 1, 1);
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, vat_date,
                     deadline_date, in_out, currency_id, inv_value, tax_value, curr_netto, curr_vat, gross_value,
                     to_pay, paytype_id, site_id, rate, inv_guid)
VALUES (35991, 10, 'SZ', 102, 'SZ-2026/035501', '2026-11-18 00:00:00', '2026-11-17 00:00:00',
        '2026-11-17 00:00:00', '2026-11-26 00:00:00', '2', 1, 224000, 60480, 224000, 60480, 284480, 284480, 2, 1, 1,
        '7E1C0A52-0000-4000-8000-000000035501');
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, price, curr_price, netto,
                      tax_value, curr_netto, curr_vat, tax_id, tax_rate, book_id)
VALUES (35991, 35991, 7, 1, 'Bérleti díj: Ford Kuga ST-Line BRL-202, 14 nap', 14, 16000, 16000, 224000, 60480,
        224000, 60480, 1, 27, 9803);
INSERT INTO fa_lend_inv (lend_id, inv_item_id, item_no) VALUES (35501, 35991, 1);
