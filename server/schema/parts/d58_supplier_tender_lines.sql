-- Supplier tender lines of free text beside the article lines, and what the tender print
-- counts and names on the head.
ALTER TABLE sup_tender_item ADD COLUMN temptype_id INTEGER;
ALTER TABLE sup_tender_item ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE sup_tender_item ADD COLUMN unit_id INTEGER;
ALTER TABLE sup_tender_head ADD COLUMN print_count INTEGER;
ALTER TABLE sup_tender_head ADD COLUMN form_id INTEGER;
ALTER TABLE sup_tender_head ADD COLUMN deadline DATE;
UPDATE sup_tender_item SET temptype_id = 6 WHERE temptype_id IS NULL;

-- The layout of the supplier tenders, the format of their prefix.
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES
    (5801, 2, 'Szállítói árajánlat (A4)', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (5801, 5801, 1);
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (580101, 5801, 0, 'sup_tender_header', 110, 0, 16777215),
    (580102, 5801, 1, 'sup_tender_item_header', 24, 0, 15790320),
    (580103, 5801, 2, 'sup_tender_item', 20, 0, 16777215),
    (580104, 5801, 3, 'sup_tender_footer', 30, 0, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (5801001, 580101, 'V', 'n', 'SZÁLLÍTÓI ÁRAJÁNLAT', 4, 0, 28, 340, 'Arial', 16, 'Y', '0', '1', NULL),
    (5801002, 580101, 'C', 'n', 'Ajánlat száma: #AJANLAT_SZAMA#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (5801003, 580101, 'C', 'n', 'Szállító: #VEVO_NEVE#, #VEVO_IRSZ# #VEVO_VAROS#, #VEVO_UTCA#', 50, 0, 18, 736,
     'Arial', 10, NULL, '0', '1', NULL),
    (5801004, 580101, 'C', 'n', 'Címzett: #SZALLITO_NEVE#   Rögzítette: #KIALLITOTTA#', 70, 0, 18, 700, 'Arial', 9,
     NULL, '0', '1', NULL),
    (5801011, 580102, 'V', 'n', 'Cikkszám', 3, 2, 18, 120, 'Arial', 8, 'Y', '0', '1', NULL),
    (5801012, 580102, 'V', 'n', 'Megnevezés', 3, 126, 18, 300, 'Arial', 8, 'Y', '0', '1', NULL),
    (5801013, 580102, 'V', 'n', 'Egységár', 3, 430, 18, 100, 'Arial', 8, 'Y', '1', '1', NULL),
    (5801014, 580102, 'V', 'n', 'Nettó', 3, 534, 18, 200, 'Arial', 8, 'Y', '1', '1', NULL),
    (5801021, 580103, 'C', 'n', '#CIKKSZAM#', 1, 2, 18, 120, 'Arial', 8, NULL, '0', '1', NULL),
    (5801022, 580103, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 300, 'Arial', 8, NULL, '0', '1', 'Y'),
    (5801023, 580103, 'C', 'n', '#EGYSEGAR~12~0#', 1, 430, 18, 100, 'Arial', 8, NULL, '1', '1', NULL),
    (5801024, 580103, 'C', 'n', '#TETEL_NETTO~12~0# #TETEL_DEVNEM#', 1, 534, 18, 200, 'Arial', 8, NULL, '1', '1',
     NULL),
    (5801041, 580104, 'C', 'n', 'Összesen: #AJANLAT_NETTO~12~0# + ÁFA #AJANLAT_AFA~12~0# = #AJANLAT_BRUTTO~12~0#',
     6, 100, 20, 634, 'Arial', 10, 'Y', '1', '1', NULL);
UPDATE prefix SET voucher_format_id = 5801 WHERE prefix_value = 'SZAJ' AND voucher_format_id IS NULL;

-- The administrator of the demo sees the supplier tenders.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'sup_tender_view');
