-- Two vehicle invoices of the manufacturer as the EDIFACT import stores them: an invoice of
-- the demo's stock Focus with its option lines, a transport charge and a remark, and the
-- credit note that corrects its price (a code the import knows, with no lines of its own).
INSERT INTO vehicle_billing (vehicle_billing_id, invoicedate, invoicenumber, invoicetype, original_invoice_date,
                             original_invoice_number, dealerordernumber, invoiceddealerforddealercode, currency, rate,
                             vehicletypedescription, vehicleinvoicequantity, vehiclegatereleasedate,
                             vehicleidentificationnum, totalinvoiceamountinclvat, vatrate, totalvatamountperrate) VALUES
    (20071, '2025-10-08 00:00:00', 'FV2510-0417', '380', NULL, NULL, 'A2501', 'HU10001', 'EUR', 395.12,
     'FOCUS TITANIUM 5 AJTOS 1.0 ECOBOOST 125LE', 1, '2025-10-06 00:00:00', 'WF0XXXGCDX5R25001', 24765.4, 27,
     5265.4),
    (20072, '2025-11-14 00:00:00', 'FJ2511-0032', '381', '2025-10-08 00:00:00', 'FV2510-0417', 'A2501', 'HU10001',
     'EUR', 392.87, 'FOCUS TITANIUM ARKORREKCIO', 1, NULL, 'WF0XXXGCDX5R25001', -635, 27, -135);
INSERT INTO vehicle_billing_inv_line (vehicle_billing_inv_line_id, invoicedate, invoicenumber, positionnumber, linetype,
                                      optioncode, description, lineamount, currency, rate) VALUES
    (20071, '2025-10-08 00:00:00', 'FV2510-0417', 1, 'B', 'FOC5T', 'Alapjármű Focus Titanium', 18200, 'EUR', 395.12),
    (20072, '2025-10-08 00:00:00', 'FV2510-0417', 2, 'O', 'PAINT-MG', 'Magnetic szürke metálfény', 650, 'EUR', 395.12),
    (20073, '2025-10-08 00:00:00', 'FV2510-0417', 3, 'O', 'WINTER1', 'Téli csomag', 450, 'EUR', 395.12);
INSERT INTO vehicle_billing_ext_line (vehicle_billing_ext_line_id, invoicedate, invoicenumber, code, description,
                                      amount, allowanceindicator, currency, rate) VALUES
    (20071, '2025-10-08 00:00:00', 'FV2510-0417', 'FC', 'Szállítási díj', 200, 'C', 'EUR', 395.12);
INSERT INTO vehicle_billing_txt_line (vehicle_billing_txt_line_id, invoicedate, invoicenumber, freetext) VALUES
    (20071, '2025-10-08 00:00:00', 'FV2510-0417', 'Fizetés a finanszírozási megállapodás szerint, 30 napon belül.');
