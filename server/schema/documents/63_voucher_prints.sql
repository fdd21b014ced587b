-- Voucher prints: how often each voucher, order, tender and invoice was printed, the
-- invoice layout of the outgoing invoices ("SZ") and a demo invoice to print with it,
-- and the system parameters of the print units.

ALTER TABLE invoice ADD COLUMN print_count INTEGER DEFAULT 0;
ALTER TABLE invoice ADD COLUMN last_print_form_id INTEGER;

-- One row per counted print of a stock voucher, order, tender or cash document.
CREATE TABLE voucher_print_count (
    id          INTEGER PRIMARY KEY,
    proc_name   VARCHAR2(60) NOT NULL,
    record_id   INTEGER NOT NULL,
    form_id     INTEGER,
    user_id     INTEGER,
    printed     DATE
);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (6301, 100, 'biz_row_color', 'F', NULL, NULL, NULL, 'Bizonylat tételsorok váltakozó színe'),
    (6302, 100, 'biz_row_custom_color', 'N', NULL, 0, NULL, 'Bizonylat tételsorok színe (0: ezüst)'),
    (6303, 100, 'print_one_copy_in_batch', 'F', NULL, NULL, NULL, 'Példányok egy nyomtatásban'),
    (6304, 100, 'copytext_not_used', 'F', NULL, NULL, NULL, 'Példányszöveg helyett példányszám'),
    (6305, 100, 'webview_autoprint', 'F', NULL, NULL, NULL, 'Számla automatikus nyomtatása a böngészőből'),
    (6306, 100, 'cus_partner_invoice_mail_default', 'F', NULL, NULL, NULL, 'Számla e-mailben alapértelmezés'),
    (6307, 100, 'jotallas_rtf', 'F', NULL, NULL, NULL, 'Jótállási jegy formázott szövegből'),
    (6308, 100, 'warranty_detail', 'F', NULL, NULL, NULL, 'Jótállási jegy tételekkel'),
    (6309, 100, 'print_stockname', 'F', NULL, NULL, NULL, 'Raktár neve a bizonylaton');

-- The invoice layout ("Számla A4", Hungarian) of the outgoing invoices.
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES (6301, 3, 'Számla A4', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (6301, 6301, 1);
UPDATE prefix SET default_format_id = 6301 WHERE prefix_value IN ('SZ', 'EX');

INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (630101, 6301, 0, 'szla_fej', 256, 0, 16777215),
    (630102, 6301, 1, 'szla_proforma', 30, 0, 16777215),
    (630103, 6301, 2, 'szla_item_header', 26, 0, 15790320),
    (630104, 6301, 3, 'szla_tet_cikk', 20, 0, 16777215),
    (630105, 6301, 4, 'szla_ak_tet', 20, 0, 16777215),
    (630106, 6301, 5, 'szla_megj_tet', 20, 0, 16777215),
    (630107, 6301, 6, 'szla_lab_ossz', 86, 0, 16777215),
    (630108, 6301, 7, 'szla_azaz', 24, 0, 16777215),
    (630109, 6301, 8, 'szla_lab_afafej', 24, 0, 15790320),
    (630110, 6301, 9, 'szla_lab_afa', 20, 0, 16777215),
    (630111, 6301, 10, 'szla_footer', 20, 0, 16777215),
    (630112, 6301, 11, 'szla_alairas', 60, 0, 16777215),
    (630113, 6301, 12, 'szla_lapalja', 30, 0, 16777215),
    (630114, 6301, 13, 'szla_utolso_lapalja', 30, 0, 16777215),
    (630115, 6301, 14, 'szla_strbanner', 30, 0, 16777215),
    -- A repair order's invoice: the order and its vehicle, each job as a heading with its
    -- parts and labour under it, the signatures of the issuer and of the customer.
    (630116, 6301, 15, 'szla_szerviz_gk', 44, 0, 16777215),
    (630117, 6301, 16, 'szla_fcj_ugk', 22, 0, 16777215),
    (630118, 6301, 17, 'szla_fcj_anyag', 20, 0, 16777215),
    (630119, 6301, 18, 'szla_fcj_munka', 20, 0, 16777215),
    (630120, 6301, 19, 'szla_lab_veg', 60, 0, 16777215),
    -- A labour line without its hourly rate (and a line of no quantity), and a sold
    -- vehicle's line.
    (630121, 6301, 20, 'szla_shipment', 20, 0, 16777215),
    (630122, 6301, 21, 'szla_tet_ugk', 20, 0, 16777215);

INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6301001, 630101, 'C', 'n', '#SZLA_FEJ#', 4, 0, 30, 360, 'Arial', 18, 'Y', '0', '1', NULL),
    (6301002, 630101, 'C', 'n', 'Számla sorszáma: #SZAMLA_SZAMA#', 8, 400, 20, 336, 'Arial', 11, 'Y', '1', '1', NULL),
    (6301003, 630101, 'V', 'n', 'Eladó', 44, 0, 18, 340, 'Arial', 9, 'Y', '0', '1', NULL),
    (6301004, 630101, 'V', 'n', 'Vevő', 44, 380, 18, 356, 'Arial', 9, 'Y', '0', '1', NULL),
    (6301005, 630101, 'C', 'n', '#SZALLITO_NEVE#', 62, 0, 18, 340, 'Arial', 10, 'Y', '0', '1', NULL),
    (6301006, 630101, 'C', 'n', '#SZALLITO_IRSZ# #SZALLITO_VAROS#, #SZALLITO_UTCA#', 80, 0, 18, 340, 'Arial', 9, NULL, '0', '1', NULL),
    (6301007, 630101, 'C', 'n', 'Adószám: #!SZALLITO_ADOSZAM#', 98, 0, 18, 340, 'Arial', 9, NULL, '0', '1', NULL),
    (6301019, 630101, 'C', 'n', 'Közösségi adószám: #!SZALLITO_EUSZAM#', 116, 0, 18, 340, 'Arial', 9, NULL, '0', '1', NULL),
    (6301008, 630101, 'C', 'n', 'Bankszámla: #!SZALLITO_BANKSZAM#', 134, 0, 18, 340, 'Arial', 9, NULL, '0', '1', NULL),
    (6301009, 630101, 'C', 'n', '#VEVO_NEVE#', 62, 380, 18, 356, 'Arial', 10, 'Y', '0', '1', 'Y'),
    (6301010, 630101, 'C', 'n', '#VEVO_IRSZ# #VEVO_VAROS#, #VEVO_UTCA#', 80, 380, 18, 356, 'Arial', 9, NULL, '0', '1', NULL),
    (6301011, 630101, 'C', 'n', 'Adószám: #!VEVO_ADOSZAM#', 98, 380, 18, 356, 'Arial', 9, NULL, '0', '1', NULL),
    (6301020, 630101, 'C', 'n', 'Közösségi adószám: #!VEVO_EUSZAM#', 116, 380, 18, 356, 'Arial', 9, NULL, '0', '1', NULL),
    (6301012, 630101, 'L', 'n', 'V', 160, 0, 2, 736, 'Arial', 1, NULL, '0', '1', NULL),
    (6301013, 630101, 'C', 'n', 'Kelte: #KELTDAT#', 170, 0, 18, 180, 'Arial', 9, NULL, '0', '1', NULL),
    (6301014, 630101, 'C', 'n', 'Teljesítés: #TELJDAT#', 170, 184, 18, 180, 'Arial', 9, NULL, '0', '1', NULL),
    (6301015, 630101, 'C', 'n', 'Fizetési határidő: #FIZHDAT#', 170, 368, 18, 190, 'Arial', 9, NULL, '0', '1', NULL),
    (6301016, 630101, 'C', 'n', 'Fizetési mód: #FIZMOD#', 170, 560, 18, 176, 'Arial', 9, NULL, '0', '1', NULL),
    (6301017, 630101, 'C', 'n', 'Megjegyzés: #!EGYEB_ADATOK1#', 192, 0, 18, 600, 'Arial', 9, NULL, '0', '1', 'Y'),
    (6301018, 630101, 'Q', 'n', '#SZAMLA_SZAMA#', 192, 676, 56, 56, NULL, 2, NULL, '0', '1', NULL),
    (6301021, 630102, 'V', 'n', 'DÍJBEKÉRŐ – nem számla, áfa levonására nem jogosít', 4, 0, 22, 736, 'Arial', 12, 'Y', '2', '1', NULL),
    (6301031, 630103, 'V', 'n', 'Cikkszám', 4, 2, 18, 100, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301032, 630103, 'V', 'n', 'Megnevezés', 4, 104, 18, 230, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301033, 630103, 'V', 'n', 'Menny.', 4, 336, 18, 56, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301034, 630103, 'V', 'n', 'Egys.', 4, 396, 18, 36, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301035, 630103, 'V', 'n', 'Egységár', 4, 434, 18, 76, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301036, 630103, 'V', 'n', 'Nettó', 4, 512, 18, 80, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301037, 630103, 'V', 'n', 'ÁFA', 4, 594, 18, 50, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301038, 630103, 'V', 'n', 'Bruttó', 4, 646, 18, 88, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301041, 630104, 'C', 'n', '#CIKKSZAM#', 1, 2, 18, 100, 'Arial', 8, NULL, '0', '1', NULL),
    (6301042, 630104, 'C', 'n', '#CIKKNEV#', 1, 104, 18, 230, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6301043, 630104, 'C', 'n', '#MENNYISEG#', 1, 336, 18, 56, 'Arial', 8, NULL, '1', '1', NULL),
    (6301044, 630104, 'C', 'n', '#MENNYISEGI_EGYSEG#', 1, 396, 18, 36, 'Arial', 8, NULL, '0', '1', NULL),
    (6301045, 630104, 'C', 'n', '#NE_EGYSEGAR~12~0#', 1, 434, 18, 76, 'Arial', 8, NULL, '1', '1', NULL),
    (6301046, 630104, 'C', 'n', '#TETEL_NETTO~12#', 1, 512, 18, 80, 'Arial', 8, NULL, '1', '1', NULL),
    (6301047, 630104, 'C', 'n', '#AFA%#%', 1, 594, 18, 50, 'Arial', 8, NULL, '1', '1', NULL),
    (6301048, 630104, 'C', 'n', '#TETEL_BRUTTO~12#', 1, 646, 18, 88, 'Arial', 8, NULL, '1', '1', NULL),
    (6301051, 630105, 'C', 'n', '#AK_NEV#', 1, 2, 18, 332, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6301053, 630105, 'C', 'n', '#MENNYISEG#', 1, 336, 18, 56, 'Arial', 8, NULL, '1', '1', NULL),
    (6301054, 630105, 'C', 'n', '#MENNYISEGI_EGYSEG#', 1, 396, 18, 36, 'Arial', 8, NULL, '0', '1', NULL),
    (6301055, 630105, 'C', 'n', '#NE_EGYSEGAR~12~0#', 1, 434, 18, 76, 'Arial', 8, NULL, '1', '1', NULL),
    (6301056, 630105, 'C', 'n', '#TETEL_NETTO~12#', 1, 512, 18, 80, 'Arial', 8, NULL, '1', '1', NULL),
    (6301057, 630105, 'C', 'n', '#AFA%#%', 1, 594, 18, 50, 'Arial', 8, NULL, '1', '1', NULL),
    (6301058, 630105, 'C', 'n', '#TETEL_BRUTTO~12#', 1, 646, 18, 88, 'Arial', 8, NULL, '1', '1', NULL),
    (6301061, 630106, 'C', 'n', '#MEGJEGYZES_TETEL#', 1, 104, 18, 630, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6301071, 630107, 'L', 'n', 'V', 2, 400, 2, 336, 'Arial', 1, NULL, '0', '1', NULL),
    (6301072, 630107, 'V', 'n', 'Nettó összesen:', 8, 400, 18, 160, 'Arial', 9, NULL, '0', '1', NULL),
    (6301073, 630107, 'C', 'n', '#SZAMLA_NETTO_OSSZESEN~15# #SZAMLA_DEVNEM#', 8, 560, 18, 174, 'Arial', 9, NULL, '1', '1', NULL),
    (6301074, 630107, 'V', 'n', 'ÁFA összesen:', 26, 400, 18, 160, 'Arial', 9, NULL, '0', '1', NULL),
    (6301075, 630107, 'C', 'n', '#SZAMLA_AFA_OSSZESEN~15# #SZAMLA_DEVNEM#', 26, 560, 18, 174, 'Arial', 9, NULL, '1', '1', NULL),
    (6301078, 630107, 'V', 'n', 'Bruttó összesen:', 44, 400, 18, 160, 'Arial', 9, NULL, '0', '1', NULL),
    (6301079, 630107, 'C', 'n', '#SZAMLA_BRUTTO_OSSZESEN~15# #SZAMLA_DEVNEM#', 44, 560, 18, 174, 'Arial', 9, NULL, '1', '1', NULL),
    (6301076, 630107, 'V', 'n', 'Fizetendő:', 64, 400, 20, 160, 'Arial', 11, 'Y', '0', '1', NULL),
    (6301077, 630107, 'C', 'n', '#FIZETENDO_BRUTTO~15# #SZAMLA_DEVNEM#', 64, 560, 20, 174, 'Arial', 11, 'Y', '1', '1', NULL),
    (6301081, 630108, 'C', 'n', 'Azaz: #ERTEK_BETUVEL# #SZAMLA_DEVNEM_FULL#', 3, 0, 18, 736, 'Arial', 9, NULL, '0', '1', 'Y'),
    (6301091, 630109, 'V', 'n', 'ÁFA kulcs', 4, 300, 18, 100, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301092, 630109, 'V', 'n', 'Nettó', 4, 400, 18, 110, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301093, 630109, 'V', 'n', 'ÁFA', 4, 512, 18, 100, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301094, 630109, 'V', 'n', 'Bruttó', 4, 614, 18, 120, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301101, 630110, 'C', 'n', '#AFAOSSZ_AFANEV#', 1, 300, 18, 100, 'Arial', 8, NULL, '0', '1', NULL),
    (6301102, 630110, 'C', 'n', '#AFAOSSZ_ALAP~15#', 1, 400, 18, 110, 'Arial', 8, NULL, '1', '1', NULL),
    (6301103, 630110, 'C', 'n', '#AFAOSSZ_AFAOSSZEG~15#', 1, 512, 18, 100, 'Arial', 8, NULL, '1', '1', NULL),
    (6301104, 630110, 'C', 'n', '#AFAOSSZ_BRUTTO~15#', 1, 614, 18, 120, 'Arial', 8, NULL, '1', '1', NULL),
    (6301111, 630111, 'C', 'n', '#INV_FOOTER#', 1, 0, 18, 736, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6301121, 630112, 'L', 'n', 'V', 40, 480, 2, 240, 'Arial', 1, NULL, '0', '1', NULL),
    (6301122, 630112, 'V', 'n', 'kiállító', 42, 480, 16, 240, 'Arial', 8, NULL, '2', '1', NULL),
    (6301123, 630112, 'C', 'n', '#!KIALLITOTTA#', 22, 480, 16, 240, 'Arial', 8, NULL, '2', '1', NULL),
    (6301131, 630113, 'C', 'n', '#SZAMLA_SZAMA#', 8, 0, 16, 300, 'Arial', 8, NULL, '0', '1', NULL),
    (6301132, 630113, 'C', 'n', 'Oldal: #LAPSZAM1#', 8, 536, 16, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (6301141, 630114, 'C', 'n', '#SZAMLA_SZAMA#', 8, 0, 16, 300, 'Arial', 8, NULL, '0', '1', NULL),
    (6301142, 630114, 'C', 'n', 'Oldal: #LAPSZAM1#', 8, 536, 16, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (6301151, 630115, 'V', 'n', 'SZTORNÓ SZÁMLA', 4, 0, 22, 736, 'Arial', 12, 'Y', '2', '1', NULL),
    (6301161, 630116, 'C', 'n', 'Munkalap: #MUNKALAPSZAM#', 2, 0, 18, 240, 'Arial', 9, 'Y', '0', '1', NULL),
    (6301162, 630116, 'C', 'n', 'Rendszám: #GK_RENDSZAM#', 2, 244, 18, 200, 'Arial', 9, 'Y', '0', '1', NULL),
    (6301163, 630116, 'C', 'n', 'Km: #!GK_FUTOTTKM#', 2, 448, 18, 160, 'Arial', 9, NULL, '0', '1', NULL),
    (6301164, 630116, 'C', 'n', 'Alvázszám: #GK_ALVAZSZAM#', 22, 0, 18, 440, 'Arial', 9, NULL, '0', '1', NULL),
    (6301171, 630117, 'C', 'n', '#CIKKNEV#', 3, 2, 18, 732, 'Arial', 8, 'Y', '0', '1', 'Y'),
    (6301181, 630118, 'C', 'n', '#CIKKSZAM#', 1, 2, 18, 100, 'Arial', 8, NULL, '0', '1', NULL),
    (6301182, 630118, 'C', 'n', '#CIKKNEV#', 1, 104, 18, 230, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6301183, 630118, 'C', 'n', '#MENNYISEG#', 1, 336, 18, 56, 'Arial', 8, NULL, '1', '1', NULL),
    (6301184, 630118, 'C', 'n', '#MENNYISEGI_EGYSEG#', 1, 396, 18, 36, 'Arial', 8, NULL, '0', '1', NULL),
    (6301185, 630118, 'C', 'n', '#NE_EGYSEGAR~12~0#', 1, 434, 18, 76, 'Arial', 8, NULL, '1', '1', NULL),
    (6301186, 630118, 'C', 'n', '#TETEL_NETTO~12#', 1, 512, 18, 80, 'Arial', 8, NULL, '1', '1', NULL),
    (6301187, 630118, 'C', 'n', '#AFA%#%', 1, 594, 18, 50, 'Arial', 8, NULL, '1', '1', NULL),
    (6301188, 630118, 'C', 'n', '#TETEL_BRUTTO~12#', 1, 646, 18, 88, 'Arial', 8, NULL, '1', '1', NULL),
    (6301191, 630119, 'C', 'n', '#CIKKNEV#', 1, 104, 18, 230, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6301192, 630119, 'C', 'n', '#MENNYISEG#', 1, 336, 18, 56, 'Arial', 8, NULL, '1', '1', NULL),
    (6301193, 630119, 'C', 'n', '#TETEL_NETTO~12#', 1, 512, 18, 80, 'Arial', 8, NULL, '1', '1', NULL),
    (6301194, 630119, 'C', 'n', '#AFA%#%', 1, 594, 18, 50, 'Arial', 8, NULL, '1', '1', NULL),
    (6301195, 630119, 'C', 'n', '#TETEL_BRUTTO~12#', 1, 646, 18, 88, 'Arial', 8, NULL, '1', '1', NULL),
    (6301201, 630120, 'L', 'n', 'V', 40, 16, 2, 240, 'Arial', 1, NULL, '0', '1', NULL),
    (6301202, 630120, 'V', 'n', 'átvevő', 42, 16, 16, 240, 'Arial', 8, NULL, '2', '1', NULL),
    (6301203, 630120, 'L', 'n', 'V', 40, 480, 2, 240, 'Arial', 1, NULL, '0', '1', NULL),
    (6301204, 630120, 'V', 'n', 'kiállító', 42, 480, 16, 240, 'Arial', 8, NULL, '2', '1', NULL);

-- A sold vehicle's line reads as an article's; a labour line as a service's without its
-- hourly rate.
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap)
SELECT formm_id + 180, 630122, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName, Fontsize,
       Fontstylebold, Alignment, Vertalign, wordwrap FROM biz_mezo WHERE forms_id = 630104
UNION ALL
SELECT formm_id + 160, 630121, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName, Fontsize,
       Fontstylebold, Alignment, Vertalign, wordwrap FROM biz_mezo
 WHERE forms_id = 630105 AND ertek NOT LIKE '#NE_EGYSEGAR%';

-- The work-order copy of a repair order's invoice: its head, item header, vehicle, sums,
-- VAT block and signatures are those of the invoice itself.
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor)
SELECT forms_id + 30, form_id, sorsz + 30, spr_nev || '_workform', SorHeight, SorAttr, SorColor FROM biz_szekcio
 WHERE form_id = 6301 AND spr_nev IN ('szla_fej', 'szla_item_header', 'szla_szerviz_gk', 'szla_lab_ossz',
                                      'szla_lab_afafej', 'szla_lab_afa', 'szla_lab_veg');
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap)
SELECT m.formm_id + 500, m.forms_id + 30, m.formm_tipus, m.hossz_ell, m.ertek, m.top, m.Left_, m.Height, m.Width,
       m.FontName, m.Fontsize, m.Fontstylebold, m.Alignment, m.Vertalign, m.wordwrap
  FROM biz_mezo m JOIN biz_szekcio s ON s.forms_id = m.forms_id
 WHERE s.form_id = 6301 AND s.spr_nev IN ('szla_fej', 'szla_item_header', 'szla_szerviz_gk', 'szla_lab_ossz',
                                          'szla_lab_afafej', 'szla_lab_afa', 'szla_lab_veg');

-- A demo invoice of the export prefix (the sales invoices of the tests number the
-- outgoing prefix from its first serial): two parts, labour and a memo line.
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, currency_id, rate,
                     inv_year, inv_serial, site_id, vat_date, deadline_date, record_create_date, inv_value, tax_value,
                     curr_netto, curr_vat, to_pay, paytype_id, export_type, usr_id, memo1, gross_value)
VALUES (6301, 1, 'EX', 6, 'EX-2024/000631', '2024-03-04 00:00:00', '2024-03-04 00:00:00', 1, 1, 2024, 631, 1,
        '2024-03-04 00:00:00', '2024-03-12 00:00:00', '2024-03-04 10:15:00', 104500, 28215, 104500, 28215, 132715, 2,
        1, 2, 'Flotta karbantartás, márciusi szállítás', 132715);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, art_name, memo, quantity, unit_id,
                      price, curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate, discount) VALUES
    (630101, 6301, 1, 1, NULL, 'OLAJSZ-0451', 'Olajszűrő', NULL, 4, 1, 3500, 3500, 14000, 3780, 14000, 3780, 1, 27, 0),
    (630102, 6301, 7, 2, NULL, 'MUNKA-KARB', 'Időszakos karbantartás munkadíja', NULL, 3, NULL, 21000, 21000, 63000,
     17010, 63000, 17010, 1, 27, 0),
    (630103, 6301, 1, 3, NULL, 'FEKB-E-2231', 'Fékbetét garnitúra, első', NULL, 1, 1, 27500, 27500, 27500, 7425, 27500,
     7425, 1, 27, 0),
    (630104, 6301, 8, 4, NULL, NULL, NULL, 'A munkát a flotta keretszerződés alapján végeztük.', NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- The layouts of the stock issue voucher, the customer order and the customer tender.
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES
    (6302, 1, 'Raktári kiadás (A4)', NULL, NULL),
    (6303, 2, 'Vevői rendelés (A4)', NULL, NULL),
    (6304, 2, 'Árajánlat (A4)', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (6302, 6302, 1), (6303, 6303, 1), (6304, 6304, 1);

INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (630201, 6302, 0, 'voucher_fej_ki', 110, 0, 16777215),
    (630202, 6302, 1, 'voucher_ki_item_header', 24, 0, 15790320),
    (630203, 6302, 2, 'voucher_tetel_ki', 20, 0, 16777215),
    (630204, 6302, 3, 'voucher_memo', 20, 0, 16777215),
    (630205, 6302, 4, 'voucher_lab_ki', 30, 0, 16777215),
    (630206, 6302, 5, 'voucher_footer', 20, 0, 16777215),
    (630207, 6302, 6, 'biz_lapalja', 26, 0, 16777215),
    (630301, 6303, 0, 'order_header_cus', 110, 0, 16777215),
    (630302, 6303, 1, 'order_item_header_cus', 24, 0, 15790320),
    (630303, 6303, 2, 'order_item_cus', 20, 0, 16777215),
    (630304, 6303, 3, 'order_footer_sum_cus', 30, 0, 16777215),
    (630305, 6303, 4, 'order_footer_cus', 24, 0, 16777215),
    (630306, 6303, 5, 'order_lapalja', 26, 0, 16777215),
    (630401, 6304, 0, 'tender_header', 110, 0, 16777215),
    (630402, 6304, 1, 'tender_item_header', 24, 0, 15790320),
    (630403, 6304, 2, 'tender_item', 20, 0, 16777215),
    (630404, 6304, 3, 'tender_memo', 20, 0, 16777215),
    (630405, 6304, 4, 'tender_footer', 30, 0, 16777215),
    (630406, 6304, 5, 'tender_lapalja', 26, 0, 16777215);

INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6302001, 630201, 'V', 'n', 'RAKTÁRI KIADÁS', 4, 0, 28, 300, 'Arial', 16, 'Y', '0', '1', NULL),
    (6302002, 630201, 'C', 'n', 'Bizonylatszám: #KIVETJEGY_SZAMA#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (6302003, 630201, 'C', 'n', '#PELDANYSZOVEG# #AKT_COPYTEXT#', 30, 400, 18, 336, 'Arial', 9, NULL, '1', '1', NULL),
    (6302004, 630201, 'C', 'n', '#CUSTOMER_CAPTION#: #VEVO_NEVE#', 50, 0, 18, 500, 'Arial', 10, NULL, '0', '1', NULL),
    (6302005, 630201, 'C', 'n', 'Kelte: #KELTDAT#   Kiállította: #KIALLITOTTA#', 70, 0, 18, 600, 'Arial', 9, NULL, '0', '1', NULL),
    (6302006, 630201, 'C', 'n', 'Megjegyzés: #!EGYEB_ADATOK1#', 88, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (6302011, 630202, 'V', 'n', 'Cikkszám', 3, 2, 18, 120, 'Arial', 8, 'Y', '0', '1', NULL),
    (6302012, 630202, 'V', 'n', 'Megnevezés', 3, 126, 18, 300, 'Arial', 8, 'Y', '0', '1', NULL),
    (6302013, 630202, 'V', 'n', 'Mennyiség', 3, 430, 18, 100, 'Arial', 8, 'Y', '1', '1', NULL),
    (6302014, 630202, 'V', 'n', 'Érték', 3, 534, 18, 200, 'Arial', 8, 'Y', '1', '1', NULL),
    (6302021, 630203, 'C', 'n', '#CIKKSZAM#', 1, 2, 18, 120, 'Arial', 8, NULL, '0', '1', NULL),
    (6302022, 630203, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 300, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6302023, 630203, 'C', 'n', '#MENNYISEG# #MENNYISEGI_EGYSEG#', 1, 430, 18, 100, 'Arial', 8, NULL, '1', '1', NULL),
    (6302024, 630203, 'C', 'n', '#NETTO_ERTEK# #DEVNEM#', 1, 534, 18, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (6302031, 630204, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 600, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6302041, 630205, 'C', 'n', 'Összesen: #ERTEK_OSSZES# #DEVNEM#', 6, 400, 20, 334, 'Arial', 10, 'Y', '1', '1', NULL),
    (6302051, 630206, 'C', 'n', '#FOOTER#', 1, 0, 18, 736, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6302061, 630207, 'C', 'n', 'Oldal: #!LAPSZAM#', 6, 536, 16, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (6303001, 630301, 'V', 'n', 'VEVŐI RENDELÉS', 4, 0, 28, 300, 'Arial', 16, 'Y', '0', '1', NULL),
    (6303002, 630301, 'C', 'n', 'Rendelésszám: #RENDELES_SZAMA#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (6303003, 630301, 'C', 'n', '#PELDANYSZOVEG# #AKT_COPYTEXT#', 30, 400, 18, 336, 'Arial', 9, NULL, '1', '1', NULL),
    (6303004, 630301, 'C', 'n', 'Vevő: #VEVO_NEVE#, #VEVO_IRSZ# #VEVO_VAROS#, #VEVO_UTCA#', 50, 0, 18, 736, 'Arial', 10, NULL, '0', '1', NULL),
    (6303005, 630301, 'C', 'n', 'Kelte: #KELTDAT#   Kiállította: #KIALLITOTTA#', 70, 0, 18, 600, 'Arial', 9, NULL, '0', '1', NULL),
    (6303011, 630302, 'V', 'n', 'Cikkszám', 3, 2, 18, 120, 'Arial', 8, 'Y', '0', '1', NULL),
    (6303012, 630302, 'V', 'n', 'Megnevezés', 3, 126, 18, 300, 'Arial', 8, 'Y', '0', '1', NULL),
    (6303013, 630302, 'V', 'n', 'Mennyiség', 3, 430, 18, 100, 'Arial', 8, 'Y', '1', '1', NULL),
    (6303014, 630302, 'V', 'n', 'Nettó', 3, 534, 18, 200, 'Arial', 8, 'Y', '1', '1', NULL),
    (6303021, 630303, 'C', 'n', '#CIKKSZAM#', 1, 2, 18, 120, 'Arial', 8, NULL, '0', '1', NULL),
    (6303022, 630303, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 300, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6303023, 630303, 'C', 'n', '#MENNYISEG# #MENNYISEGI_EGYSEG#', 1, 430, 18, 100, 'Arial', 8, NULL, '1', '1', NULL),
    (6303024, 630303, 'C', 'n', '#TETEL_NETTO~12~0# #TETEL_DEVNEM#', 1, 534, 18, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (6303031, 630304, 'C', 'n', 'Nettó: #ORDER_NETTO~12~0#  Bruttó: #ORDER_BRUTTO~12~0# #ORDER_DEVNEM#', 6, 300, 20, 434, 'Arial', 10, 'Y', '1', '1', NULL),
    (6303041, 630305, 'C', 'n', '#!FOOTER_MEMO#', 3, 0, 18, 736, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6303061, 630306, 'C', 'n', 'Oldal: #!LAPSZAM#', 6, 536, 16, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (6304001, 630401, 'V', 'n', 'ÁRAJÁNLAT', 4, 0, 28, 300, 'Arial', 16, 'Y', '0', '1', NULL),
    (6304002, 630401, 'C', 'n', 'Ajánlat száma: #AJANLAT_SZAMA#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (6304003, 630401, 'C', 'n', 'Érvényes: #VALID_TO#', 30, 400, 18, 336, 'Arial', 9, NULL, '1', '1', NULL),
    (6304004, 630401, 'C', 'n', 'Vevő: #VEVO_NEVE#, #VEVO_IRSZ# #VEVO_VAROS#, #VEVO_UTCA#', 50, 0, 18, 736, 'Arial', 10, NULL, '0', '1', NULL),
    (6304005, 630401, 'C', 'n', 'Ajánlattevő: #SZALLITO_NEVE#, #SZALLITO_TEL#', 70, 0, 18, 600, 'Arial', 9, NULL, '0', '1', NULL),
    (6304011, 630402, 'V', 'n', 'Cikkszám', 3, 2, 18, 120, 'Arial', 8, 'Y', '0', '1', NULL),
    (6304012, 630402, 'V', 'n', 'Megnevezés', 3, 126, 18, 300, 'Arial', 8, 'Y', '0', '1', NULL),
    (6304013, 630402, 'V', 'n', 'Egységár', 3, 430, 18, 100, 'Arial', 8, 'Y', '1', '1', NULL),
    (6304014, 630402, 'V', 'n', 'Nettó', 3, 534, 18, 200, 'Arial', 8, 'Y', '1', '1', NULL),
    (6304021, 630403, 'C', 'n', '#CIKKSZAM#', 1, 2, 18, 120, 'Arial', 8, NULL, '0', '1', NULL),
    (6304022, 630403, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 300, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6304023, 630403, 'C', 'n', '#EGYSEGAR~12~0#', 1, 430, 18, 100, 'Arial', 8, NULL, '1', '1', NULL),
    (6304024, 630403, 'C', 'n', '#TETEL_NETTO~12~0# #TETEL_DEVNEM#', 1, 534, 18, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (6304031, 630404, 'C', 'n', '#MEMO#', 1, 126, 18, 600, 'Arial', 8, NULL, '0', '1', 'Y'),
    (6304041, 630405, 'C', 'n', 'Ajánlat összesen: #AJANLAT_NETTO~12~0# + ÁFA #AJANLAT_AFA~12~0# = #AJANLAT_BRUTTO~12~0# #AJANLAT_DEVNEM#', 6, 100, 20, 634, 'Arial', 10, 'Y', '1', '1', NULL),
    (6304061, 630406, 'C', 'n', 'Oldal: #LAPSZAM1#', 6, 536, 16, 200, 'Arial', 8, NULL, '1', '1', NULL);
