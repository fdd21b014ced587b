-- Orders between the dealer's sites: the prefix of site buyer orders (another site orders
-- from this one), and demo site orders from Budapest to Győr, one being recorded, one
-- confirmed (read-only in its window), and one Győr placed at Budapest.

INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description, prefix_group_id, order_type_id)
VALUES (9850, 'TELV', 1, 3, 'Telephelyi vevői rendelés', 2, 2);

INSERT INTO serial_number (prefix_id, year, last_serial) VALUES (11163, 2026, 2), (9850, 2026, 1);

INSERT INTO supplier_order_head (supplier_order_head_id, order_prefix, order_year, order_serial, order_state_id,
                                 order_type_id, supplier_site_id, site_id, order_cre_date, cre_usr, memo,
                                 print_count)
VALUES (9850, 'TELR', 2026, 1, 10, 9, 2, 1, '2026-12-18 10:15:00', 1, 'Heti telephelyi feltöltés', 0),
       (9851, 'TELR', 2026, 2, 71, 9, 2, 1, '2026-12-11 08:40:00', 1, 'Győr visszaigazolta', 1);
INSERT INTO supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, ordered_quantity,
                            complete_quantity, order_price, order_state_id, order_date, unit_id)
VALUES (9850, 9850, 1, 1, 2, 0, 18500, 10, '2026-12-18 00:00:00', 1),
       (9851, 9850, 2, 2, 6, 0, 2400, 10, '2026-12-18 00:00:00', 1),
       (9852, 9851, 1, 101, 4, 1, 9600, 71, '2026-12-11 00:00:00', 1);

INSERT INTO buyer_order_head (buyer_order_head_id, site_id, supplier_seat_id, order_prefix, order_year, order_serial,
                              order_cre_date, order_state_id, order_type_id, cre_usr, cus_ord_num, memo,
                              order_deposit_sum, print_count)
VALUES (9850, 1, 2, 'TELV', 2026, 1, '2026-12-17 13:05:00', 10, 2, 1, 'GY-2026/118', 'Győri műhely kérése', 0, 0);
INSERT INTO buyer_order (buyer_order_id, buyer_order_head_id, site_id, item_no, art_id, ordered_quantity,
                         complete_quantity, reserved_quantity, order_price, order_state_id, unit_id)
VALUES (9850, 9850, 1, 1, 3, 8, 0, 0, 3900, 10, 1);

-- The site order print (A4): who orders and who supplies, both own sites.
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES
    (9850, 2, 'Telephelyi rendelés (A4)', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (9850, 9850, 1);
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (985001, 9850, 0, 'order_header_site', 110, 0, 16777215),
    (985002, 9850, 1, 'order_item_header_site', 24, 0, 15790320),
    (985003, 9850, 2, 'order_item_site', 20, 0, 16777215),
    (985004, 9850, 3, 'order_footer_site', 30, 0, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (98500101, 985001, 'V', 'n', 'TELEPHELYI RENDELÉS', 4, 0, 28, 320, 'Arial', 16, 'Y', '0', '1', NULL),
    (98500102, 985001, 'C', 'n', 'Rendelésszám: #RENDELES_SZAMA#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (98500103, 985001, 'C', 'n', 'Szállító telephely: #SZALLSITE_NEVE#, #SZALLSITE_IRSZ# #SZALLSITE_VAROS#, #SZALLSITE_UTCA#', 50, 0, 18, 736, 'Arial', 10, NULL, '0', '1', NULL),
    (98500104, 985001, 'C', 'n', 'Rendelő telephely: #VEVOSITE_NEVE#, #VEVOSITE_IRSZ# #VEVOSITE_VAROS#, #VEVOSITE_UTCA#   Kelte: #KELTDAT#', 70, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (98500105, 985001, 'C', 'n', 'Saját rendelésszám: #VEVOSITE_SAJATRSZAM#   Kiállította: #KIALLITOTTA#', 90, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (98500111, 985002, 'V', 'n', 'Cikkszám', 3, 2, 18, 160, 'Arial', 8, 'Y', '0', '1', NULL),
    (98500112, 985002, 'V', 'n', 'Megnevezés', 3, 166, 18, 360, 'Arial', 8, 'Y', '0', '1', NULL),
    (98500113, 985002, 'V', 'n', 'Mennyiség', 3, 530, 18, 200, 'Arial', 8, 'Y', '1', '1', NULL),
    (98500121, 985003, 'C', 'n', '#CIKKSZAM#', 1, 2, 18, 160, 'Arial', 8, NULL, '0', '1', NULL),
    (98500122, 985003, 'C', 'n', '#CIKKNEV#', 1, 166, 18, 360, 'Arial', 8, NULL, '0', '1', 'Y'),
    (98500123, 985003, 'C', 'n', '#MENNYISEG# #MENNYISEGI_EGYSEG#', 1, 530, 18, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (98500131, 985004, 'C', 'n', '#EGYEB_ADATOK1#', 6, 0, 20, 734, 'Arial', 9, NULL, '0', '1', 'Y');
UPDATE prefix SET default_format_id = 9850 WHERE prefix_value IN ('TELR', 'TELV');
