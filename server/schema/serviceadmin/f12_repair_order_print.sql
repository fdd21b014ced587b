-- The repair-order print: a seeded Hungarian repair-order format carrying every section
-- name the print adds (labels on the ones a demo copy shows), the workshop prefix's copy
-- texts, a labour category on the demo orders' labour lines, and the service-copy
-- version counter.
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES (14201, 1, 'Munkalap A4', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (14211, 14201, 1);

INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (1420101, 14211, 0, 'mlap_header', 48, 0, 16777215),
    (1420102, 14211, 1, 'mlap_teszt', 22, 0, 16777215),
    (1420103, 14211, 2, 'mlap_header_ser', 44, 0, 16777215),
    (1420104, 14211, 3, 'mlap_header_cus', 64, 0, 16777215),
    (1420105, 14211, 4, 'high_voltage', 22, 0, 16777215),
    (1420106, 14211, 5, 'mlap_car_memo', 22, 0, 16777215),
    (1420107, 14211, 6, 'mlap_cus_memo', 22, 0, 16777215),
    (1420108, 14211, 7, 'mlap_service_memo', 22, 0, 16777215),
    (1420109, 14211, 8, 'mlap_megr_munka_banner_1', 22, 0, 16777215),
    (1420110, 14211, 9, 'mlap_megr_munka_banner', 22, 0, 16777215),
    (1420111, 14211, 10, 'mlap_fsa', 22, 0, 16777215),
    (1420112, 14211, 11, 'mlap_header_items', 22, 0, 16777215),
    (1420113, 14211, 12, 'mlap_fcj_anyag', 22, 0, 16777215),
    (1420114, 14211, 13, 'mlap_labour', 22, 0, 16777215),
    (1420115, 14211, 14, 'mlap_tet_cikk', 22, 0, 16777215),
    (1420116, 14211, 15, 'mlap_fcj', 22, 0, 16777215),
    (1420117, 14211, 16, 'mlap_megr_munka', 22, 0, 16777215),
    (1420118, 14211, 17, 'mlap_megj_tet', 22, 0, 16777215),
    (1420119, 14211, 18, 'mlap_lab_ossz', 22, 0, 16777215),
    (1420120, 14211, 19, 'mlap_item_cus', 22, 0, 16777215),
    (1420121, 14211, 20, 'mlap_item_service', 22, 0, 16777215),
    (1420122, 14211, 21, 'mlap_item_service_1', 22, 0, 16777215),
    (1420123, 14211, 22, 'mlap_jobitem_header', 22, 0, 16777215),
    (1420124, 14211, 23, 'mlap_jobitem', 22, 0, 16777215),
    (1420125, 14211, 24, 'mlap_footer_service', 22, 0, 16777215),
    (1420126, 14211, 25, 'mlap_footer_cus', 44, 0, 16777215),
    (1420127, 14211, 26, 'mlap_footer_service_3', 22, 0, 16777215),
    (1420128, 14211, 27, 'mlap_ford_garancia_01', 22, 0, 16777215),
    (1420129, 14211, 28, 'mlap_ford_garancia_02', 22, 0, 16777215),
    (1420130, 14211, 29, 'mlap_ford_garancia_03', 22, 0, 16777215),
    (1420131, 14211, 30, 'mlap_ford_garancia_04', 22, 0, 16777215),
    (1420132, 14211, 31, 'mlap_ford_garancia_05', 22, 0, 16777215),
    (1420133, 14211, 32, 'mlap_ford_garancia_06', 22, 0, 16777215),
    (1420134, 14211, 33, 'mlap_ford_garancia_07', 22, 0, 16777215),
    (1420135, 14211, 34, 'mlap_ford_garancia_08', 22, 0, 16777215),
    (1420136, 14211, 35, 'mlap_ford_garancia_09', 22, 0, 16777215),
    (1420137, 14211, 36, 'mlap_ford_garancia_10', 22, 0, 16777215),
    (1420138, 14211, 37, 'mlap_ford_garancia_11', 22, 0, 16777215),
    (1420139, 14211, 38, 'mlap_ford_garancia_12', 22, 0, 16777215),
    (1420140, 14211, 39, 'mlap_ford_garancia_13', 22, 0, 16777215),
    (1420141, 14211, 40, 'mlap_ford_garancia_14', 22, 0, 16777215),
    (1420142, 14211, 41, 'mlap_ford_karosszeria_01', 22, 0, 16777215),
    (1420143, 14211, 42, 'mlap_ford_karosszeria_02', 22, 0, 16777215),
    (1420144, 14211, 43, 'mlap_ford_karosszeria_03', 22, 0, 16777215),
    (1420145, 14211, 44, 'mlap_ford_karosszeria_04', 22, 0, 16777215),
    (1420146, 14211, 45, 'mlap_ford_karosszeria_05', 22, 0, 16777215),
    (1420147, 14211, 46, 'mlap_ford_karosszeria_06', 22, 0, 16777215),
    (1420148, 14211, 47, 'mlap_ford_szerelo_01', 22, 0, 16777215),
    (1420149, 14211, 48, 'mlap_ford_szerelo_02', 22, 0, 16777215),
    (1420150, 14211, 49, 'mlap_ford_szerelo_03', 22, 0, 16777215),
    (1420151, 14211, 50, 'mlap_ford_szerelo_04', 22, 0, 16777215),
    (1420152, 14211, 51, 'mlap_ford_szerelo_05', 22, 0, 16777215),
    (1420153, 14211, 52, 'mlap_ford_szerelo_06', 22, 0, 16777215),
    (1420154, 14211, 53, 'mlap_ford_szerelo_07', 22, 0, 16777215),
    (1420155, 14211, 54, 'mlap_ford_szerelo_08', 22, 0, 16777215),
    (1420156, 14211, 55, 'mlap_ford_szerelo_09', 22, 0, 16777215),
    (1420157, 14211, 56, 'mlap_ford_szerelo_10', 22, 0, 16777215),
    (1420158, 14211, 57, 'ellenorzo_lap', 22, 0, 16777215),
    (1420159, 14211, 58, 'mlap_footer_reclamation', 22, 0, 16777215),
    (1420160, 14211, 59, 'mlap_footer_1', 22, 0, 16777215),
    (1420161, 14211, 60, 'mlap_footer_cus_1', 22, 0, 16777215),
    (1420162, 14211, 61, 'mlap_cus_page_footer', 22, 0, 16777215),
    (1420163, 14211, 62, 'suzuki_pro_logo', 22, 0, 16777215),
    (1420164, 14211, 63, 'ml_lapalja', 22, 2, 16777215),
    (1420165, 14211, 64, 'mlap_hatoldal', 22, 0, 16777215),
    (1420166, 14211, 65, 'mlap_hatoldal_cus', 22, 0, 16777215);

INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, frameWidth, Alignment, Vertalign) VALUES
    (14201001, 1420101, 'C', 'n', '#MUNKALAP# #MUNKALAPSZAM#', 0, 0, 24, 500, 'Arial', 14, 'Y', 0, '0', '1'),
    (14201002, 1420101, 'C', 'n', '#SAJATCEG_NEV#, #SAJATCEG_IRSZAM# #SAJATCEG_VAROS#, #SAJATCEG_UTCA#', 30, 0, 18, 600, 'Arial', 9, NULL, 0, '0', '1'),
    (14201003, 1420101, 'C', 'n', '#PELDANYSZOVEG# #AKT_COPYTEXT#', 0, 520, 20, 216, 'Arial', 10, 'Y', 0, '0', '1'),
    (14201004, 1420103, 'C', 'n', 'SZERVIZ PÉLDÁNY #SERVICE_COPY_VERSION#  Rendszám: #AUTORENDSZAM#  Tulajdonos: #TULAJDONOS_NEVE#', 2, 0, 18, 736, 'Arial', 9, 'Y', 0, '0', '1'),
    (14201005, 1420103, 'C', 'n', 'Munkafelvevő: #MUNKAFELVEVO#   Határidő: #JAV_HATARIDO_D# #JAV_HATARIDO_T#', 22, 0, 18, 736, 'Arial', 9, NULL, 0, '0', '1'),
    (14201006, 1420104, 'C', 'n', 'Költségviselő: #KTGVISELO_NEVE#, #KTGVISELO_IRSZAM# #KTGVISELO_VAROS#, #KTGVISELO_UTCA#', 2, 0, 18, 736, 'Arial', 9, NULL, 0, '0', '1'),
    (14201007, 1420104, 'C', 'n', 'Rendszám: #AUTORENDSZAM#   Alvázszám: #AUTOALVAZSZAM#   Km: #AUTOKMALLAS#', 22, 0, 18, 736, 'Arial', 9, NULL, 0, '0', '1'),
    (14201008, 1420104, 'C', 'n', 'Munkafelvevő: #MUNKAFELVEVO#   Gk. beérkezett: #GK_BEERK_DAT# #GK_BEERK_TIME#', 42, 0, 18, 736, 'Arial', 9, NULL, 0, '0', '1'),
    (14201009, 1420106, 'C', 'n', 'Gépkocsi megjegyzés: #CAR_MEMO#', 2, 0, 18, 736, 'Arial', 9, NULL, 0, '0', '1'),
    (14201010, 1420107, 'C', 'n', 'Ügyfél panasza: #CUS_MEMO#', 2, 0, 18, 736, 'Arial', 9, NULL, 0, '0', '1'),
    (14201011, 1420109, 'V', 'n', 'Megrendelt munkák (szerviz)', 2, 0, 18, 300, 'Arial', 10, 'Y', 0, '0', '1'),
    (14201012, 1420110, 'V', 'n', 'Megrendelt munkák', 2, 0, 18, 300, 'Arial', 10, 'Y', 0, '0', '1'),
    (14201013, 1420112, 'V', 'n', 'Tétel', 2, 0, 18, 400, 'Arial', 9, 'Y', 0, '0', '1'),
    (14201014, 1420112, 'V', 'n', 'Bruttó', 2, 600, 18, 136, 'Arial', 9, 'Y', 0, '0', '1'),
    (14201015, 1420114, 'C', 'n', '#MEGNEVEZES#', 1, 0, 18, 560, 'Arial', 9, NULL, 0, '0', '1'),
    (14201016, 1420114, 'C', 'n', '#TETEL_BRUTTO#', 1, 600, 18, 136, 'Arial', 9, NULL, 0, '0', '1'),
    (14201017, 1420115, 'C', 'n', '#CIKKSZAM# #MEGNEVEZES#', 1, 0, 18, 560, 'Arial', 9, NULL, 0, '0', '1'),
    (14201018, 1420115, 'C', 'n', '#TETEL_BRUTTO#', 1, 600, 18, 136, 'Arial', 9, NULL, 0, '0', '1'),
    (14201019, 1420117, 'C', 'n', '#MEGNEVEZES#', 1, 0, 18, 736, 'Arial', 9, 'Y', 0, '0', '1'),
    (14201020, 1420119, 'C', 'n', 'Összesen bruttó: #BRUTTO_OSSZESEN# #DEVNEM#', 4, 400, 18, 336, 'Arial', 10, 'Y', 0, '0', '1'),
    (14201021, 1420120, 'C', 'n', '#JOB_NEVE#', 1, 10, 18, 600, 'Arial', 9, NULL, 0, '0', '1'),
    (14201022, 1420121, 'C', 'n', '#JOB_NEVE#   #JOB_BARCODE#', 1, 10, 18, 700, 'Arial', 9, NULL, 0, '0', '1'),
    (14201023, 1420122, 'C', 'n', '#JOB_NEVE#   Szerelő: #WORKER_NAME#', 1, 10, 18, 700, 'Arial', 9, NULL, 0, '0', '1'),
    (14201024, 1420125, 'C', 'n', 'Óradíj: #ORADIJ_NEV# #ORADIJ_BR#', 4, 0, 18, 500, 'Arial', 9, NULL, 0, '0', '1'),
    (14201025, 1420126, 'C', 'n', 'Óradíj: #ORADIJ_NEV# #ORADIJ_BR# #ORADIJ_DEVNEM#', 4, 0, 18, 500, 'Arial', 9, NULL, 0, '0', '1'),
    (14201026, 1420126, 'C', 'n', 'Várható költség: #JAV_VARHATO_KTG#', 24, 0, 18, 500, 'Arial', 9, NULL, 0, '0', '1'),
    (14201027, 1420158, 'C', 'n', '#HEADERNAME#', 4, 0, 18, 500, 'Arial', 9, NULL, 0, '0', '1'),
    (14201028, 1420159, 'V', 'n', 'Reklamációs munkalap vége', 4, 0, 18, 500, 'Arial', 9, 'Y', 0, '0', '1'),
    (14201029, 1420161, 'C', 'n', '#HEADERNAME#', 4, 0, 18, 500, 'Arial', 9, NULL, 0, '0', '1'),
    (14201030, 1420164, 'C', 'n', '#LAPSZAM#', 4, 600, 18, 136, 'Arial', 8, NULL, 0, '0', '1');


-- The workshop prefix prints on it, in a customer's and a workshop's copy.
UPDATE prefix SET default_format_id = 14201 WHERE prefix_value = 'MUN' AND default_format_id IS NULL;
UPDATE prefix SET prefix_group_id = 6 WHERE prefix_value = 'MUN' AND prefix_group_id IS NULL;
INSERT INTO copy_text (copy_text_id, code, deleted, prefix_group_id, price_not_visible) VALUES
    (14001, 'MLAP_UGYFEL', NULL, 6, NULL),
    (14002, 'MLAP_MUHELY', NULL, 6, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('COPY_TEXT', 1, 14001, 'Ügyfél példány'),
    ('COPY_TEXT', 1, 14002, 'Műhely példány');
UPDATE work_item SET cat_id = 1 WHERE witem_id IN (1400111, 1400211);
UPDATE work_item SET cat_id = 2 WHERE witem_id = 1400311;

CREATE TABLE wkf_serv_copy_version (
    wkf_id  INTEGER PRIMARY KEY,
    version INTEGER NOT NULL
);

-- The repair-order number as a Code 39 barcode in the head, printed when the system
-- flag asks for barcodes.
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, frameWidth, Alignment, Vertalign) VALUES
    (14201900, 1420101, 'C', 'n', '#ML_BARCODE_ID#', 0, 330, 28, 180, 'Free 3 of 9', 24, NULL, 0, '0', '1');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, description, all_brand, all_site)
SELECT 14201, 100, 'workform_print_barcode', 'F', NULL, 'Munkalap vonalkód nyomtatás', 'y', 'y'
WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'workform_print_barcode');

-- The repair-order tender format, with every section name of the tender print.
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES (14202, 1, 'Munkalap árajánlat A4', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (14212, 14202, 1);
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (1420201, 14212, 0, 'mlaj_fej', 48, 0, 16777215),
    (1420202, 14212, 1, 'mlaj_teszt', 22, 0, 16777215),
    (1420203, 14212, 2, 'mlaj_szerviz_gk', 22, 0, 16777215),
    (1420204, 14212, 3, 'mlaj_item_header', 22, 0, 16777215),
    (1420205, 14212, 4, 'mlaj_lab_ossz', 22, 0, 16777215),
    (1420206, 14212, 5, 'mlaj_fcj_anyag', 22, 0, 16777215),
    (1420207, 14212, 6, 'mlaj_tet_cikk', 22, 0, 16777215),
    (1420208, 14212, 7, 'mlaj_labour', 22, 0, 16777215),
    (1420209, 14212, 8, 'mlaj_fcj', 22, 0, 16777215),
    (1420210, 14212, 9, 'mlaj_megr_munka_sum', 22, 0, 16777215),
    (1420211, 14212, 10, 'mlaj_megr_munka', 22, 0, 16777215),
    (1420212, 14212, 11, 'mlaj_megj_tet', 22, 0, 16777215),
    (1420213, 14212, 12, 'mlaj_bizt_bizt_fizet', 22, 0, 16777215),
    (1420214, 14212, 13, 'mlaj_bizt_ugyf_onr_eng', 22, 0, 16777215),
    (1420215, 14212, 14, 'mlaj_bizt_ugyf_onr', 22, 0, 16777215),
    (1420216, 14212, 15, 'mlaj_bizt_ugyf_av', 22, 0, 16777215),
    (1420217, 14212, 16, 'mlaj_bizt_ugyf_AFA', 22, 0, 16777215),
    (1420218, 14212, 17, 'mlaj_bizt_ugyf_fizet', 22, 0, 16777215),
    (1420219, 14212, 18, 'mlaj_lapalja', 22, 2, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, frameWidth, Alignment, Vertalign) VALUES
    (14202001, 1420201, 'C', 'n', 'ÁRAJÁNLAT #AJANLAT_SZAMA#  Munkalap: #MUNKALAPSZAM#', 0, 0, 24, 600, 'Arial', 13, 'Y', 0, '0', '1'),
    (14202002, 1420201, 'C', 'n', '#VEVO_NEVE#, #VEVO_IRSZ# #VEVO_VAROS#, #VEVO_UTCA#', 30, 0, 18, 600, 'Arial', 9, NULL, 0, '0', '1'),
    (14202003, 1420203, 'C', 'n', 'Rendszám: #GK_RENDSZAM#  Alvázszám: #GK_ALVAZSZAM#  Km: #GK_FUTOTTKM#', 2, 0, 18, 736, 'Arial', 9, NULL, 0, '0', '1'),
    (14202004, 1420204, 'V', 'n', 'Megnevezés', 2, 0, 18, 400, 'Arial', 9, 'Y', 0, '0', '1'),
    (14202005, 1420204, 'V', 'n', 'Bruttó', 2, 600, 18, 136, 'Arial', 9, 'Y', 0, '0', '1'),
    (14202006, 1420205, 'C', 'n', 'Összesen bruttó: #BRUTTO_OSSZESEN# #DEVNEM#', 4, 400, 18, 336, 'Arial', 10, 'Y', 0, '0', '1'),
    (14202007, 1420206, 'C', 'n', '  #MEGNEVEZES#', 1, 20, 18, 540, 'Arial', 8, NULL, 0, '0', '1'),
    (14202008, 1420207, 'C', 'n', '#CIKKSZAM# #MEGNEVEZES#', 1, 0, 18, 560, 'Arial', 9, NULL, 0, '0', '1'),
    (14202009, 1420207, 'C', 'n', '#TETEL_BRUTTO#', 1, 600, 18, 136, 'Arial', 9, NULL, 0, '0', '1'),
    (14202010, 1420208, 'C', 'n', '#MEGNEVEZES#', 1, 0, 18, 560, 'Arial', 9, NULL, 0, '0', '1'),
    (14202011, 1420208, 'C', 'n', '#TETEL_BRUTTO#', 1, 600, 18, 136, 'Arial', 9, NULL, 0, '0', '1'),
    (14202012, 1420209, 'C', 'n', '#MEGNEVEZES#', 1, 0, 18, 560, 'Arial', 9, 'Y', 0, '0', '1'),
    (14202013, 1420209, 'C', 'n', '#JOB_BRUTTO#', 1, 600, 18, 136, 'Arial', 9, NULL, 0, '0', '1'),
    (14202014, 1420211, 'C', 'n', '#MEGNEVEZES#', 1, 0, 18, 736, 'Arial', 9, 'Y', 0, '0', '1'),
    (14202015, 1420213, 'C', 'n', 'Biztosító (#BIZT_NEVE#) fizet: #BIZT_BIZT_FIZET#', 2, 300, 18, 436, 'Arial', 9, NULL, 0, '0', '1'),
    (14202016, 1420218, 'C', 'n', 'Ügyfél fizet: #BIZT_UGYF_FIZET#', 2, 300, 18, 436, 'Arial', 9, NULL, 0, '0', '1'),
    (14202017, 1420219, 'C', 'n', '#LAPSZAM1#', 4, 600, 18, 136, 'Arial', 8, NULL, 0, '0', '1');
UPDATE prefix SET voucher_format_id = 14202 WHERE prefix_value = 'MUN' AND voucher_format_id IS NULL;
