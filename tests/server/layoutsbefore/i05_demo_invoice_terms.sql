-- The seeded invoices carry what a written invoice carries: the day it was issued (the day
-- of supply where none was kept), how it is paid (the partner's own way, else a transfer in
-- 8 days) and its due date (the issue day and the payment's days). Only the seeded rows:
-- the writers fill these for every invoice they make.
UPDATE invoice SET create_date = perform_date
 WHERE inv_id < 100000 AND filing_prefix IS NOT NULL AND create_date IS NULL AND perform_date IS NOT NULL;
UPDATE invoice SET paytype_id = coalesce((SELECT c.def_paytype_id FROM customer c WHERE c.cus_id = invoice.cus_id), 2)
 WHERE inv_id < 100000 AND filing_prefix IS NOT NULL AND paytype_id IS NULL;
UPDATE invoice
   SET deadline_date = datetime(date(create_date), '+' || coalesce((SELECT p.def_deadline FROM paytype p
                                                                    WHERE p.paytype_id = invoice.paytype_id), 0)
                                                       || ' days')
 WHERE inv_id < 100000 AND filing_prefix IS NOT NULL AND deadline_date IS NULL AND create_date IS NOT NULL;

-- The quick repair's amount to pay is its lines' gross in forints.
UPDATE invoice SET to_pay = round(curr_netto + curr_vat) WHERE inv_id = 37141;

-- The purchase voucher of a used vehicle bought from a private person: no VAT, the price
-- to pay, and a layout of its own ("Vételi jegy A4") for its prefix.
UPDATE inv_item SET tax_value = 0, curr_vat = 0 WHERE inv_id = 30103 AND curr_vat IS NULL;
UPDATE invoice SET tax_value = 0, curr_vat = 0, to_pay = curr_netto WHERE inv_id = 30103 AND curr_vat IS NULL;

INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES (6305, 3, 'Vételi jegy A4', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (6305, 6305, 1);
UPDATE prefix SET default_format_id = 6305 WHERE prefix_value = 'VJ' AND default_format_id IS NULL;

INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (630501, 6305, 0, 'purchase_voucher', 200, 0, 16777215),
    (630502, 6305, 1, 'purchase_voucher_item_header', 26, 0, 15790320),
    (630503, 6305, 2, 'szla_tet_ugk', 20, 0, 16777215),
    (630504, 6305, 3, 'inv_item_deposit', 20, 0, 16777215),
    (630505, 6305, 4, 'szla_tet_cikk', 20, 0, 16777215),
    (630506, 6305, 5, 'szla_megj_tet', 20, 0, 16777215),
    (630507, 6305, 6, 'receipt_footer_sum', 70, 0, 16777215),
    (630508, 6305, 7, 'szla_alairas_1', 60, 0, 16777215),
    (630509, 6305, 8, 'szla_lapalja', 30, 0, 16777215),
    (630510, 6305, 9, 'szla_utolso_lapalja', 30, 0, 16777215);

-- The partner sells, the dealership buys.
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6305001, 630501, 'V', 'n', 'VÉTELI JEGY', 4, 0, 30, 360, 'Arial', 18, 'Y', '0', '1', NULL),
    (6305002, 630501, 'C', 'n', 'Sorszám: #SZAMLA_SZAMA#', 8, 400, 20, 336, 'Arial', 11, 'Y', '1', '1', NULL),
    (6305003, 630501, 'V', 'n', 'Eladó', 44, 0, 18, 340, 'Arial', 9, 'Y', '0', '1', NULL),
    (6305004, 630501, 'V', 'n', 'Vevő', 44, 380, 18, 356, 'Arial', 9, 'Y', '0', '1', NULL),
    (6305005, 630501, 'C', 'n', '#VEVO_NEVE#', 62, 0, 18, 340, 'Arial', 10, 'Y', '0', '1', 'Y'),
    (6305006, 630501, 'C', 'n', '#VEVO_IRSZ# #VEVO_VAROS#, #VEVO_UTCA#', 80, 0, 18, 340, 'Arial', 9, NULL, '0', '1', NULL),
    (6305007, 630501, 'C', 'n', 'Adószám: #!VEVO_ADOSZAM#', 98, 0, 18, 340, 'Arial', 9, NULL, '0', '1', NULL),
    (6305008, 630501, 'C', 'n', '#SZALLITO_NEVE#', 62, 380, 18, 356, 'Arial', 10, 'Y', '0', '1', NULL),
    (6305009, 630501, 'C', 'n', '#SZALLITO_IRSZ# #SZALLITO_VAROS#, #SZALLITO_UTCA#', 80, 380, 18, 356, 'Arial', 9, NULL, '0', '1', NULL),
    (6305010, 630501, 'C', 'n', 'Adószám: #!SZALLITO_ADOSZAM#', 98, 380, 18, 356, 'Arial', 9, NULL, '0', '1', NULL),
    (6305011, 630501, 'L', 'n', 'V', 124, 0, 2, 736, 'Arial', 1, NULL, '0', '1', NULL),
    (6305012, 630501, 'C', 'n', 'Kelte: #KELTDAT#', 134, 0, 18, 180, 'Arial', 9, NULL, '0', '1', NULL),
    (6305013, 630501, 'C', 'n', 'Teljesítés: #TELJDAT#', 134, 184, 18, 180, 'Arial', 9, NULL, '0', '1', NULL),
    (6305014, 630501, 'C', 'n', 'Fizetési határidő: #FIZHDAT#', 134, 368, 18, 190, 'Arial', 9, NULL, '0', '1', NULL),
    (6305015, 630501, 'C', 'n', 'Fizetési mód: #FIZMOD#', 134, 560, 18, 176, 'Arial', 9, NULL, '0', '1', NULL),
    (6305016, 630501, 'C', 'n', 'Megjegyzés: #!EGYEB_ADATOK1#', 156, 0, 18, 736, 'Arial', 9, NULL, '0', '1', 'Y'),
    (6305021, 630502, 'V', 'n', 'Megnevezés', 4, 2, 18, 430, 'Arial', 8, 'Y', '0', '1', NULL),
    (6305022, 630502, 'V', 'n', 'Menny.', 4, 436, 18, 56, 'Arial', 8, 'Y', '1', '1', NULL),
    (6305023, 630502, 'V', 'n', 'Egységár', 4, 496, 18, 110, 'Arial', 8, 'Y', '1', '1', NULL),
    (6305024, 630502, 'V', 'n', 'Érték', 4, 610, 18, 124, 'Arial', 8, 'Y', '1', '1', NULL),
    (6305061, 630506, 'C', 'n', '#MEGJEGYZES_TETEL#', 1, 2, 18, 732, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6305071, 630507, 'L', 'n', 'V', 2, 400, 2, 336, 'Arial', 1, NULL, '0', '1', NULL),
    (6305072, 630507, 'V', 'n', 'Összesen:', 8, 400, 18, 160, 'Arial', 9, NULL, '0', '1', NULL),
    (6305073, 630507, 'C', 'n', '#SZAMLA_BRUTTO_OSSZESEN~15# #SZAMLA_DEVNEM#', 8, 560, 18, 174, 'Arial', 9, NULL, '1', '1', NULL),
    (6305074, 630507, 'V', 'n', 'Fizetendő:', 28, 400, 20, 160, 'Arial', 11, 'Y', '0', '1', NULL),
    (6305075, 630507, 'C', 'n', '#FIZETENDO_BRUTTO~15# #SZAMLA_DEVNEM#', 28, 560, 20, 174, 'Arial', 11, 'Y', '1', '1', NULL),
    (6305076, 630507, 'C', 'n', 'Azaz: #ERTEK_BETUVEL# #SZAMLA_DEVNEM_FULL#', 50, 0, 18, 736, 'Arial', 9, NULL, '0', '1', 'Y'),
    (6305081, 630508, 'L', 'n', 'V', 40, 16, 2, 240, 'Arial', 1, NULL, '0', '1', NULL),
    (6305082, 630508, 'V', 'n', 'eladó', 42, 16, 16, 240, 'Arial', 8, NULL, '2', '1', NULL),
    (6305083, 630508, 'L', 'n', 'V', 40, 480, 2, 240, 'Arial', 1, NULL, '0', '1', NULL),
    (6305084, 630508, 'V', 'n', 'vevő', 42, 480, 16, 240, 'Arial', 8, NULL, '2', '1', NULL),
    (6305085, 630508, 'C', 'n', '#!KIALLITOTTA#', 22, 480, 16, 240, 'Arial', 8, NULL, '2', '1', NULL);

-- The page feet are the invoice's.
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap)
SELECT n.forms_id * 10 + m.formm_id % 10, n.forms_id, m.formm_tipus, m.hossz_ell, m.ertek, m.top,
       m.Left_, m.Height, m.Width, m.FontName, m.Fontsize, m.Fontstylebold, m.Alignment, m.Vertalign, m.wordwrap
  FROM biz_mezo m JOIN biz_szekcio s ON s.forms_id = m.forms_id AND s.form_id = 6301
  JOIN biz_szekcio n ON n.form_id = 6305 AND n.spr_nev = s.spr_nev
 WHERE s.spr_nev IN ('szla_lapalja', 'szla_utolso_lapalja');

-- The lines: a vehicle bought, a service and a part, each with its quantity, unit price
-- and value.
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap)
SELECT r.forms_id * 10 + f.k, r.forms_id, 'C', 'n', f.ertek, 1, f.left_, 18, f.width, 'Arial', 8, NULL, f.alignment,
       '1', f.wordwrap
  FROM (SELECT 630503 forms_id UNION ALL SELECT 630504 UNION ALL SELECT 630505) r,
       (SELECT 1 k, '#CIKKNEV#' ertek, 2 left_, 430 width, '0' alignment, 'Y' wordwrap
        UNION ALL SELECT 2, '#MENNYISEG# #MENNYISEGI_EGYSEG#', 436, 56, '1', NULL
        UNION ALL SELECT 3, '#NE_EGYSEGAR~12#', 496, 110, '1', NULL
        UNION ALL SELECT 4, '#TETEL_BRUTTO~12#', 610, 124, '1', NULL) f;
