-- The receipt without a bill and the supplier's orders: a supplier order line cancelled
-- after the manufacturer reported its order cancelled (the billing line's shipment code
-- 4 and the own order number it names), the receipt's print layout and the switches of
-- what follows a written receipt.

ALTER TABLE supplier_order ADD COLUMN storno VARCHAR2(1);
ALTER TABLE supplier_order ADD COLUMN storno_quantity NUMBER(14,4);

ALTER TABLE billing_data ADD COLUMN shipment_code INTEGER;
ALTER TABLE billing_data ADD COLUMN order_reference VARCHAR2(40);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (71001, 100, 'need_locator', 'F', NULL, NULL, NULL, 'Lokátor megadása kötelező új készletnél'),
    (71002, 100, 'reservlist_after_supply', 'F', NULL, NULL, NULL, 'Foglalási lista bevételezés után'),
    (71003, 100, 'kompakt_zoll_auto_export', 'F', NULL, NULL, NULL, 'Vámexport jövedéki bevételezés után'),
    (71004, 100, 'sprint_subsite_site_billing_data', 'F', NULL, NULL, NULL, 'Altelephely rendelései a fő telephelyen');

-- The stock receipt voucher (Hungarian): head with the supplier, the "temporary" banner of
-- an unwritten receipt, item header, item, totals, footer, page foot.
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES
    (7101, 1, 'Raktári bevételezés (A4)', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (7101, 7101, 1);
UPDATE prefix SET prefix_group_id = 5, voucher_format_id = 7101 WHERE prefix_value = 'BEV' AND voucher_format_id IS NULL;

INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (710101, 7101, 0, 'voucher_fej_be', 128, 0, 16777215),
    (710102, 7101, 1, 'voucher_proforma_be', 24, 0, 16777215),
    (710103, 7101, 2, 'voucher_be_item_header', 24, 0, 15790320),
    (710104, 7101, 3, 'voucher_tetel_be', 20, 0, 16777215),
    (710105, 7101, 4, 'voucher_memo', 20, 0, 16777215),
    (710106, 7101, 5, 'voucher_lab_be', 30, 0, 16777215),
    (710107, 7101, 6, 'voucher_footer', 20, 0, 16777215),
    (710108, 7101, 7, 'biz_lapalja', 26, 0, 16777215);

INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (7101001, 710101, 'V', 'n', 'RAKTÁRI BEVÉTELEZÉS', 4, 0, 28, 360, 'Arial', 16, 'Y', '0', '1', NULL),
    (7101002, 710101, 'C', 'n', 'Bizonylatszám: #BEVETJEGY_SZAMA#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (7101003, 710101, 'C', 'n', '#PELDANYSZOVEG# #AKT_COPYTEXT#', 30, 400, 18, 336, 'Arial', 9, NULL, '1', '1', NULL),
    (7101004, 710101, 'C', 'n', 'Szállító: #VEVO_NEVE#, #VEVO_IRSZ# #VEVO_VAROS#, #VEVO_UTCA#', 50, 0, 18, 736, 'Arial', 10, NULL, '0', '1', NULL),
    (7101005, 710101, 'C', 'n', 'Adószám: #!VEVO_ADOSZAM#  #!excise_label# #!excise_number#', 68, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (7101006, 710101, 'C', 'n', 'Kelte: #KELTDAT#   Szállítói bizonylat: #!supply_voucher_number#', 86, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (7101007, 710101, 'C', 'n', 'Megjegyzés: #!EGYEB_ADATOK1#', 104, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (7101011, 710102, 'V', 'n', 'IDEIGLENES BIZONYLAT', 2, 0, 20, 736, 'Arial', 11, 'Y', '2', '1', NULL),
    (7101021, 710103, 'V', 'n', 'Cikkszám', 3, 2, 18, 120, 'Arial', 8, 'Y', '0', '1', NULL),
    (7101022, 710103, 'V', 'n', 'Megnevezés', 3, 126, 18, 300, 'Arial', 8, 'Y', '0', '1', NULL),
    (7101023, 710103, 'V', 'n', 'Mennyiség', 3, 430, 18, 100, 'Arial', 8, 'Y', '1', '1', NULL),
    (7101024, 710103, 'V', 'n', 'Érték', 3, 534, 18, 200, 'Arial', 8, 'Y', '1', '1', NULL),
    (7101031, 710104, 'C', 'n', '#CIKKSZAM#', 1, 2, 18, 120, 'Arial', 8, NULL, '0', '1', NULL),
    (7101032, 710104, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 300, 'Arial', 8, NULL, '0', '1', 'Y'),
    (7101033, 710104, 'C', 'n', '#MENNYISEG# #MENNYISEGI_EGYSEG#', 1, 430, 18, 100, 'Arial', 8, NULL, '1', '1', NULL),
    (7101034, 710104, 'C', 'n', '#NETTO_ERTEK# #DEVNEM#', 1, 534, 18, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (7101041, 710105, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 600, 'Arial', 8, NULL, '0', '1', 'Y'),
    (7101051, 710106, 'C', 'n', 'Összesen: #ERTEK_OSSZES# #DEVNEM#', 6, 400, 20, 334, 'Arial', 10, 'Y', '1', '1', NULL),
    (7101061, 710107, 'C', 'n', '#FOOTER#', 1, 0, 18, 736, 'Arial', 8, NULL, '0', '1', 'Y'),
    (7101071, 710108, 'C', 'n', 'Oldal: #!LAPSZAM#', 6, 536, 16, 200, 'Arial', 8, NULL, '1', '1', NULL);


-- The demo administrator looks at the manufacturer's billing data from the receipt.
INSERT INTO zsm_function (function_code, description)
SELECT 'biling_data_view', 'Gyártói számlázási adatok megtekintése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'biling_data_view');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000071001', 'demo_szamlazasi_adatok', 'Számlázási adatok');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000071001', 'biling_data_view');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000071001');
