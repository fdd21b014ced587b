-- The invoice file of the dealer-data export: the columns the export reads that the
-- invoicing tables lack, the switches that shape the file, and a workshop invoice with an
-- insurer, so that every section of an invoice file has something in it.

ALTER TABLE invoice ADD COLUMN custype_dealer_flag VARCHAR2(10);
ALTER TABLE invoice ADD COLUMN insurance_ver_id INTEGER;
ALTER TABLE inv_item ADD COLUMN stock_type VARCHAR2(10);
ALTER TABLE inv_item ADD COLUMN reverse_vat VARCHAR2(1);
ALTER TABLE inv_item ADD COLUMN site_id INTEGER;

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (37141, 100, 'send_elabe', 'F', NULL, NULL, NULL, 'Eladott készlet beszerzési értékének küldése'),
    (37142, 100, 'inv_deposit_storno', 'F', NULL, NULL, NULL, 'Előleg összege a számlafejben');

-- The insurer who pays the repair (its first version comes with the server's start).
INSERT INTO customer (cus_id, cus_name, cus_cessnum, cus_postcode, cus_city, cus_address, ksh_ico, bank_accountno,
                      cus_tel, cus_guid, cus_firm_flg)
VALUES (37141, 'Alföldi Biztosító Zrt.', '10920044-2-44', '1134', 'Budapest', 'Váci út 37.', '6512',
        '10300002-10371418', '+36 1 555 3714', '6F1F0C2A371410000000000000037141', 'Y');

INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('SERVICE_TYPE', 1, 'S001002004', 'Biztosítói javítás, karosszéria'),
    ('SERVICE_TYPE', 1, 'S002002004', 'Biztosítói javítás, fényezés');

-- A quick body repair invoiced to the fleet partner, paid by the insurer (the first
-- invoice of its prefix, so that it bounds no other invoice's dates): a part, a labour
-- line, a text line and a line of no value (the last two are not sent).
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, inv_year,
                     inv_serial, site_id, cus_version_id, vat_date, deadline_date, record_create_date, currency_id,
                     rate, paytype_id, export_type, memo1, memo2, usr_id, car_id, insurance_id, insurance_ver_id,
                     custype_dealer_flag, variable_symbol, deposit_value, to_pay, proforma, inv_guid)
SELECT 37141, 2, 'GYJ', 2, 'GYJ-2026/000001', '2026-12-03 00:00:00', '2026-12-02 00:00:00', 2026, 1, 1,
       NULL, '2026-12-02 00:00:00',
       '2026-12-11 00:00:00', '2026-12-03 09:41:00', 1, 1, 2, 0, 'Törésjavítás kárszám 2026/4471',
       'Önrész: 50 000 Ft', 1, NULL, 37141, NULL, 'A', '37141', 0, 381000, NULL, 'q2inv-37141';
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_number, art_name, book_id, quantity, netto,
                      tax_value, curr_netto, curr_vat, tax_id, ksh_id, costcover_id, order_no, vin_number, brand_id,
                      arv_id, projectguid, wjobtype, labour_category_id, stock_type, reverse_vat, site_id)
VALUES
    (37141, 37141, 1, 1, '1K8853651B', 'Hűtőrács első, krómozott díszléccel, fényezett kivitelben, komplett', 1, 1,
     -1234.5, -333.32, -1234.5, -333.32, 1, 11, 2, 'WO-37141', 'WVWZZZ1KZ9W371410', 1, 1, '{PRJ-FLOTTA-2024}', 1, 2,
     'U', NULL, 1),
    (37142, 37141, 2, 2, NULL, 'Karosszéria javítás', 3, 4, 300000, 81000, 300000, 81000, 1, 13, 2, 'WO-37141',
     'WVWZZZ1KZ9W371410', 1, NULL, NULL, 2, 2, NULL, NULL, 1),
    (37143, 37141, 8, 3, NULL, 'A javítás a biztosító szakértőjének jóváhagyásával készült', NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1),
    (37144, 37141, 1, 4, 'N0000001', 'Apró anyag', 1, 1, 0, 0, 0, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, 1);

-- The opening balances of the year: a customer's and a supplier's opening invoice.
UPDATE organization SET need_nyinvoice = 'y' WHERE org_id = 37001;
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, inv_year,
                     inv_serial, site_id, inv_value, tax_value, currency_id, rate, usr_id, inv_guid)
VALUES (37145, 21, 'NYV', 2, 'NYV-2026/000001', '2026-01-02 00:00:00', '2025-12-15 00:00:00', 2026, 1, 1,
        250000, 67500, 1, 1, 1, 'q2inv-37145'),
       (37146, 22, 'NYS', 3, 'NYS-2026/000001', '2026-01-02 00:00:00', '2025-12-20 00:00:00', 2026, 1, 1,
        120000.5, 0, 1, 1, 1, 'q2inv-37146');
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, book_id, quantity, netto, tax_value,
                      tax_id, site_id)
VALUES (37145, 37145, 3, 1, 'Nyitó követelés', 1, 1, 250000, 67500, 1, 1),
       (37146, 37146, 3, 1, 'Nyitó tartozás', 4, 1, 120000.5, 0, 4, 1);

-- The invoices keep the partners' and the insurer's versions of their day: the first
-- ones, which the server makes at its start for partners that have none yet.
CREATE TRIGGER q2_demo_invoice_versions AFTER INSERT ON cus_history
WHEN NEW.cus_id IN (2, 3, 37141) AND NEW.valid_to IS NULL
BEGIN
    UPDATE invoice SET cus_version_id = NEW.cus_version_id WHERE inv_id IN (37141, 37145, 37146)
       AND cus_id = NEW.cus_id AND cus_version_id IS NULL;
    UPDATE invoice SET insurance_ver_id = NEW.cus_version_id WHERE inv_id = 37141 AND NEW.cus_id = 37141
       AND insurance_ver_id IS NULL;
END;

-- Lines without a stock type of their own take the invoice's.
INSERT INTO invoice_comments (id, inv_id, type, value) VALUES (37141, 37141, 20, 'S');
