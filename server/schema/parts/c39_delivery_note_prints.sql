-- Delivery note prints: the note's layout ("Szállítólevél (A4)") with its lines, VAT summary
-- and signatures, the stock issue layout for the issue ticket printed after it, and the
-- copy texts of the delivery note prefixes.

UPDATE prefix SET prefix_group_id = 4, default_format_id = 3901, voucher_format_id = 6302 WHERE prefix_value = 'SZL';

-- The copies of the group's documents (delivery notes among them): the original and a copy.
INSERT INTO copy_text (copy_text_id, code, deleted, prefix_group_id, price_not_visible) VALUES
    (3901, 'SZ_EREDETI', NULL, 4, NULL),
    (3902, 'SZ_MASOLAT', NULL, 4, NULL);
INSERT INTO params_name VALUES ('COPY_TEXT', 1, 3901, NULL, 'Eredeti példány', NULL);
INSERT INTO params_name VALUES ('COPY_TEXT', 1, 3902, NULL, 'Másolat', NULL);

INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES
    (3901, 1, 'Szállítólevél (A4)', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (3901, 3901, 1);

INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (390101, 3901, 0, 'Szallev_fej_afa', 130, 0, 16777215),
    (390102, 3901, 1, 'Szallev_fej_arnelkul', 130, 0, 16777215),
    (390103, 3901, 2, 'Szallev_lab_afa', 24, 0, 15790320),
    (390104, 3901, 3, 'Szallev_tet_afa', 20, 0, 16777215),
    (390105, 3901, 4, 'Szallev_tet_arnelkul', 20, 0, 16777215),
    (390106, 3901, 5, 'szallev_ak_tet', 20, 0, 16777215),
    (390107, 3901, 6, 'szallev_megj', 20, 0, 16777215),
    (390108, 3901, 7, 'Szallev_lab_afa_fej', 24, 0, 15790320),
    (390109, 3901, 8, 'Szallev_lab_afa_tet', 20, 0, 16777215),
    (390110, 3901, 9, 'szallev_footer', 20, 0, 16777215),
    (390111, 3901, 10, 'Szallev_lab_alairas', 60, 0, 16777215),
    (390112, 3901, 11, 'biz_lapalja', 26, 0, 16777215),
    (390113, 3901, 12, 'szallev_str_banner', 24, 0, 16777215);

INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (3901001, 390101, 'V', 'n', 'SZÁLLÍTÓLEVÉL', 4, 0, 28, 300, 'Arial', 16, 'Y', '0', '1', NULL),
    (3901002, 390101, 'C', 'n', 'Szám: #SZALLITO_SZAMA#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (3901003, 390101, 'C', 'n', '#PELDANYSZOVEG# #AKT_COPYTEXT#', 30, 400, 18, 336, 'Arial', 9, NULL, '1', '1', NULL),
    (3901004, 390101, 'C', 'n', 'Eladó: #SZALLITO_NEVE#, #SZALLITO_IRSZ# #SZALLITO_VAROS#, #SZALLITO_UTCA#', 50, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (3901005, 390101, 'C', 'n', 'Vevő: #VEVO_NEVE#, #VEVO_IRSZ# #VEVO_VAROS#, #VEVO_UTCA#', 70, 0, 18, 736, 'Arial', 10, NULL, '0', '1', NULL),
    (3901006, 390101, 'C', 'n', 'Kelte: #KELTDAT#   Kiállította: #KIALLITOTTA#', 90, 0, 18, 600, 'Arial', 9, NULL, '0', '1', NULL),
    (3901007, 390101, 'C', 'n', 'Megjegyzés: #!EGYEB_ADATOK1#', 108, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (3901011, 390102, 'V', 'n', 'SZÁLLÍTÓLEVÉL', 4, 0, 28, 300, 'Arial', 16, 'Y', '0', '1', NULL),
    (3901012, 390102, 'C', 'n', 'Szám: #SZALLITO_SZAMA#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (3901013, 390102, 'C', 'n', '#PELDANYSZOVEG# #AKT_COPYTEXT#', 30, 400, 18, 336, 'Arial', 9, NULL, '1', '1', NULL),
    (3901014, 390102, 'C', 'n', 'Vevő: #VEVO_NEVE#, #VEVO_IRSZ# #VEVO_VAROS#, #VEVO_UTCA#', 70, 0, 18, 736, 'Arial', 10, NULL, '0', '1', NULL),
    (3901015, 390102, 'C', 'n', 'Kelte: #KELTDAT#   Kiállította: #KIALLITOTTA#', 90, 0, 18, 600, 'Arial', 9, NULL, '0', '1', NULL),
    (3901021, 390103, 'V', 'n', 'Cikkszám', 3, 2, 18, 120, 'Arial', 8, 'Y', '0', '1', NULL),
    (3901022, 390103, 'V', 'n', 'Megnevezés', 3, 126, 18, 250, 'Arial', 8, 'Y', '0', '1', NULL),
    (3901023, 390103, 'V', 'n', 'Mennyiség', 3, 380, 18, 90, 'Arial', 8, 'Y', '1', '1', NULL),
    (3901024, 390103, 'V', 'n', 'Egységár', 3, 474, 18, 120, 'Arial', 8, 'Y', '1', '1', NULL),
    (3901025, 390103, 'V', 'n', 'Nettó', 3, 598, 18, 136, 'Arial', 8, 'Y', '1', '1', NULL),
    (3901031, 390104, 'C', 'n', '#CIKKSZAM#', 1, 2, 18, 120, 'Arial', 8, NULL, '0', '1', NULL),
    (3901032, 390104, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 250, 'Arial', 8, NULL, '0', '1', 'Y'),
    (3901033, 390104, 'C', 'n', '#MENNYISEG# #MENNYISEGI_EGYSEG#', 1, 380, 18, 90, 'Arial', 8, NULL, '1', '1', NULL),
    (3901034, 390104, 'C', 'n', '#NETTO_EGYSEGAR#', 1, 474, 18, 120, 'Arial', 8, NULL, '1', '1', NULL),
    (3901035, 390104, 'C', 'n', '#NETTO_ERTEK# #DEVNEM#', 1, 598, 18, 136, 'Arial', 8, NULL, '1', '1', NULL),
    (3901041, 390105, 'C', 'n', '#CIKKSZAM#', 1, 2, 18, 120, 'Arial', 8, NULL, '0', '1', NULL),
    (3901042, 390105, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 250, 'Arial', 8, NULL, '0', '1', 'Y'),
    (3901043, 390105, 'C', 'n', '#MENNYISEG# #MENNYISEGI_EGYSEG#', 1, 380, 18, 90, 'Arial', 8, NULL, '1', '1', NULL),
    (3901051, 390106, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 344, 'Arial', 8, NULL, '0', '1', 'Y'),
    (3901052, 390106, 'C', 'n', '#NETTO_ERTEK# #DEVNEM#', 1, 598, 18, 136, 'Arial', 8, NULL, '1', '1', NULL),
    (3901061, 390107, 'C', 'n', '#CIKKNEV#', 1, 126, 18, 608, 'Arial', 8, NULL, '0', '1', 'Y'),
    (3901071, 390108, 'V', 'n', 'ÁFA', 3, 126, 18, 100, 'Arial', 8, 'Y', '0', '1', NULL),
    (3901072, 390108, 'V', 'n', 'Alap', 3, 300, 18, 140, 'Arial', 8, 'Y', '1', '1', NULL),
    (3901073, 390108, 'V', 'n', 'ÁFA összeg', 3, 450, 18, 140, 'Arial', 8, 'Y', '1', '1', NULL),
    (3901074, 390108, 'V', 'n', 'Bruttó', 3, 598, 18, 136, 'Arial', 8, 'Y', '1', '1', NULL),
    (3901081, 390109, 'C', 'n', '#AFAOSSZ_AFANEV#', 1, 126, 18, 100, 'Arial', 8, NULL, '0', '1', NULL),
    (3901082, 390109, 'C', 'n', '#AFAOSSZ_ALAP#', 1, 300, 18, 140, 'Arial', 8, NULL, '1', '1', NULL),
    (3901083, 390109, 'C', 'n', '#AFAOSSZ_AFAOSSZEG#', 1, 450, 18, 140, 'Arial', 8, NULL, '1', '1', NULL),
    (3901084, 390109, 'C', 'n', '#AFAOSSZ_BRUTTO#', 1, 598, 18, 136, 'Arial', 8, NULL, '1', '1', NULL),
    (3901091, 390110, 'C', 'n', '#FOOTER#', 1, 0, 18, 736, 'Arial', 8, NULL, '0', '1', 'Y'),
    (3901101, 390111, 'C', 'n', 'Nettó: #ERTEK_OSSZES#  ÁFA: #AFA_OSSZESEN#  Bruttó: #BRUTTO_OSSZESEN# #DEVNEM#', 4, 200, 20, 534, 'Arial', 10, 'Y', '1', '1', NULL),
    (3901102, 390111, 'V', 'n', 'Átadó: ....................      Átvevő: ....................', 34, 0, 20, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (3901111, 390112, 'C', 'n', 'Oldal: #!LAPSZAM#', 6, 536, 16, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (3901121, 390113, 'V', 'n', 'STORNO', 2, 0, 20, 736, 'Arial', 12, 'Y', '0', '1', NULL);

